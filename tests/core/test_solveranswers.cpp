// Answers from the solver's workers are checked before the game takes them: a worker's bug, or a
// message garbled between the page and its worker, must end as a line on the card, never as marks
// outside the box or a board that does not fit it.
#include <QtTest>

#include "support/core.h"
#include "workmessage.h"

using namespace cubeflip;
using testsupport::CoreGame;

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
