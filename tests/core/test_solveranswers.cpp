// Answers from the solver's workers are checked before the game takes them: a worker's bug, or a
// message garbled between the page and its worker, must end as a line on the card, never as marks
// outside the box or a board that does not fit it.
#include <QtTest>

#include "core/solverrequests.h"
#include "support/core.h"
#include "workmessage.h"

using namespace cubeflip;
using testsupport::CoreGame;

Q_DECLARE_METATYPE(GridSize)
Q_DECLARE_METATYPE(SolverPurpose)

namespace {

// "111 000" as cells; a digit 3 is one past a 3 x 3 x 3 box.
std::vector<CellIndex> CellsFromDigits(const QString& digits) {
  std::vector<CellIndex> cells;
  for (const QString& cell : digits.split(' ', Qt::SkipEmptyParts)) {
    cells.push_back({cell[0].digitValue(), cell[1].digitValue(), cell[2].digitValue()});
  }
  return cells;
}

// The command that makes the core ask for work of the kind named.
Command AskFor(const QString& kind) {
  if (kind == "hint") return cmd::Hint{};
  if (kind == "solution") return cmd::Solution{};
  if (kind == "level") return cmd::NextLevel{};
  if (kind == "random") return cmd::RandomGame{std::uint32_t{7}};
  return cmd::NewBoard{std::vector<std::uint8_t>(27, 1)};  // its par is asked for
}

}  // namespace

class SolverAnswersTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row asks for work on a lit 3 x 3 x 3 box and answers it with the solver's own answer,
  // changed as the row says: its presses replaced, its board cut short, its box another; or, for
  // the message row, the work itself goes to the worker with its board cut short.
  void aBadAnswerIsTakenAsAFailure_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("presses");  // in place of the solver's, unless empty
    QTest::addColumn<bool>("shortBoard");
    QTest::addColumn<QString>("line");  // the card's line, or empty for an answer taken
    QTest::newRow("a sound solution is taken") << "solution"
                                               << "000 111 222" << false << "";
    QTest::newRow("a hint outside the box")
        << "hint"
        << "300" << false << "Hints unavailable: a press outside the box";
    QTest::newRow("a solution out of order")
        << "solution"
        << "111 000" << false << "Hints unavailable: presses out of order";
    QTest::newRow("a solution with a press repeated")
        << "solution"
        << "000 000 111" << false << "Hints unavailable: a press repeated";
    QTest::newRow("a par with a press outside")
        << "par"
        << "003" << false << "Par unavailable: a press outside the box";
    QTest::newRow("a level's board cut short")
        << "level"
        << "" << true << "Level unavailable: a board that does not fit the box";
    QTest::newRow("a random board cut short")
        << "random"
        << "" << true << "Random game not dealt: a board that does not fit the box";
    QTest::newRow("work sent with its board cut short")
        << "message"
        << "" << true << "Hints unavailable: a board that does not fit the box";
  }
  void aBadAnswerIsTakenAsAFailure() {
    QFETCH(QString, kind);
    QFETCH(QString, presses);
    QFETCH(bool, shortBoard);
    QFETCH(QString, line);
    CoreGame game({3, 3, 3});
    game.Do(AskFor(kind == "message" ? "solution" : kind));
    QCOMPARE(game.pending.size(), std::size_t{1});
    SolverWork work = game.pending.front();
    game.pending.clear();
    const std::vector<std::uint8_t> board = game.core.Board().Board();

    SolverAnswer answer;
    if (kind == "message") {
      work.board.pop_back();
      const std::vector<char> message = WriteWork(work);
      const std::vector<char> bytes =
          AnswerWorkMessage(message.data(), static_cast<int>(message.size()));
      answer = ReadAnswer(bytes.data(), static_cast<int>(bytes.size())).value();
    } else {
      answer = CarryOut(work, CancelToken::Never());
      if (!presses.isEmpty()) answer.solution->presses = CellsFromDigits(presses);
      if (shortBoard) answer.board.pop_back();
    }
    game.Do(answer);

    const QStringList lines = game.CardLines();
    if (line.isEmpty()) {
      QVERIFY(!lines.join('\n').contains("unavailable"));
      QCOMPARE(game.core.View().hintMarks, CellsFromDigits(presses));
      return;
    }
    QVERIFY2(lines.contains(line), qPrintable(lines.join(" | ")));
    QVERIFY(game.core.View().hintMarks.empty());
    QCOMPARE(game.core.Board().Board(), board);
    if (kind == "par") QVERIFY(!game.core.Session().StartPar());
  }

  // The work awaited alone: an answer is taken once, and only for the newest generation its own
  // kind asked for (hints for the next move and the solution share one, as do the two deals).
  void anAnswerIsTakenOnceForTheNewestWorkOfItsKind_data() {
    QTest::addColumn<SolverPurpose>("purpose");
    QTest::addColumn<quint64>("generation");
    QTest::addColumn<bool>("taken");
    QTest::newRow("par") << SolverPurpose::Par << quint64{3} << true;
    QTest::newRow("older par") << SolverPurpose::Par << quint64{2} << false;
    QTest::newRow("par of the hints' generation") << SolverPurpose::Par << quint64{4} << false;
    QTest::newRow("next move") << SolverPurpose::NextMove << quint64{4} << true;
    QTest::newRow("solution") << SolverPurpose::Solution << quint64{4} << true;
    QTest::newRow("solution of par's generation") << SolverPurpose::Solution << quint64{3} << false;
    QTest::newRow("level") << SolverPurpose::Level << quint64{5} << true;
    QTest::newRow("random") << SolverPurpose::Random << quint64{5} << true;
    QTest::newRow("random of the hints' generation")
        << SolverPurpose::Random << quint64{4} << false;
    QTest::newRow("of no generation") << SolverPurpose::Level << quint64{0} << false;
  }
  void anAnswerIsTakenOnceForTheNewestWorkOfItsKind() {
    QFETCH(SolverPurpose, purpose);
    QFETCH(quint64, generation);
    QFETCH(bool, taken);
    AwaitedWork awaited{.par = 3, .hints = 4, .deal = 5};
    SolverAnswer answer;
    answer.purpose = purpose;
    answer.generation = generation;
    QCOMPARE(awaited.Take(answer), taken);
    QVERIFY(!awaited.Take(answer));
    // Nothing else awaited was touched.
    QCOMPARE(quint64(awaited.par), quint64(purpose == SolverPurpose::Par && taken ? 0 : 3));
    QCOMPARE(quint64(awaited.hints),
             quint64(WorkerFor(purpose) == SolverWorker::Hint && taken ? 0 : 4));
    QCOMPARE(quint64(awaited.deal),
             quint64(WorkerFor(purpose) == SolverWorker::Deal && taken ? 0 : 5));
  }

  // Work asked for again, or overtaken by newer work on the same worker, makes the older answer
  // stale: it comes in after the newer was asked and is dropped whole, whether hints, par or a
  // deal, and even when it is a level on the ladder's next box.
  void anAnswerToOlderWorkIsNotTaken_data() {
    QTest::addColumn<GridSize>("box");
    QTest::addColumn<QString>("older");
    QTest::addColumn<QString>("newer");  // a kind of work, or "press" on a solution shown
    QTest::newRow("a next move asked again") << GridSize{3, 3, 3} << "hint"
                                             << "hint";
    QTest::newRow("a solution of a board pressed since") << GridSize{3, 3, 3} << "solution"
                                                         << "press";
    QTest::newRow("par of a board replaced") << GridSize{3, 3, 3} << "par"
                                             << "par";
    QTest::newRow("a level asked again") << GridSize{3, 3, 3} << "level"
                                         << "level";
    QTest::newRow("a random deal asked again") << GridSize{3, 3, 3} << "random"
                                               << "random";
    QTest::newRow("a level overtaken by a random deal") << GridSize{3, 3, 3} << "level"
                                                        << "random";
    QTest::newRow("a random deal overtaken by a level") << GridSize{3, 3, 3} << "random"
                                                        << "level";
    QTest::newRow("the next box's level overtaken by a random deal") << GridSize{1, 1, 1} << "level"
                                                                     << "random";
  }
  void anAnswerToOlderWorkIsNotTaken() {
    QFETCH(GridSize, box);
    QFETCH(QString, older);
    QFETCH(QString, newer);
    CoreGame game(box);
    game.Do(AskFor(older));
    QVERIFY(!game.pending.empty());
    const SolverWork stale = game.pending.back();
    game.pending.clear();
    game.Do(newer == "press" ? Command(cmd::Press{CellIndex{0, 0, 0}}) : AskFor(newer));
    QVERIFY(!game.pending.empty());
    QVERIFY(game.pending.back().generation > stale.generation);
    game.pending.clear();
    const std::vector<std::uint8_t> board = game.core.Board().Board();
    const std::vector<CellIndex> marks = game.core.View().hintMarks;
    const std::int64_t hints = game.core.Session().HintsUsed();
    const bool parKnown = game.core.Session().StartPar().has_value();
    const QStringList lines = game.CardLines();

    const Changes changes = game.Do(CarryOut(stale, CancelToken::Never()));
    QVERIFY(!changes.dealt && !changes.box && changes.dealFailure.empty() && !changes.card);
    QVERIFY(changes.cells.empty() && !changes.allCells);
    QCOMPARE(game.core.Board().Size(), box);
    QCOMPARE(game.core.Board().Board(), board);
    QCOMPARE(game.core.View().hintMarks, marks);
    QCOMPARE(game.core.Session().HintsUsed(), hints);
    QCOMPARE(game.core.Session().StartPar().has_value(), parKnown);
    QCOMPARE(game.CardLines(), lines);
  }

  // A level for the ladder's next box is the one answer that may bring another box; any other is
  // refused, whatever its presses.
  void anAnswerForAnotherBoxIsRefused() {
    CoreGame game({3, 3, 3});
    game.Do(cmd::Solution{});
    SolverAnswer answer = CarryOut(game.pending.front(), CancelToken::Never());
    answer.size = {4, 3, 3};
    game.Do(answer);
    QVERIFY(game.CardLines().contains("Hints unavailable: an answer for another box"));
    QVERIFY(game.core.View().hintMarks.empty());
  }
};

QTEST_APPLESS_MAIN(SolverAnswersTest)
#include "test_solveranswers.moc"
