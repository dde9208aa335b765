// The game's rules without a window: moves, history and the record, the cursor against the camera,
// peel and spread, the preview's blink, hints and par with their solver answers, the mouse's and
// the fingers' inputs, the buttons of the table, and the camera's place. Commands are written as the command table names them ("undo", "cursor-left"), or as
// "press:211", "over:211" / "over:-" and "tick:0.5" for the pointer and the clock.
#include <QtTest>
#include <map>

#include "core/codebox.h"
#include "core/commandtable.h"
#include "puzzle/boardcode.h"
#include "puzzle/level.h"
#include "puzzle/solvercache.h"
#include "support/core.h"
#include "support/gamelikescene.h"
#include "view/lens.h"

using namespace cubeflip;
using testsupport::CoreGame;
using CellList = std::vector<CellIndex>;

Q_DECLARE_METATYPE(GridSize)
Q_DECLARE_METATYPE(CellIndex)
Q_DECLARE_METATYPE(std::optional<CellIndex>)
Q_DECLARE_METATYPE(SolverPurpose)

namespace {

std::optional<CellIndex> CellFromDigits(const QString& digits) {
  if (digits == "-") return std::nullopt;
  return CellIndex{digits[0].digitValue(), digits[1].digitValue(), digits[2].digitValue()};
}

Command CommandFromWord(const QString& word) {
  const QString name = word.section(':', 0, 0);
  const QString argument = word.section(':', 1);
  if (name == "press") return cmd::Press{CellFromDigits(argument)};
  if (name == "over") return cmd::PointerOver{CellFromDigits(argument)};
  if (name == "tick") return cmd::Tick{argument.toDouble()};
  if (name == "newgame") return cmd::NewGame{};
  for (const CommandRow& row : CommandTable()) {
    if (QString::fromStdString(std::string(row.name)) == name) return row.command;
  }
  qFatal("no command named %s", qPrintable(name));
}

// Carries out every command of `script`; returns what the last one changed.
Changes Play(CoreGame& game, const QString& script) {
  Changes last;
  for (const QString& word : script.split(' ', Qt::SkipEmptyParts)) {
    last = game.Do(CommandFromWord(word));
  }
  return last;
}

// Where a point at the start target's depth, shown at `from` (logical pixels of the game window's
// view) by the start camera, shows through `camera`: from the lens and the camera's place alone.
QPointF ShownNow(QPointF from, const CameraPlace& camera) {
  const auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  const double centreX = GameCore::kStartViewWidth / 2.0;
  const double centreY = GameCore::kStartViewHeight / 2.0;
  const CameraPlace start;
  const CameraFrame before = start.Frame();
  const double units = start.Distance() / PixelsAtUnitDepth(start.focalLength);
  const double across = (from.x() - centreX) * units;
  const double up = (centreY - from.y()) * units;
  // From the camera, the target being the origin.
  const Vector3 point{
      across * before.right.x + up * before.up.x - camera.pan.x - camera.offset.x,
      across * before.right.y + up * before.up.y - camera.pan.y - camera.offset.y,
      across * before.right.z + up * before.up.z - camera.pan.z - camera.offset.z};
  const CameraFrame now = camera.Frame();
  const double depth = dot(point, now.forward);
  const double pixels = PixelsAtUnitDepth(camera.focalLength);
  return {centreX + pixels * dot(point, now.right) / depth,
          centreY - pixels * dot(point, now.up) / depth};
}

CellList Solution(const PuzzleGrid& board) {
  return SolverFor(board.Size())->ShortestKnownSolution(board)->presses;
}

}  // namespace

class GameCoreTest : public QObject {
  Q_OBJECT

 private slots:
  void movesAndHistoryStepsKeepTheRecord_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("lit");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<bool>("winMessage");
    const GridSize box{3, 3, 3};
    const GridSize one{1, 1, 1};
    QTest::newRow("corner press") << box << "press:200" << 23 << 1 << "Time 00:00" << false;
    QTest::newRow("press beyond the box") << box << "press:300" << 27 << 0 << "Time 00:00" << false;
    QTest::newRow("undone") << box << "press:200 undo" << 27 << 0 << "Time 00:00" << false;
    QTest::newRow("redone") << box << "press:200 undo redo" << 23 << 1 << "Time 00:00" << false;
    QTest::newRow("restart counts the moves from zero")
        << box << "press:200 press:222 restart" << 27 << 0 << "Time 00:00" << false;
    QTest::newRow("restart undone gives the count back")
        << box << "press:200 press:222 restart undo" << 19 << 2 << "Time 00:00" << false;
    QTest::newRow("a press after a restart is the first move")
        << box << "press:200 press:222 restart press:111" << 20 << 1 << "Time 00:00" << false;
    QTest::newRow("a solve after a restart is said with its own count")
        << one << "press:000 press:000 press:000 restart press:000" << 0 << 1
        << "Solved in 1 moves, 00:00" << true;
    QTest::newRow("a restart on the start board keeps the solve")
        << one << "press:000 press:000 restart" << 1 << 2 << "Solved in 1 moves, 00:00" << false;
    QTest::newRow("a restart undone gives the solve before it back")
        << one << "press:000 press:000 press:000 restart undo" << 0 << 3
        << "Solved in 3 moves, 00:00" << false;
    QTest::newRow("solving press")
        << one << "press:000" << 0 << 1 << "Solved in 1 moves, 00:00" << true;
    QTest::newRow("first solve stays on the card")
        << one << "press:000 undo" << 1 << 0 << "Solved in 1 moves, 00:00" << false;
    QTest::newRow("a history step to a solve shows no message")
        << one << "press:000 undo redo" << 0 << 1 << "Solved in 1 moves, 00:00" << false;
    QTest::newRow("a click beside a solved box says it again")
        << one << "press:000 press:-" << 0 << 1 << "Solved in 1 moves, 00:00" << true;
    QTest::newRow("a click beside an unsolved box does not")
        << one << "press:000 press:000 press:-" << 1 << 2 << "Solved in 1 moves, 00:00" << false;
    QTest::newRow("space without the cursor")
        << box << "over:211 press-at-cursor" << 27 << 0 << "Time 00:00" << false;
    QTest::newRow("space at the cursor")
        << one << "cursor-up press-at-cursor" << 0 << 1 << "Solved in 1 moves, 00:00" << true;
  }
  void movesAndHistoryStepsKeepTheRecord() {
    QFETCH(GridSize, size);
    QFETCH(QString, script);
    QFETCH(int, lit);
    QFETCH(int, moves);
    QFETCH(QString, lastLine);
    QFETCH(bool, winMessage);
    CoreGame game(size);
    const Changes last = Play(game, script);
    QCOMPARE(game.core.Board().LitCount(), lit);
    QCOMPARE(game.core.Session().MoveCount(), moves);
    QCOMPARE(game.CardLines().constLast(), lastLine);
    QCOMPARE(last.winMessage, winMessage);
  }

  void clockCountsFromTheShowingAndStopsAtTheFirstSolve_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("line");
    QTest::newRow("not shown yet") << false << GridSize{3, 3, 3} << "tick:5"
                                   << "Time 00:00";
    QTest::newRow("just short of a second") << true << GridSize{3, 3, 3} << "tick:0.5 tick:0.49"
                                            << "Time 00:00";
    QTest::newRow("65 s in ticks")
        << true << GridSize{3, 3, 3} << "tick:0.25 tick:29.75 tick:30 tick:5"
        << "Time 01:05";
    QTest::newRow("past an hour") << true << GridSize{3, 3, 3} << "tick:3599 tick:126"
                                  << "Time 1:02:05";
    QTest::newRow("stopped by the first solve")
        << true << GridSize{1, 1, 1} << "tick:42 press:000 tick:100 undo tick:30"
        << "Solved in 1 moves, 00:42";
    QTest::newRow("a restart after a solve runs the clock on")
        << true << GridSize{1, 1, 1} << "tick:4 press:000 tick:10 restart tick:3"
        << "Time 00:07";
    QTest::newRow("a later solve changes nothing")
        << true << GridSize{1, 1, 1} << "press:000 press:000 tick:7 undo tick:9"
        << "Solved in 1 moves, 00:00";
  }
  void clockCountsFromTheShowingAndStopsAtTheFirstSolve() {
    QFETCH(bool, shown);
    QFETCH(GridSize, size);
    QFETCH(QString, script);
    QFETCH(QString, line);
    CoreGame game(size, shown);
    Play(game, script);
    QCOMPARE(game.CardLines().constLast(), line);
  }

  // The card's line changes once a second: a tick within the same second changes nothing shown.
  void aTickChangesTheCardOnlyWhenTheSecondChanges() {
    CoreGame game({3, 3, 3});
    QVERIFY(!game.Do(cmd::Tick{0.6}).card);
    QVERIFY(game.Do(cmd::Tick{0.6}).card);
    QVERIFY(!game.Do(cmd::Tick{0.1}).card);
  }

  // Fill, Clean or a random board begin a new session: nothing of the old record stays.
  void aNewBoardStartsTheRecordAgain_data() {
    QTest::addColumn<int>("lamps");
    QTest::newRow("filled") << 1;
    QTest::newRow("cleared") << 0;
  }
  void aNewBoardStartsTheRecordAgain() {
    QFETCH(int, lamps);
    CoreGame game({1, 1, 1});
    Play(game, "tick:3 hint press:000 tick:5");
    game.AnswerAll();
    QVERIFY(game.core.Status().solved);
    const Changes changes =
        game.Do(cmd::NewBoard{std::vector<std::uint8_t>(1, static_cast<std::uint8_t>(lamps))});
    QVERIFY(changes.card);
    QCOMPARE(game.CardLines(), (QStringList{"Moves 0    Par \u2026", "Hints 0", "Time 00:00"}));
    QVERIFY(!game.core.Session().CanUndo());
    game.AnswerAll();
    QCOMPARE(game.CardLines().constFirst(), QString("Moves 0    Par %1").arg(lamps));
    Play(game, "tick:2");
    QCOMPARE(game.CardLines().constLast(), QString("Time 00:02"));
  }

  void cursorStepsFollowTheCamera_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<QString>("script");
    QTest::addColumn<std::optional<CellIndex>>("cursor");
    QTest::addColumn<std::optional<CellIndex>>("hover");
    using Cell = std::optional<CellIndex>;
    const GridSize box{3, 3, 3};
    QTest::newRow("first key shows it mid face")
        << box << "cursor-right" << Cell({2, 1, 1}) << Cell({2, 1, 1});
    QTest::newRow("page up shows it too")
        << box << "cursor-away" << Cell({2, 1, 1}) << Cell({2, 1, 1});
    QTest::newRow("flat box") << GridSize{4, 2, 5} << "cursor-down" << Cell({3, 1, 2})
                              << Cell({3, 1, 2});
    QTest::newRow("stops at the face")
        << box << "cursor-right cursor-right cursor-right" << Cell({2, 1, 0}) << Cell({2, 1, 0});
    QTest::newRow("up and away")
        << box
        << "cursor-right cursor-right cursor-up cursor-up cursor-up cursor-up cursor-away "
           "cursor-away cursor-away cursor-away"
        << Cell({0, 2, 0}) << Cell({0, 2, 0});
    QTest::newRow("back down")
        << box
        << "cursor-right cursor-right cursor-up cursor-up cursor-away cursor-away cursor-towards "
           "cursor-down cursor-left"
        << Cell({1, 1, 1}) << Cell({1, 1, 1});
    QTest::newRow("shown at the hovered cell")
        << box << "over:202 cursor-left" << Cell({2, 0, 2}) << Cell({2, 0, 2});
    QTest::newRow("the pointer takes the hover back")
        << box << "cursor-right over:222" << Cell() << Cell({2, 2, 2});
    const QString quarterTurn = QString("turn-left ").repeated(18);
    QTest::newRow("a quarter turn: nearest face")
        << box << quarterTurn + "cursor-right" << Cell({1, 1, 0}) << Cell({1, 1, 0});
    QTest::newRow("a quarter turn: right is -x")
        << box << quarterTurn + "cursor-right cursor-right" << Cell({0, 1, 0}) << Cell({0, 1, 0});
    QTest::newRow("a quarter turn: away is +z")
        << box << quarterTurn + "cursor-right cursor-away" << Cell({1, 1, 1}) << Cell({1, 1, 1});
    QTest::newRow("camera keys leave the cursor")
        << box << "cursor-up turn-up turn-right" << Cell({2, 1, 1}) << Cell({2, 1, 1});
  }
  void cursorStepsFollowTheCamera() {
    QFETCH(GridSize, size);
    QFETCH(QString, script);
    QFETCH(std::optional<CellIndex>, cursor);
    QFETCH(std::optional<CellIndex>, hover);
    CoreGame game(size);
    Play(game, script);
    QCOMPARE(game.core.View().cursor, cursor);
    QCOMPARE(game.core.View().hover, hover);
    if (cursor) QCOMPARE(game.core.LookOf(*cursor).marks & kCursorMark, int{kCursorMark});
  }

  // The cursor moves inwards out of a peeled layer and cannot step into one; the peeled cells show
  // nothing, so the pointer picks the cell behind; putting the layers back shows the box again.
  void peelKeepsTheCursorOutAndLetsThePointerReachBehind() {
    CoreGame game({3, 3, 3});
    Play(game, "cursor-right peel");
    QCOMPARE(game.core.View().cursor, std::optional(CellIndex{1, 1, 1}));
    Play(game, "cursor-towards");
    QCOMPARE(game.core.View().cursor, std::optional(CellIndex{1, 1, 1}));
    testsupport::GameLikeScene scene({3, 3, 3});
    ForEachCell({3, 3, 3}, [&](CellIndex cell) {
      const CellLook look = game.core.LookOf(cell);
      if (cell.i == 2) QCOMPARE(look.shape, CellShape::Hidden);
      scene.built.ShowLook(cell, look);
    });
    QCOMPARE(scene.PickAt(scene.PixelOf(testsupport::FrontFaceCentre(2, 1, 1))),
             std::optional(CellIndex{1, 1, 1}));
    // A move there still switches its peeled neighbour.
    Play(game, "press:111");
    QVERIFY(!game.core.Board().IsLit({2, 1, 1}));
    Play(game, "peel peel peel put-back");
    QCOMPARE(game.core.View().peel.layers, 1);
    const Changes back = Play(game, "put-back");
    QCOMPARE(back.cells.size(), std::size_t{9});
    ForEachCell({3, 3, 3}, [&](CellIndex cell) {
      QCOMPARE(game.core.LookOf(cell).shape,
               game.core.Board().IsLit(cell) ? CellShape::Cube : CellShape::Hidden);
    });
  }

  // The side first peeled stays while any layer is peeled, however the camera turns.
  void peelKeepsItsSideWhileAnyLayerIsPeeled() {
    CoreGame game({3, 3, 3});
    Play(game, "peel peel peel peel peel");
    QCOMPARE(game.core.View().peel.layers, 2);
    Play(game, QString("turn-left ").repeated(18) + "put-back");
    QCOMPARE(game.core.View().peel.axis, 0);
    QCOMPARE(game.core.View().peel.layers, 1);
    Play(game, "put-back peel");
    QCOMPARE(game.core.View().peel.axis, 2);
    QVERIFY(!game.core.View().peel.fromHigh);
  }

  void spreadMovesTheTargetWithinItsLimits_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<QString>("script");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<bool>("lastMovedTheCamera");
    QTest::newRow("spread twice") << GridSize{3, 3, 3} << "spread spread" << 15.0 << true;
    QTest::newRow("spread and closed")
        << GridSize{3, 3, 3} << "spread spread spread close-spread" << 15.0 << true;
    QTest::newRow("stops at thirty")
        << GridSize{2, 2, 2} << QString("spread ").repeated(12) << 30.0 << false;
    QTest::newRow("never closer than ten")
        << GridSize{2, 2, 2} << "spread close-spread close-spread" << 10.0 << false;
  }
  void spreadMovesTheTargetWithinItsLimits() {
    QFETCH(GridSize, size);
    QFETCH(QString, script);
    QFETCH(double, spacing);
    QFETCH(bool, lastMovedTheCamera);
    CoreGame game(size);
    QCOMPARE(Play(game, script).camera, lastMovedTheCamera);
    QCOMPARE(game.core.View().spacing, static_cast<float>(spacing));
    const Vector3 target = CameraTarget(size, game.core.View().spacing);
    QCOMPARE(target.x, size.x * spacing / 2);
    QCOMPARE(target.z, size.z * spacing / 2);
    // The camera keeps its offset from the target.
    QVERIFY(game.core.Camera() == CameraPlace{});
  }

  void neighboursBlinkEveryHalfSecondOfTicks_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("inverted");
    QTest::newRow("half a second") << "over:200 tick:0.5" << 3;
    QTest::newRow("and back") << "over:200 tick:0.5 tick:0.5" << 0;
    QTest::newRow("not a little before") << "over:200 tick:0.375 tick:0.0625" << 0;
    QTest::newRow("at exactly half") << "over:200 tick:0.375 tick:0.0625 tick:0.0625" << 3;
    // The gathered time restarts from zero, not from the overshoot, and gathers with no hover.
    QTest::newRow("restarted from zero") << "tick:0.3 tick:0.3 over:200 tick:0.3" << 0;
    QTest::newRow("then blinks") << "tick:0.3 tick:0.3 over:200 tick:0.3 tick:0.3" << 3;
    QTest::newRow("moving on ends the old blink") << "over:200 tick:0.5 over:022" << 0;
    QTest::newRow("a history step ends it") << "over:111 press:111 tick:0.5 undo" << 0;
    QTest::newRow("a move ends it for the cells it switches") << "over:111 tick:0.5 press:111" << 0;
    QTest::newRow("an inner cell") << "over:111 tick:0.5" << 6;
  }
  void neighboursBlinkEveryHalfSecondOfTicks() {
    QFETCH(QString, script);
    QFETCH(int, inverted);
    CoreGame game({3, 3, 3});
    Play(game, script);
    QCOMPARE(static_cast<int>(game.core.View().previewInverted.size()), inverted);
    int differ = 0;
    ForEachCell({3, 3, 3}, [&](CellIndex cell) {
      const bool drawn = game.core.LookOf(cell).shape == CellShape::Cube;
      if (drawn != game.core.Board().IsLit(cell)) ++differ;
    });
    QCOMPARE(differ, inverted);
  }

  // 3 x 3 x 3 has one solution of any board, so the marks are exactly that solution.
  void hintMarksFollowPressesAndUndo() {
    CoreGame game({3, 3, 3});
    game.BeginPressed({{2, 1, 1}, {2, 2, 2}});
    game.AnswerAll();
    Play(game, "solution");
    QCOMPARE(game.core.View().hintMarks, CellList{});
    game.AnswerAll();
    QCOMPARE(game.core.View().hintMarks, (CellList{{2, 1, 1}, {2, 2, 2}}));
    QCOMPARE(game.core.Session().HintsUsed(), 1);
    // A marked cell pressed loses its mark at once, another cell pressed gains one.
    Play(game, "press:222");
    QCOMPARE(game.core.View().hintMarks, (CellList{{2, 1, 1}}));
    Play(game, "press:201");
    QCOMPARE(game.core.View().hintMarks, (CellList{{2, 0, 1}, {2, 1, 1}}));
    game.AnswerAll();
    QCOMPARE(game.core.View().hintMarks, (CellList{{2, 0, 1}, {2, 1, 1}}));
    // Undo brings the marks along with the board once the solver answers; no hint is taken back.
    Play(game, "undo");
    game.AnswerAll();
    QCOMPARE(game.core.View().hintMarks, (CellList{{2, 1, 1}}));
    QCOMPARE(game.core.Session().HintsUsed(), 1);
    const Changes off = Play(game, "solution");
    QCOMPARE(off.cells, (CellList{{2, 1, 1}}));
    QCOMPARE(game.core.View().hintMarks, CellList{});
    // The next move: one mark of the solution, counted once shown, gone with the next move.
    Play(game, "hint");
    QCOMPARE(game.core.Session().HintsUsed(), 1);
    game.AnswerAll();
    QCOMPARE(game.core.View().hintMarks, (CellList{{2, 1, 1}}));
    QCOMPARE(game.core.Session().HintsUsed(), 2);
    QCOMPARE(game.core.LookOf({2, 1, 1}).marks, std::uint8_t{kHintMark});
    Play(game, "contrast");
    QCOMPARE(game.core.LookOf({2, 1, 1}).marks, std::uint8_t{kHintMark | kHintCross});
    Play(game, "press:211");
    QCOMPARE(game.core.View().hintMarks, CellList{});
    QCOMPARE(game.core.View().hints, ViewState::Hints::Off);
    QVERIFY(game.core.Board().IsSolved());
    // Nothing left to mark: the hint shows nothing and counts nothing.
    Play(game, "hint");
    game.AnswerAll();
    QCOMPARE(game.core.View().hints, ViewState::Hints::Off);
    QCOMPARE(game.core.Session().HintsUsed(), 2);
  }

  void hintKeysDoNothingOnBoxesBeyondTheSolver() {
    CoreGame game({150, 150, 150});
    QVERIFY(Play(game, "hint").work.empty());
    QVERIFY(Play(game, "solution").work.empty());
    QCOMPARE(game.core.Session().HintsUsed(), 0);
    QCOMPARE(game.CardLines().value(1), QString("Not checked: this box is too big"));
  }

  // An answer for a board that has changed since, or for hints no longer asked for, is dropped.
  void staleAnswersAreDropped() {
    CoreGame game({3, 3, 3});
    game.BeginPressed({{2, 1, 1}});
    game.AnswerAll();
    Play(game, "solution press:000");
    QCOMPARE(game.pending.size(), std::size_t{2});
    const SolverAnswer stale = CarryOut(game.pending.front(), CancelToken::Never());
    const SolverAnswer fresh = CarryOut(game.pending.back(), CancelToken::Never());
    game.pending.clear();
    game.Do(stale);
    QCOMPARE(game.core.View().hintMarks, (CellList{{0, 0, 0}}));
    game.Do(fresh);
    QCOMPARE(game.core.View().hintMarks, Solution(game.core.Board()));

    // Solution taken away before its answer came.
    Play(game, "press:111 solution");
    game.AnswerAll();
    QCOMPARE(game.core.View().hintMarks, CellList{});

    // Par of a board replaced before it was worked out.
    game.BeginPressed({{1, 1, 1}});
    game.BeginPressed({{0, 0, 0}, {2, 2, 2}});
    QCOMPARE(game.pending.size(), std::size_t{2});
    const SolverWork older = game.pending.front();
    game.pending.erase(game.pending.begin());
    game.Do(CarryOut(older, CancelToken::Never()));
    QVERIFY(!game.core.Session().StartPar());
    game.AnswerAll();
    QCOMPARE(game.core.Session().StartPar()->moves, 2);
  }

  void failedWorkShowsOneLineOnTheCard_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<SolverPurpose>("purpose");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("par") << "" << SolverPurpose::Par
                         << QStringList{"Moves 0    Par \u2014",
                                        "Par unavailable: not enough memory", "Hints 0",
                                        "Time 00:00"};
    QTest::newRow("next move") << "hint" << SolverPurpose::NextMove
                               << QStringList{"Moves 0    Par \u2026", "Hints 0",
                                              "Hints unavailable: not enough memory", "Time 00:00"};
    QTest::newRow("solution") << "solution" << SolverPurpose::Solution
                              << QStringList{"Moves 0    Par \u2026", "Hints 1",
                                             "Hints unavailable: not enough memory", "Time 00:00"};
  }
  void failedWorkShowsOneLineOnTheCard() {
    QFETCH(QString, script);
    QFETCH(SolverPurpose, purpose);
    QFETCH(QStringList, lines);
    CoreGame game({3, 3, 3}, false);
    game.Do(cmd::Shown{});
    Play(game, script);
    const auto asked =
        std::find_if(game.pending.begin(), game.pending.end(),
                     [&](const SolverWork& work) { return work.purpose == purpose; });
    QVERIFY(asked != game.pending.end());
    const Changes changes =
        game.Do(SolverAnswer{purpose, asked->generation, {}, "not enough memory"});
    QVERIFY(changes.card);
    QCOMPARE(game.CardLines(), lines);
    QCOMPARE(game.core.View().hintMarks, CellList{});
    QCOMPARE(game.core.View().hints, ViewState::Hints::Off);
  }

  void carryOutAnswersWithASolutionOrAFailure() {
    const SolverWork work{SolverPurpose::Solution, {3, 3, 3}, std::vector<std::uint8_t>(27, 1), 7};
    const SolverAnswer answer = CarryOut(work, CancelToken::Never());
    QCOMPARE(answer.generation, std::uint64_t{7});
    QCOMPARE(answer.purpose, SolverPurpose::Solution);
    QVERIFY(answer.failure.empty());
    PuzzleGrid board = testsupport::MakeGrid({3, 3, 3});
    for (CellIndex cell : answer.solution->presses) board.ToggleCell(cell);
    QCOMPARE(board.LitCount(), 27);

    const SolverWork impossible{SolverPurpose::Par, {-1, 3, 3}, {}, 8};
    const SolverAnswer failed = CarryOut(impossible, CancelToken::Never());
    QVERIFY(!failed.solution);
    QCOMPARE(QString::fromStdString(failed.failure), QString(kRangeCheckError));

    CancelToken cancelled;
    cancelled.Cancel();
    QVERIFY_THROWS_EXCEPTION(WorkCancelled, CarryOut(work, cancelled));
  }

  // A drag of (dx, dy) pixels turns the camera -dx degrees about the up axis and -dy degrees
  // towards the poles, at an unchanged distance, never nearer the poles than 0.025 radians.
  void orbitSwingsTheCameraAtItsDistance_data() {
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    const double distance = std::sqrt(100.0 * 100.0 + 5.0 * 5.0);
    const double polar = std::acos(5.0 / distance);
    const double degree = std::numbers::pi / 180.0;
    QTest::newRow("ten pixels left") << -10.0 << 0.0 << 98.481 << 5.0 << -17.365;
    QTest::newRow("ten pixels right") << 10.0 << 0.0 << 98.481 << 5.0 << 17.365;
    QTest::newRow("five pixels up") << 0.0 << -5.0 << distance * std::sin(polar + 5 * degree)
                                    << distance * std::cos(polar + 5 * degree) << 0.0;
    QTest::newRow("past the bottom pole")
        << 0.0 << -400.0 << distance * std::sin(0.025) << -distance * std::cos(0.025) << 0.0;
    QTest::newRow("past the top pole")
        << 0.0 << 400.0 << distance * std::sin(0.025) << distance * std::cos(0.025) << 0.0;
  }
  void orbitSwingsTheCameraAtItsDistance() {
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    CoreGame game({3, 3, 3});
    QVERIFY(game.Do(cmd::OrbitBy{dx, dy}).camera);
    const Vector3 offset = game.core.Camera().offset;
    QVERIFY2(std::fabs(offset.x - x) < 2e-3 && std::fabs(offset.y - y) < 2e-3 &&
                 std::fabs(offset.z - z) < 2e-3,
             qPrintable(QString("%1 %2 %3").arg(offset.x).arg(offset.y).arg(offset.z)));
  }

  // Each notch forward lengthens the focal length by a tenth, between 20 and 200; Home gives back
  // the start.
  void zoomStaysWithinItsLimits_data() {
    QTest::addColumn<QList<double>>("notches");
    QTest::addColumn<double>("focalLength");
    QTest::newRow("one forward") << QList<double>{1} << 55.0;
    QTest::newRow("two back") << QList<double>{1, -3} << 50.0 / 1.21;
    QTest::newRow("half a notch") << QList<double>{0.5} << 50.0 * std::sqrt(1.1);
    QTest::newRow("far forward") << QList<double>{40} << 200.0;
    QTest::newRow("far back") << QList<double>{40, -80} << 20.0;
  }
  void zoomStaysWithinItsLimits() {
    QFETCH(QList<double>, notches);
    QFETCH(double, focalLength);
    CoreGame game({3, 3, 3});
    for (double notch : notches) game.Do(cmd::Zoom{notch});
    QVERIFY(std::fabs(game.core.Camera().focalLength - focalLength) < 1e-9);
    Play(game, "turn-left home");
    QVERIFY(game.core.Camera() == CameraPlace{});
  }

  // Levels are boards: N deals the next one as a new session with the deal's par, Shift+N the
  // one before, never below level 1; a 1 x 1 x 1 box has one level.
  void levelsClimbAndStepBackOnTheSameBox_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<qint64>("level");
    QTest::newRow("first N") << GridSize{3, 3, 3} << "N" << qint64{1};
    QTest::newRow("climbing") << GridSize{3, 3, 3} << "NNN" << qint64{3};
    QTest::newRow("stepping back") << GridSize{4, 4, 4} << "NNNP" << qint64{2};
    QTest::newRow("not below level 1") << GridSize{3, 3, 3} << "NPP" << qint64{1};
  }
  void levelsClimbAndStepBackOnTheSameBox() {
    QFETCH(GridSize, size);
    QFETCH(QString, keys);
    QFETCH(qint64, level);
    CoreGame game(size);
    game.Do(cmd::Press{CellIndex{0, 0, 0}});
    for (QChar key : keys) {
      if (key == 'N')
        game.Do(cmd::NextLevel{});
      else
        game.Do(cmd::PreviousLevel{});
      game.AnswerAll();
    }
    QCOMPARE(game.core.Status().level, level);
    QCOMPARE(game.core.Session().MoveCount(), std::int64_t{0});
    QCOMPARE(game.core.Status().par.moves, LevelPresses(size, level));
    QVERIFY(game.core.Status().par.exact);
    QCOMPARE(game.CardLines().constFirst(), QString("Level %1").arg(level));
  }

  // Past a box's last level N climbs to the next box of the ladder, and Shift+N comes back; a
  // 1 x 1 x 1 box's single level leads to the ladder's first box.
  void levelsClimbTheLadderOfBoxes_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<int>("nextPresses");
    QTest::addColumn<GridSize>("box");
    QTest::addColumn<qint64>("level");
    QTest::addColumn<QString>("top");
    QTest::newRow("3x3x3's last level")
        << GridSize{3, 3, 3} << 11 << GridSize{3, 3, 3} << qint64{11} << "Level 11";
    QTest::newRow("past it") << GridSize{3, 3, 3} << 12 << GridSize{3, 3, 4} << qint64{1}
                             << "Box 3 \u00D7 3 \u00D7 4, level 1";
    QTest::newRow("1x1x1") << GridSize{1, 1, 1} << 2 << GridSize{3, 3, 3} << qint64{1}
                           << "Box 3 \u00D7 3 \u00D7 3, level 1";
  }
  void levelsClimbTheLadderOfBoxes() {
    QFETCH(GridSize, size);
    QFETCH(int, nextPresses);
    QFETCH(GridSize, box);
    QFETCH(qint64, level);
    QFETCH(QString, top);
    CoreGame game(size);
    bool boxChanged = false;
    for (int press = 0; press < nextPresses; ++press) {
      game.Do(cmd::NextLevel{});
      while (!game.pending.empty()) {
        const SolverWork work = game.pending.front();
        game.pending.erase(game.pending.begin());
        boxChanged = game.Do(CarryOut(work, CancelToken::Never())).box || boxChanged;
      }
    }
    QCOMPARE(game.core.Board().Size(), box);
    QCOMPARE(boxChanged, !(box == size));
    QCOMPARE(game.core.Status().level, level);
    QVERIFY(game.core.View().card);
    QCOMPARE(game.CardLines().constFirst(), top);
    // And back down the same way.
    game.Do(cmd::PreviousLevel{});
    game.AnswerAll();
    const LadderPlace back = PreviousLadderPlace(box, level);
    QCOMPARE(game.core.Board().Size(), back.box);
    QCOMPARE(game.core.Status().level, back.level);
  }

  // A level cleared is told on the card, not in the win message, with how it went against par and
  // where N leads; its preview stops.
  void aLevelClearedSaysHowItWentOnTheCard() {
    CoreGame game({3, 3, 3});
    game.Do(cmd::NextLevel{});
    game.AnswerAll();
    const CellList solution = Solution(game.core.Board());
    game.Do(cmd::PointerMove{1, 1, kNoButton, kNoModifier, solution.front()});
    game.Do(cmd::Tick{0.5});
    QVERIFY(!game.core.View().previewInverted.empty());
    Changes last;
    for (const CellIndex& cell : solution) last = game.Do(cmd::Press{cell});
    QVERIFY(game.core.Board().IsSolved());
    QVERIFY(!last.winMessage);
    QVERIFY(game.core.View().previewInverted.empty());
    game.Do(cmd::Tick{0.5});
    QVERIFY(game.core.View().previewInverted.empty());
    const QString moves = QString::number(solution.size());
    QVERIFY(
        game.CardLines().contains(QString("Level 1 solved in %1 moves \u2014 par %1 \u2605\u2605\u2605").arg(moves)));
    QVERIFY(game.CardLines().contains("N for level 2"));
  }

  // N or a pasted code shows the card, unless F1 hid it in this game; Ctrl+C shows a passing
  // notice.
  void theCardShowsForLevelsUnlessTheKeyHidIt() {
    CoreGame game({3, 3, 3});
    QVERIFY(!game.core.View().card);
    game.Do(cmd::NextLevel{});
    game.AnswerAll();
    QVERIFY(game.core.View().card);
    game.Do(cmd::Card{});
    QVERIFY(!game.core.View().card);
    game.Do(cmd::NextLevel{});
    game.AnswerAll();
    QVERIFY(!game.core.View().card);
    game.Do(cmd::PasteCode{EncodeBoardCode({3, 3, 3}, std::vector<std::uint8_t>(27, 1))});
    QVERIFY(!game.core.View().card);
    game.Do(cmd::Card{});
    game.Do(cmd::PasteCode{EncodeBoardCode({3, 3, 3}, std::vector<std::uint8_t>(27, 0))});
    QVERIFY(game.core.View().card);

    CoreGame copying({3, 3, 3});
    QVERIFY(!copying.Do(cmd::CopyCode{}).clipboard.empty());
    QVERIFY(copying.core.View().card);
    QVERIFY(copying.CardLines().contains(kCodeCopiedNotice));
    copying.Do(cmd::Tick{GameCore::kNoticeSeconds + 0.1});
    QVERIFY(!copying.core.View().card);
  }

  // At either end of the ladder the step stays: the card says so in one passing line, and the level
  // goes on as it was, its moves and clock untouched.
  void theLaddersEndsSaySoAndChangeNothing_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<qint64>("level");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("line");
    QTest::newRow("Shift+N on the first level")
        << GridSize{3, 3, 3} << qint64{1} << false << QString(kFirstLevelNotice);
    QTest::newRow("Shift+N on an off-ladder box's first level")
        << GridSize{2, 2, 2} << qint64{1} << false << QString(kFirstLevelNotice);
    QTest::newRow("N on the top box's last level")
        << GridSize{8, 8, 8} << qint64{LevelCount({8, 8, 8})} << true << QString(kLadderTopNotice);
  }
  void theLaddersEndsSaySoAndChangeNothing() {
    QFETCH(GridSize, size);
    QFETCH(qint64, level);
    QFETCH(bool, next);
    QFETCH(QString, line);
    CoreGame game(size);
    // The level asked for by N, dealt as the given one.
    game.Do(cmd::NextLevel{});
    QCOMPARE(game.pending.size(), std::size_t{1});
    game.pending.front().level = level;
    game.AnswerAll();
    QCOMPARE(game.core.Status().level, level);
    game.Do(cmd::Press{CellIndex{0, 0, 0}});
    game.Do(cmd::Tick{3.0});
    const std::vector<std::uint8_t> board = game.core.Board().Board();
    const Changes changes = next ? game.Do(cmd::NextLevel{}) : game.Do(cmd::PreviousLevel{});
    QVERIFY(changes.work.empty());
    QVERIFY(changes.card);
    QCOMPARE(game.core.Board().Board(), board);
    QCOMPARE(game.core.Status().level, level);
    QCOMPARE(game.core.Session().MoveCount(), std::int64_t{1});
    QVERIFY(game.CardLines().contains("Time 00:03"));
    QCOMPARE(game.CardLines().filter(line).size(), 1);
    game.Do(cmd::Tick{GameCore::kNoticeSeconds + 0.1});
    QVERIFY(!game.CardLines().contains(line));
  }

  // Stars: three in or under par, two within two over, one further over; the best solve counts.
  void thePickerShowsThisRunsBestWithItsStars_data() {
    QTest::addColumn<QList<int>>("solves");  // moves of each solve of 3 x 3 x 4's level 2, par 12
    QTest::addColumn<int>("stars");
    QTest::addColumn<QString>("result");
    QTest::newRow("unsolved") << QList<int>{} << 0 << "";
    QTest::newRow("under par") << QList<int>{11} << 3 << "\u2605\u2605\u2605 11 moves";
    QTest::newRow("in par") << QList<int>{12} << 3 << "\u2605\u2605\u2605 12 moves";
    QTest::newRow("two over") << QList<int>{14} << 2 << "\u2605\u2605 14 moves";
    QTest::newRow("three over") << QList<int>{15} << 1 << "\u2605 15 moves";
    QTest::newRow("the best of two") << QList<int>{15, 13} << 2 << "\u2605\u2605 13 moves";
    QTest::newRow("a worse one after") << QList<int>{12, 20} << 3 << "\u2605\u2605\u2605 12 moves";
  }
  void thePickerShowsThisRunsBestWithItsStars() {
    QFETCH(QList<int>, solves);
    QFETCH(int, stars);
    QFETCH(QString, result);
    LevelRecord record;
    for (int moves : solves) record.NoteSolve({{3, 3, 4}, 2}, moves);
    record.NoteSolve({{5, 5, 5}, 2}, 1);  // off the ladder: nowhere to note it
    const std::vector<PickerRow> rows = PickerRows(record);
    QCOMPARE(rows.size(), LadderSteps().size());
    const PickerRow& row = rows[*LadderStepIndex({{3, 3, 4}, 2})];
    QCOMPARE(QString::fromStdString(row.title), QString("3 \u00D7 3 \u00D7 4, level 2"));
    QCOMPARE(QString::fromStdString(row.par), QString("par 12"));
    QCOMPARE(row.stars, stars);
    QCOMPARE(QString::fromStdString(row.result), result);
    QCOMPARE(QString::fromStdString(rows.back().par), QString("par \u2264 88"));
  }

  // Wins, restarts and undos of a level played from the picker: its row keeps the best solve, and
  // choosing a row deals that level on its box.
  void thePickersRowsFollowTheRunAndStartTheirLevel() {
    CoreGame game({3, 3, 3});
    game.Do(cmd::LevelPicker{});
    QVERIFY(game.core.View().picker);
    game.Do(cmd::PickLevel{0});
    QVERIFY(!game.core.View().picker);
    game.AnswerAll();
    QCOMPARE(game.core.Status().level, std::int64_t{1});
    const CellList solution = Solution(game.core.Board());
    game.Do(cmd::Press{CellIndex{1, 1, 1}});
    game.Do(cmd::Press{CellIndex{1, 1, 1}});
    for (const CellIndex& cell : solution) game.Do(cmd::Press{cell});
    QCOMPARE(game.core.Picker().front().stars, 2);
    Play(game, "undo restart");
    for (const CellIndex& cell : solution) game.Do(cmd::Press{cell});
    QCOMPARE(game.core.Picker().front().stars, 3);
    Play(game, "restart press:000 undo");
    QCOMPARE(game.core.Picker().front().result,
             "\u2605\u2605\u2605 " + std::to_string(solution.size()) + " moves");
    // The record is the run's: a game that shares it sees it.
    CoreGame next({3, 3, 3});
    next.core.ShareLevelRecord(game.core.SharedLevelRecord());
    QCOMPARE(next.core.Picker().front().stars, 3);
    const Changes changes = next.Do(cmd::PickLevel{*LadderStepIndex({{4, 4, 4}, 3})});
    QCOMPARE(changes.work.size(), std::size_t{1});
    next.AnswerAll();
    QCOMPARE(next.core.Board().Size(), (GridSize{4, 4, 4}));
    QCOMPARE(next.core.Status().level, std::int64_t{3});
  }

  // A level solved is celebrated by a wave through the box for under a second of ticks; any board
  // change ends it at once, and a game of no level has none.
  void aLevelSolvedIsCelebratedBriefly() {
    CoreGame game({3, 3, 3});
    game.Do(cmd::NextLevel{});
    game.AnswerAll();
    const CellList solution = Solution(game.core.Board());
    Changes last;
    for (const CellIndex& cell : solution) last = game.Do(cmd::Press{cell});
    QVERIFY(game.core.View().celebration);
    QVERIFY(last.allCells);
    QVERIFY(game.core.View().celebration->from == solution.back());
    QVERIFY(game.core.LookOf(solution.back()).fading);
    QVERIFY(game.Do(cmd::Tick{0.5}).allCells);
    QVERIFY(game.core.View().celebration);
    game.Do(cmd::Tick{0.35});
    QVERIFY(!game.core.View().celebration);
    QVERIFY(!game.core.LookOf(solution.back()).fading);

    Play(game, "undo redo");  // solved again, but not first since the deal or a restart
    QVERIFY(!game.core.View().celebration);
    Play(game, "restart");
    for (const CellIndex& cell : solution) game.Do(cmd::Press{cell});
    QVERIFY(game.core.View().celebration);
    game.Do(cmd::Press{CellIndex{0, 0, 0}});  // input during it goes to the board as it is
    QVERIFY(!game.core.View().celebration);
    QCOMPARE(game.core.Board().LitCount(), 4);

    CoreGame plain({1, 1, 1});
    plain.Do(cmd::Press{CellIndex{0, 0, 0}});
    QVERIFY(plain.core.Board().IsSolved());
    QVERIFY(!plain.core.View().celebration);
  }

  // F5 retries a level: the moves count from it, so a solve in par after it is said as one.
  void aRestartRetriesALevelForPar() {
    CoreGame game({3, 3, 3});
    game.Do(cmd::NextLevel{});
    game.AnswerAll();
    const CellList solution = Solution(game.core.Board());
    Play(game, "press:000 press:222 restart");
    QCOMPARE(game.CardLines().constFirst(), QString("Level 1"));
    QVERIFY(game.CardLines().contains(QString("Moves 0    Par %1").arg(solution.size())));
    for (const CellIndex& cell : solution) game.Do(cmd::Press{cell});
    QVERIFY(game.CardLines().contains(
        QString("Level 1 solved in %1 moves \u2014 par %1 \u2605\u2605\u2605").arg(solution.size())));
  }

  // A hint is counted when it shows a mark not shown before: asking again on the same board shows
  // the same mark and counts nothing.
  void aHintCountsOncePerBoard_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("hints");
    QTest::addColumn<int>("marks");
    QTest::newRow("three times on one board") << "hint hint hint" << 1 << 1;
    QTest::newRow("again after a move") << "hint press:000 hint" << 2 << 1;
    QTest::newRow("a mark of the solution shown") << "solution hint" << 1 << 1;
  }
  void aHintCountsOncePerBoard() {
    QFETCH(QString, script);
    QFETCH(int, hints);
    QFETCH(int, marks);
    CoreGame game({3, 3, 3});
    game.BeginPressed({{2, 1, 1}, {2, 2, 2}});
    game.AnswerAll();
    for (const QString& word : script.split(' ')) {
      Play(game, word);
      game.AnswerAll();
    }
    QCOMPARE(game.core.Session().HintsUsed(), std::int64_t{hints});
    QCOMPARE(game.core.View().hintMarks.size(), std::size_t(marks));
  }

  // In a level the game knows a solution: the presses that dealt it, with the moves since. The
  // marks of S and H are never longer than that, whatever the solver answers and in whatever
  // order; on 8 x 8 x 8 the solver's own answer to level 2 is far longer than its four presses.
  // Script words: N (next level), answer (every answer, oldest first), reversed (newest first),
  // press:ijk, S, U, R, F5.
  void solutionMarksAreNeverLongerThanTheLevelsOwn_data() {
    QTest::addColumn<QString>("script");
    QTest::newRow("answered in order") << "N answer N answer S answer U answer";
    QTest::newRow("a press before the deal came")
        << "N answer N press:333 answer S answer U answer";
    QTest::newRow("a press before the marks came") << "N answer N answer S press:333 answer";
    QTest::newRow("the marks' answers newest first")
        << "N answer N answer S press:333 press:444 reversed U reversed R answer";
    QTest::newRow("a press, a restart and its undoing")
        << "N answer N answer press:123 S answer F5 answer U answer";
  }
  void solutionMarksAreNeverLongerThanTheLevelsOwn() {
    QFETCH(QString, script);
    CoreGame game({8, 8, 8});
    for (const QString& word : script.split(' ')) {
      if (word == "answer") {
        game.AnswerAll();
      } else if (word == "reversed") {
        std::reverse(game.pending.begin(), game.pending.end());
        game.AnswerAll();
      } else {
        const QString name = word == "N"    ? "next-level"
                             : word == "S"  ? "solution"
                             : word == "U"  ? "undo"
                             : word == "R"  ? "redo"
                             : word == "F5" ? "restart"
                                            : word;
        Play(game, name);
      }
      const ViewState& view = game.core.View();
      if (view.hints != ViewState::Hints::Solution || !game.pending.empty()) continue;
      PuzzleGrid board = testsupport::MakeGrid({8, 8, 8});
      board.SetBoard(game.core.Board().Board());
      for (CellIndex cell : view.hintMarks) board.ToggleCell(cell);
      QVERIFY2(board.IsSolved(), qPrintable("after " + word));
      const std::int64_t known = game.core.Status().par.moves + game.core.Session().MoveCount();
      QVERIFY2(std::int64_t(view.hintMarks.size()) <= known,
               qPrintable(QString("%1 marks after %2").arg(view.hintMarks.size()).arg(word)));
    }
    QCOMPARE(game.core.Status().level, std::int64_t{2});
    QCOMPARE(game.core.View().hints, ViewState::Hints::Solution);
  }

  void aBoardOfAnotherKindEndsTheLevel() {
    CoreGame game({3, 3, 3});
    game.Do(cmd::NextLevel{});
    game.AnswerAll();
    game.Do(cmd::NewBoard{std::vector<std::uint8_t>(27, 1)});
    QCOMPARE(game.core.Status().level, std::int64_t{0});
  }

  // In a level a move's cubes fade over kFadeSeconds of ticks; elsewhere they jump as ever. A new
  // board shows at once; a cube switched again mid-fade turns back from where its picture is.
  void aMoveFadesItsCubesOnlyInALevel_data() {
    QTest::addColumn<bool>("level");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("fading");
    QTest::addColumn<double>("progress");  // of 1,1,1's fade
    QTest::newRow("no level: at once") << false << "press:111" << 0 << 0.0;
    QTest::newRow("a press in a level") << true << "press:111" << 7 << 0.0;
    QTest::newRow("a corner's four") << true << "press:000" << 4 << -1.0;
    QTest::newRow("halfway") << true << "press:111 tick:0.075" << 7 << 0.5;
    QTest::newRow("ended after 0.15 s") << true << "press:111 tick:0.1 tick:0.05" << 0 << 0.0;
    QTest::newRow("one long tick ends it") << true << "press:111 tick:2" << 0 << 0.0;
    QTest::newRow("pressed again turns back")
        << true << "press:111 tick:0.05 press:111" << 7 << 2.0 / 3.0;
    QTest::newRow("a second move adds its own")
        << true << "press:111 tick:0.05 press:000" << 11 << 1.0 / 3.0;
    QTest::newRow("undone before a tick: nothing to fade") << true << "press:111 undo" << 0 << 0.0;
    QTest::newRow("undo fades back") << true << "press:111 tick:0.2 undo" << 7 << 0.0;
    QTest::newRow("restart fades back") << true << "press:111 tick:0.2 restart" << 7 << 0.0;
    QTest::newRow("a new game ends the fades") << true << "press:111 newgame" << 0 << 0.0;
  }
  void aMoveFadesItsCubesOnlyInALevel() {
    QFETCH(bool, level);
    QFETCH(QString, script);
    QFETCH(int, fading);
    QFETCH(double, progress);
    CoreGame game({3, 3, 3});
    if (level) {
      game.Do(cmd::NextLevel{});
      game.AnswerAll();
    }
    Play(game, script);
    QCOMPARE(static_cast<int>(game.core.View().fades.size()), fading);
    const CellLook look = game.core.LookOf({1, 1, 1});
    if (fading == 0 || progress < 0.0) {
      QVERIFY(!look.fading);
      return;
    }
    QVERIFY(look.fading);
    const bool lit = game.core.Board().IsLit({1, 1, 1});
    QCOMPARE(look.fadeOpacity, static_cast<float>(lit ? progress : 1.0 - progress));
  }

  // The fade never holds the board back: a press mid-fade switches the board at once, and each
  // tick redraws the fading cubes and nothing else; with nothing fading a tick redraws nothing.
  void aFadeRedrawsItsCubesAndNeverDelaysAPress() {
    CoreGame game({3, 3, 3});
    game.Do(cmd::NextLevel{});
    game.AnswerAll();
    PuzzleGrid expected = testsupport::MakeGrid({3, 3, 3});
    expected.SetBoard(game.core.Board().Board());
    game.Do(cmd::Press{CellIndex{1, 1, 1}});
    expected.ToggleCell({1, 1, 1});
    QCOMPARE(game.core.Board().Board(), expected.Board());
    game.Do(cmd::Tick{0.05});
    game.Do(cmd::Press{CellIndex{2, 1, 1}});
    expected.ToggleCell({2, 1, 1});
    QCOMPARE(game.core.Board().Board(), expected.Board());

    const auto sorted = [](CellList cells) {
      std::sort(cells.begin(), cells.end(), VisitingOrder());
      cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
      return cells;
    };
    CellList fading;
    for (const ViewState::Fade& fade : game.core.View().fades) fading.push_back(fade.cell);
    const Changes tick = game.Do(cmd::Tick{0.01});
    QCOMPARE(sorted(tick.cells), sorted(fading));
    QVERIFY(!tick.allCells);
    game.Do(cmd::Tick{ViewState::kFadeSeconds});
    QVERIFY(game.core.View().fades.empty());
    QVERIFY(game.Do(cmd::Tick{0.01}).cells.empty());
  }

  // A copied code read back begins a new session on the same board, in any box's codes.
  void aCopiedCodePastedBackGivesTheBoard() {
    CoreGame game({3, 4, 5});
    game.Do(cmd::Press{CellIndex{1, 2, 3}});
    const std::vector<std::uint8_t> board = game.core.Board().Board();
    const std::string code = game.Do(cmd::CopyCode{}).clipboard;
    QVERIFY(!code.empty());
    game.Do(cmd::Press{CellIndex{0, 0, 0}});
    game.Do(cmd::PasteCode{"  " + code + "\n"});
    QCOMPARE(game.core.Board().Board(), board);
    QCOMPARE(game.core.Session().MoveCount(), std::int64_t{0});
    QCOMPARE(game.core.Session().StartBoard(), board);
  }

  void aTextThatIsNoCodeOfThisBoxChangesNothingAndSaysWhy_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("another box's code, mistyped") << "2x2x2:mm:3bkw"
                                                  << "This code is damaged or mistyped";
    QTest::newRow("a level code, mistyped")
        << QString::fromStdString(EncodeLevelCode({3, 3, 4}, 5)).replace("/5:", "/6:")
        << "This code is damaged or mistyped";
    QTest::newRow("a level code of no level")
        << QString::fromStdString(EncodeLevelCode({3, 3, 4}, 0))
        << "This code is damaged or mistyped";
    QTest::newRow("plain words") << "hello there"
                                 << "This is not a board code";
    QTest::newRow("empty clipboard") << ""
                                     << "This is not a board code";
    QTest::newRow("cut short") << "3x3x3:j60a:0ymf"
                               << "This code is cut short";
    QTest::newRow("one character changed") << "3x3x3:j60ad1:0ymf"
                                           << "This code is damaged or mistyped";
    QTest::newRow("huge paste") << "3x3x3:" + QString(100000, 'z')
                                << "This code is damaged or mistyped";
  }
  void aTextThatIsNoCodeOfThisBoxChangesNothingAndSaysWhy() {
    QFETCH(QString, text);
    QFETCH(QString, line);
    CoreGame game({3, 3, 3});
    game.Do(cmd::Press{CellIndex{1, 1, 1}});
    game.Do(cmd::Tick{3.0});
    const std::vector<std::uint8_t> board = game.core.Board().Board();
    const QStringList before = game.CardLines();
    const Changes changes = game.Do(cmd::PasteCode{text.toStdString()});
    QCOMPARE(game.core.Board().Board(), board);
    QCOMPARE(game.core.Session().MoveCount(), std::int64_t{1});
    QVERIFY(game.core.Session().CanUndo());
    QVERIFY(changes.card);
    QVERIFY(game.core.View().card);
    QCOMPARE(game.CardLines(), before + QStringList{line});
  }

  // A code of another box opens that box, the card saying so; a level code deals its level at its
  // place on the ladder, on its own box. Either way the scene is built again for the box.
  void aCodeOpensItsOwnBoxAndALevelCodeItsLevel() {
    CoreGame game({3, 3, 3});
    const std::vector<std::uint8_t> board(125, 1);
    Changes changes = game.Do(cmd::PasteCode{EncodeBoardCode({5, 5, 5}, board)});
    QVERIFY(changes.box);
    QCOMPARE(game.core.Board().Size(), (GridSize{5, 5, 5}));
    QCOMPARE(game.core.Board().Board(), board);
    QVERIFY(game.CardLines().contains("A 5 \u00D7 5 \u00D7 5 box, from the code"));
    QCOMPARE(game.core.Status().level, std::int64_t{0});

    changes = game.Do(cmd::PasteCode{EncodeLevelCode({4, 4, 4}, 3)});
    QCOMPARE(changes.work.size(), std::size_t{1});
    QCOMPARE(changes.work.front().size, (GridSize{4, 4, 4}));
    QCOMPARE(changes.work.front().level, std::int64_t{3});
    QVERIFY(!changes.box);
    game.AnswerAll();
    QCOMPARE(game.core.Board().Size(), (GridSize{4, 4, 4}));
    QCOMPARE(game.core.Status().level, std::int64_t{3});
    QCOMPARE(game.core.Board().Board(), DealLevel({4, 4, 4}, 3).board);
    QCOMPARE(game.CardLines().constFirst(), QString("Box 4 \u00D7 4 \u00D7 4, level 3"));

    // Copied on the level's first board, the code is the level's; after a move, the board's.
    QCOMPARE(game.Do(cmd::CopyCode{}).clipboard, EncodeLevelCode({4, 4, 4}, 3));
    game.Do(cmd::Press{CellIndex{0, 0, 0}});
    QCOMPARE(game.Do(cmd::CopyCode{}).clipboard,
             EncodeBoardCode({4, 4, 4}, game.core.Board().Board()));
  }

  // A code of a box beyond the memory budget changes nothing, and the card says why.
  void aCodeOfABoxTooLargeForMemoryChangesNothing() {
    testsupport::CoreGame game({3, 3, 3});
    game.core.SetGridSize({3, 3, 3}, {1, 30});
    game.Do(cmd::NewGame{});
    QVERIFY(game.Do(cmd::PasteCode{EncodeLevelCode({4, 4, 4}, 3)}).work.empty());
    QCOMPARE(game.core.Board().Size(), (GridSize{3, 3, 3}));
    QCOMPARE(game.CardLines().constLast().left(10), QString("Not done: "));
    game.Do(cmd::PasteCode{EncodeBoardCode({5, 5, 5}, std::vector<std::uint8_t>(125, 1))});
    QCOMPARE(game.core.Board().Size(), (GridSize{3, 3, 3}));
    QCOMPARE(game.CardLines().constLast().left(10), QString("Not done: "));
  }

  // The controls panel goes at the next key or click, which does nothing else; a key without a
  // row of the table comes as Nothing. Motion and releases leave it up, and a right press that
  // hides it still starts the drag that follows.
  void theControlsPanelHidesAtAnyKeyOrClickAlone() {
    CoreGame game({3, 3, 3});
    game.Do(cmd::PointerMove{300, 200, kNoButton, kNoModifier, CellIndex{0, 0, 0}});
    game.Do(cmd::Controls{});
    QVERIFY(game.core.View().controls);
    const std::vector<std::uint8_t> board = game.core.Board().Board();
    game.Do(cmd::PointerDown{300, 200, kLeftButton});
    QVERIFY(!game.core.View().controls);
    QCOMPARE(game.core.Board().Board(), board);
    game.Do(cmd::Controls{});
    game.Do(cmd::Ghosts{});
    QVERIFY(!game.core.View().controls);
    QVERIFY(!game.core.View().ghosts);
    game.Do(cmd::Ghosts{});
    QVERIFY(game.core.View().ghosts);
    game.Do(cmd::Controls{});
    game.Do(cmd::PointerMove{310, 200, kNoButton, kNoModifier, std::nullopt});
    game.Do(cmd::PointerUp{310, 200, kLeftButton});
    QVERIFY(game.core.View().controls);
    game.Do(cmd::Nothing{});
    QVERIFY(!game.core.View().controls);
    game.Do(cmd::Controls{});
    game.Do(cmd::PointerDown{100, 100, kRightButton});
    QVERIFY(!game.core.View().controls);
    const Vector3 start = game.core.Camera().offset;
    game.Do(cmd::PointerMove{90, 100, kRightButton, kNoModifier, std::nullopt});
    QVERIFY(std::fabs(game.core.Camera().offset.z - start.z) > 1.0);  // turned by 10 degrees
  }

  // Every way to a new board starts its own session: no move of the old board can be undone,
  // its record and its hints go.
  void everyBoardCommandStartsASessionOfItsOwn_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("lit");
    QTest::newRow("new game") << "newgame" << 27;
    QTest::newRow("fill") << "fill" << 27;
    QTest::newRow("clean") << "clean" << 0;
    QTest::newRow("random game") << "random" << -1;
    QTest::newRow("level") << "next-level" << -1;
    QTest::newRow("pasted code") << "paste" << 27 - 7;
  }
  void everyBoardCommandStartsASessionOfItsOwn() {
    QFETCH(QString, script);
    QFETCH(int, lit);
    CoreGame game({3, 3, 3});
    const std::string ownCode = EncodeBoardCode({3, 3, 3}, [] {
      PuzzleGrid board = testsupport::MakeGrid({3, 3, 3});
      board.SetAllCells(true);
      board.ToggleCell({1, 1, 1});
      return board.Board();
    }());
    Play(game, "press:000 press:222 solution");
    game.AnswerAll();
    QVERIFY(!game.core.View().hintMarks.empty());
    Command command = cmd::NewGame{};
    if (script == "fill") command = cmd::Fill{};
    if (script == "clean") command = cmd::Clean{};
    if (script == "random") command = cmd::RandomGame{7u};
    if (script == "next-level") command = cmd::NextLevel{};
    if (script == "paste") command = cmd::PasteCode{ownCode + "\n"};
    game.Do(command);
    game.AnswerAll();
    QVERIFY(!game.core.Session().CanUndo());
    QVERIFY(!game.core.Session().CanRedo());
    QCOMPARE(game.core.Status().moves, 0);
    QCOMPARE(game.core.Status().hints, 0);
    QCOMPARE(game.core.View().hints, ViewState::Hints::Off);
    QVERIFY(game.core.View().hintMarks.empty());
    if (lit >= 0) QCOMPARE(game.core.Board().LitCount(), lit);
    Play(game, "press:111 undo undo undo");
    QVERIFY(!game.core.Session().CanUndo());
    QCOMPARE(game.core.Status().moves, 0);
  }

  // A deal answers late: a board set meanwhile, by any means, stays.
  void aDealOvertakenByANewerBoardIsDropped_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("pasted code") << "paste";
    QTest::newRow("fill") << "fill";
    QTest::newRow("clean") << "clean";
    QTest::newRow("another random game") << "random";
  }
  void aDealOvertakenByANewerBoardIsDropped() {
    QFETCH(QString, meanwhile);
    CoreGame game({3, 3, 3});
    game.Do(cmd::RandomGame{1u});
    QCOMPARE(game.pending.size(), std::size_t{1});
    const SolverWork asked = game.pending.front();
    QCOMPARE(asked.purpose, SolverPurpose::Random);
    game.pending.clear();
    std::vector<std::uint8_t> expected;
    if (meanwhile == "paste") {
      expected.assign(27, 0);
      expected[13] = 1;
      game.Do(cmd::PasteCode{EncodeBoardCode({3, 3, 3}, expected)});
    } else if (meanwhile == "fill") {
      game.Do(cmd::Fill{});
      expected.assign(27, 1);
    } else if (meanwhile == "clean") {
      game.Do(cmd::Clean{});
      expected.assign(27, 0);
    } else {
      game.Do(cmd::RandomGame{2u});
      const SolverWork newer = game.pending.back();
      game.pending.clear();
      const SolverAnswer answer = CarryOut(newer, CancelToken::Never());
      QVERIFY(game.Do(answer).dealt);
      expected = answer.board;
    }
    const Changes late = game.Do(CarryOut(asked, CancelToken::Never()));
    QVERIFY(!late.dealt);
    QCOMPARE(game.core.Board().Board(), expected);
  }

  // The pointer's events mean what the game's mouse always meant: motion hovers the picked cell, a
  // left press presses the hovered one (not a fresh pick), a drag with the right button alone
  // turns the box a degree a pixel from the press (10 pixels left from the start: the offset
  // (98.481, 5, -17.365)), with a modifier held it hovers instead.
  void pointerEventsGiveThePressesAndTurnsOfTheMouse_data() {
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("moves");
    QTest::addColumn<std::optional<CellIndex>>("hover");
    QTest::addColumn<double>("offsetZ");
    // move:x,y,buttons,modifiers,cell  down:x,y,button  up:x,y,button
    QTest::newRow("hover then click")
        << "move:50,50,0,0,111 down:50,50,1" << 1 << std::optional(CellIndex{1, 1, 1}) << 0.0;
    QTest::newRow("click presses the hover, not where it is")
        << "move:50,50,0,0,111 down:400,300,1 down:400,300,1" << 2
        << std::optional(CellIndex{1, 1, 1}) << 0.0;
    QTest::newRow("click beside the box")
        << "move:50,50,0,0,- down:50,50,1" << 0 << std::optional<CellIndex>() << 0.0;
    QTest::newRow("right drag turns, hover stays")
        << "move:50,50,0,0,111 down:100,100,2 move:90,100,2,0,222" << 0
        << std::optional(CellIndex{1, 1, 1}) << -17.365;
    QTest::newRow("right drag in steps turns as far")
        << "down:100,100,2 move:95,100,2,0,- move:90,100,2,0,- up:90,100,2" << 0
        << std::optional<CellIndex>() << -17.365;
    QTest::newRow("right drag with Ctrl hovers")
        << "down:100,100,2 move:90,100,2,2,222" << 0 << std::optional(CellIndex{2, 2, 2}) << 0.0;
    QTest::newRow("both buttons hover")
        << "down:100,100,2 move:90,100,3,0,222" << 0 << std::optional(CellIndex{2, 2, 2}) << 0.0;
    QTest::newRow("middle button presses nothing")
        << "move:50,50,0,0,111 down:50,50,4" << 0 << std::optional(CellIndex{1, 1, 1}) << 0.0;
  }
  void pointerEventsGiveThePressesAndTurnsOfTheMouse() {
    QFETCH(QString, events);
    QFETCH(int, moves);
    QFETCH(std::optional<CellIndex>, hover);
    QFETCH(double, offsetZ);
    CoreGame game({3, 3, 3});
    for (const QString& event : events.split(' ')) {
      const QString name = event.section(':', 0, 0);
      const QStringList args = event.section(':', 1).split(',');
      const double x = args[0].toDouble();
      const double y = args[1].toDouble();
      if (name == "move") {
        game.Do(
            cmd::PointerMove{x, y, args[2].toUInt(), args[3].toUInt(), CellFromDigits(args[4])});
      } else {
        const auto button = static_cast<PointerButton>(args[2].toUInt());
        if (name == "down") game.Do(cmd::PointerDown{x, y, button});
        if (name == "up") game.Do(cmd::PointerUp{x, y, button});
      }
    }
    QCOMPARE(game.core.Status().moves, moves);
    QCOMPARE(game.core.View().hover, hover);
    const Vector3 offset = game.core.Camera().offset;
    QVERIFY2(std::fabs(offset.z - offsetZ) < 1e-3, qPrintable(QString::number(offset.z)));
    if (offsetZ != 0.0) QVERIFY(std::fabs(offset.x - 98.481) < 1e-3);
  }

  // Fingers mean what the mouse means: a tap presses the cube it went down and lifted on, showing
  // its hover and blink while it is down; a finger dragged past kTurnAfterPixels turns the box as
  // a right drag does from where it went down (10 pixels left: offset z -17.365); two fingers zoom,
  // a notch forward for each kPinchPixelsPerNotch (50) they spread, about their midpoint, and
  // moved together they move the picture with them. Once the fingers lift nothing
  // is hovered or blinking, and the keyboard cursor has gone with the first touch.
  void touchesTapTurnAndPinch_data() {
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("moves");
    QTest::addColumn<std::optional<CellIndex>>("hover");
    QTest::addColumn<int>("inverted");
    QTest::addColumn<double>("offsetZ");
    QTest::addColumn<double>("focalLength");
    // A point at the target's depth shown at `from` at the start shows at `to` at the end.
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    using Cell = std::optional<CellIndex>;
    // down:id,x,y,cell  move:...  up:...  cancel:...; any other word as Play reads it.
    QTest::newRow("tap") << "down:1,50,50,111 up:1,52,51,111" << 1 << Cell() << 0 << 0.0 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("held: hover and blink")
        << "down:1,50,50,111 tick:0.5" << 0 << Cell({1, 1, 1}) << 6 << 0.0 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("held, then lifted: nothing stays")
        << "down:1,50,50,200 tick:0.5 up:1,50,50,200" << 1 << Cell() << 0 << 0.0 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("a slide within the threshold stays a tap")
        << "down:1,50,50,111 move:1,55,55,111 up:1,55,55,111" << 1 << Cell() << 0 << 0.0 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("a slide of exactly the threshold stays a tap")
        << "down:1,50,50,111 move:1,58,50,111 up:1,58,50,111" << 1 << Cell() << 0 << 0.0 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("a second finger during a drag pinches")
        << "down:1,100,100,- move:1,120,100,- move:1,100,100,- down:2,200,100,- "
           "move:2,300,100,-"
        << 0 << Cell() << 0 << 0.0 << 60.5 << QPointF(150, 100) << QPointF(200, 100);
    QTest::newRow("the hover follows the finger")
        << "down:1,50,50,111 move:1,54,50,211" << 0 << Cell({2, 1, 1}) << 0 << 0.0 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("lifted on another cube")
        << "down:1,50,50,111 move:1,54,50,211 up:1,54,50,211" << 0 << Cell() << 0 << 0.0 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("lifted beside the box")
        << "down:1,50,50,111 up:1,50,50,-" << 0 << Cell() << 0 << 0.0 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("cancelled by the browser")
        << "down:1,50,50,111 tick:0.5 cancel:1,50,50,111" << 0 << Cell() << 0 << 0.0 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("a drag turns from where it went down")
        << "down:1,100,100,111 move:1,95,100,111 move:1,90,100,- up:1,90,100,-" << 0 << Cell() << 0
        << -17.365 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("a drag back onto its cube presses nothing")
        << "down:1,100,100,111 move:1,120,100,- move:1,100,100,111 up:1,100,100,111" << 0 << Cell()
        << 0 << 0.0 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("two fingers spread: zoom in")
        << "down:1,100,100,111 down:2,150,100,- move:2,250,100,- up:1,100,100,111 "
           "up:2,250,100,-"
        << 0 << Cell() << 0 << 0.0 << 60.5
        << QPointF(316, 223) << QPointF(406.11, 248.83);
    QTest::newRow("two fingers close: zoom out")
        << "down:1,100,100,- down:2,200,100,- move:1,125,100,- move:2,175,100,-" << 0 << Cell() << 0
        << 0.0 << 50.0 / 1.1
        << QPointF(316, 223) << QPointF(300.909, 211.818);
    QTest::newRow("the finger left of a pinch does nothing")
        << "down:1,100,100,111 down:2,200,100,- up:2,200,100,- move:1,150,100,- "
           "up:1,150,100,111"
        << 0 << Cell() << 0 << 0.0 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("a third finger is not followed")
        << "down:1,100,100,- down:2,200,100,- down:3,300,100,- move:3,500,100,-" << 0 << Cell() << 0
        << 0.0 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("a tap after a pinch")
        << "down:1,100,100,- down:2,200,100,- up:1,100,100,- up:2,200,100,- down:1,50,50,111 "
           "up:1,50,50,111"
        << 1 << Cell() << 0 << 0.0 << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("a pinch zooms about the fingers' midpoint")
        << "down:1,100,100,- down:2,200,100,- move:1,50,100,- move:2,250,100,-" << 0 << Cell() << 0
        << 0.0 << 50.0 * 1.1 * 1.1 << QPointF(150, 100) << QPointF(150, 100);
    QTest::newRow("two fingers moved together pan")
        << "down:1,100,100,- down:2,200,100,- move:1,140,130,- move:2,240,130,-" << 0 << Cell() << 0
        << 0.0 << 50.0 << QPointF(150, 100) << QPointF(190, 130);
    QTest::newRow("the cursor goes with a touch")
        << "cursor-left tick:0.5 down:1,50,50,111 up:1,50,50,111" << 1 << Cell() << 0 << 0.0
        << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("a tap on the controls only hides them")
        << "controls down:1,50,50,111 move:1,90,50,111 up:1,90,50,111" << 0 << Cell() << 0 << 0.0
        << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
    QTest::newRow("a finger lifted ends the mouse's hover")
        << "over:111 tick:0.5 controls down:1,50,50,- up:1,50,50,-" << 0 << Cell() << 0 << 0.0
        << 50.0
        << QPointF(316, 223) << QPointF(316, 223);
  }
  void touchesTapTurnAndPinch() {
    QFETCH(QString, events);
    QFETCH(int, moves);
    QFETCH(std::optional<CellIndex>, hover);
    QFETCH(int, inverted);
    QFETCH(double, offsetZ);
    QFETCH(double, focalLength);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    CoreGame game({3, 3, 3});
    for (const QString& event : events.split(' ')) {
      const QString name = event.section(':', 0, 0);
      const QStringList args = event.section(':', 1).split(',');
      if (!QStringList{"down", "move", "up", "cancel"}.contains(name)) {
        Play(game, event);
        continue;
      }
      const cmd::Touch touch{args[0].toLongLong(), args[1].toDouble(), args[2].toDouble(),
                             CellFromDigits(args[3])};
      if (name == "down") game.Do(cmd::TouchDown{touch});
      if (name == "move") game.Do(cmd::TouchMove{touch});
      if (name == "up" || name == "cancel") game.Do(cmd::TouchUp{touch, name == "cancel"});
    }
    QCOMPARE(game.core.Status().moves, moves);
    QCOMPARE(game.core.View().hover, hover);
    QCOMPARE(game.core.View().cursor, std::optional<CellIndex>());
    QVERIFY(!game.core.View().controls);
    QCOMPARE(static_cast<int>(game.core.View().previewInverted.size()), inverted);
    const Vector3 offset = game.core.Camera().offset;
    QVERIFY2(std::fabs(offset.z - offsetZ) < 1e-3, qPrintable(QString::number(offset.z)));
    QVERIFY2(std::fabs(game.core.Camera().focalLength - focalLength) < 1e-6,
             qPrintable(QString::number(game.core.Camera().focalLength)));
    const QPointF shown = ShownNow(from, game.core.Camera());
    QVERIFY2(QLineF(shown, to).length() < 0.01,
             qPrintable(QString("at %1,%2").arg(shown.x()).arg(shown.y())));
  }

  // The bar's buttons come from the table: each command that has one has it on one row only, and
  // the commands a player on a phone needs have theirs.
  void buttonsAreOneRowEachOfTheirCommands() {
    std::map<std::string, int> buttons;
    for (const CommandRow& row : CommandTable()) {
      if (!row.button.empty()) ++buttons[std::string(row.name)];
    }
    for (const auto& [name, count] : buttons) QVERIFY2(count == 1, name.c_str());
    for (const char* name : {"undo", "redo", "restart", "hint", "solution", "peel", "put-back",
                             "next-level", "previous-level", "card", "controls", "copy-code",
                             "home", "ghosts", "spread", "close-spread", "contrast"}) {
      QVERIFY2(buttons.count(name), name);
    }
  }

  // On a touch screen, found by the front end or by the first fingers' lift, the card asks for the
  // next level and for the controls by their buttons' words, and names no key; keys elsewhere.
  void aTouchScreenCardNamesButtonsNotKeys_data() {
    QTest::addColumn<bool>("shownOnTouch");
    QTest::addColumn<bool>("fingerDown");
    QTest::addColumn<bool>("touch");
    QTest::newRow("keys") << false << false << false;
    QTest::newRow("shown on a touch screen") << true << false << true;
    QTest::newRow("a finger lifted") << false << true << true;
  }
  void aTouchScreenCardNamesButtonsNotKeys() {
    QFETCH(bool, shownOnTouch);
    QFETCH(bool, fingerDown);
    QFETCH(bool, touch);
    CoreGame game({3, 3, 3}, false);
    game.Do(cmd::Shown{shownOnTouch});
    game.Do(cmd::NextLevel{});
    game.AnswerAll();
    if (fingerDown) {
      game.Do(cmd::TouchDown{cmd::Touch{1, 1.0, 1.0, std::nullopt}});
      QVERIFY(!game.core.View().touch);
      const Changes changes = game.Do(cmd::TouchUp{cmd::Touch{1, 1.0, 1.0, std::nullopt}, true});
      QVERIFY(changes.card);
    }
    for (const CellIndex& cell : Solution(game.core.Board())) game.Do(cmd::Press{cell});
    QVERIFY(game.core.Board().IsSolved());
    QCOMPARE(game.core.View().touch, touch);
    QStringList lines;
    for (const std::string& line : StatusLines(game.core.Status())) {
      lines << QString::fromStdString(line);
    }
    const QStringList asks =
        touch ? QStringList{"Tap Next level for level 2", "Tap Controls for the controls"}
              : QStringList{"N for level 2", "? for the controls"};
    QVERIFY2(lines.contains(asks[0]), qPrintable(lines.join(" | ")));
    QCOMPARE(lines.constLast(), asks[1]);
    QVERIFY(PlayLine(game.core.Status()).ends_with(asks[0].toStdString() + "."));
    if (touch) {
      for (const QString& line : lines)
        QVERIFY2(!line.startsWith("N ") && !line.startsWith("? "), qPrintable(line));
    }
  }

  // A link's code opens its own box before any game: a sound board code's or a level code's; any
  // other text gives the line a paste of it gives, as does a box larger than a paste may open.
  void aCodeOpensItsBoxBeforeAnyGame_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    const std::string board = EncodeBoardCode({4, 3, 2}, std::vector<std::uint8_t>(24, 1));
    std::string damaged = board;
    damaged[6] = damaged[6] == '0' ? '1' : '0';
    QTest::newRow("board code") << QString::fromStdString(" " + board + "\n") << "4 3 2"
                                << "";
    QTest::newRow("level code") << QString::fromStdString(EncodeLevelCode({3, 3, 4}, 2)) << "3 3 4"
                                << "";
    QTest::newRow("damaged") << QString::fromStdString(damaged) << "" << kDamagedBoardCode;
    QTest::newRow("cut short") << QString::fromStdString(board.substr(0, 9)) << ""
                               << kCutShortBoardCode;
    QTest::newRow("damaged level")
        << QString::fromStdString(EncodeLevelCode({3, 3, 4}, 2) + "x") << "" << kDamagedBoardCode;
    QTest::newRow("no code") << "hello"
                             << "" << kNotABoardCode;
    QTest::newRow("empty") << ""
                           << "" << kNotABoardCode;
    const GridSize large{101, 100, 100};
    QTest::newRow("beyond a paste")
        << QString::fromStdString(EncodeBoardCode(
               large, std::vector<std::uint8_t>(static_cast<std::size_t>(large.CellCount()), 0)))
        << "" << QString::fromStdString(ForeignBoxMessage(large));
  }
  void aCodeOpensItsBoxBeforeAnyGame() {
    QFETCH(QString, code);
    QFETCH(QString, box);
    QFETCH(QString, message);
    const CodeBox opened = BoxACodeOpens(code.toStdString());
    QCOMPARE(QString::fromStdString(opened.message), message);
    QCOMPARE(opened.box.has_value(), !box.isEmpty());
    if (opened.box) {
      QCOMPARE(QString("%1 %2 %3").arg(opened.box->x).arg(opened.box->y).arg(opened.box->z), box);
    }
  }

  // A touch screen's controls: the fingers first, then every button of the bar, each named once,
  // with what its row does; buttons of one card line share a line.
  void touchControlsListTheFingersAndEveryButton() {
    const std::vector<ControlGroup> groups = TouchControlGroups();
    QVERIFY(!groups.empty());
    QCOMPARE(groups.front().title, std::string("Touch"));
    QCOMPARE(groups.front().controls,
             (std::vector<std::pair<std::string, std::string>>{
                 {"Tap", "switch a cube"}, {"Drag", "turn"}, {"Pinch", "zoom"}}));
    std::string listed;
    for (const ControlGroup& group : groups) {
      for (const auto& [words, action] : group.controls) listed += "|" + words + "|";
    }
    for (const CommandRow& row : CommandTable()) {
      if (row.button.empty()) continue;
      const std::string button(row.button);
      QVERIFY2(listed.find("|" + button + "|") != std::string::npos ||
                   listed.find("|" + button + ", ") != std::string::npos ||
                   listed.find(", " + button + "|") != std::string::npos,
               button.c_str());
    }
    QVERIFY2(listed.find("|Peel, Put back|") != std::string::npos, listed.c_str());
    QVERIFY2(listed.find("Ctrl") == std::string::npos, listed.c_str());
    const auto columns = TouchControlColumns();
    QCOMPARE(columns[0].size() + columns[1].size(), groups.size());
  }

  // Commands that move the picture under a still pointer ask for a fresh pick there, so the hover
  // is the cube under the pointer; the drag's own turn, the cursor's hover, or a pointer never
  // seen ask for none.
  void aPictureMovedUnderThePointerAsksForAPick_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("repick");
    QTest::newRow("peel") << "pointer"
                          << "peel" << true;
    QTest::newRow("put back") << "pointer peel"
                              << "put-back" << true;
    QTest::newRow("spread") << "pointer"
                            << "spread" << true;
    QTest::newRow("close") << "pointer spread"
                           << "close-spread" << true;
    QTest::newRow("turn by key") << "pointer"
                                 << "turn-left" << true;
    QTest::newRow("home") << "pointer"
                          << "home" << true;
    QTest::newRow("wheel") << "pointer"
                           << "zoom" << true;
    QTest::newRow("a press does not") << "pointer"
                                      << "undo" << false;
    QTest::newRow("no pointer yet") << ""
                                    << "peel" << false;
    QTest::newRow("cursor shown") << "pointer cursor-left"
                                  << "turn-left" << false;
    QTest::newRow("a finger down") << "finger"
                                   << "turn-left" << true;
    QTest::newRow("a finger lifted") << "finger lifted"
                                     << "peel" << false;
  }
  void aPictureMovedUnderThePointerAsksForAPick() {
    QFETCH(QString, before);
    QFETCH(QString, command);
    QFETCH(bool, repick);
    CoreGame game({3, 3, 3});
    for (const QString& word : before.split(' ', Qt::SkipEmptyParts)) {
      if (word == "pointer") {
        game.Do(cmd::PointerMove{316, 223, kNoButton, kNoModifier, CellIndex{2, 1, 1}});
      } else if (word == "finger") {
        game.Do(cmd::TouchDown{{1, 316, 223, CellIndex{2, 1, 1}}});
      } else if (word == "lifted") {
        game.Do(cmd::TouchUp{{1, 316, 223, CellIndex{2, 1, 1}}, false});
      } else {
        Play(game, word);
      }
    }
    // The hovered cube's neighbours blink.
    game.Do(cmd::Tick{GameCore::kBlinkSeconds});
    QCOMPARE(game.core.View().previewInverted.empty(),
             !before.contains("pointer") && before != "finger");
    Command sent = CommandFromWord(command);
    if (auto* zoom = std::get_if<cmd::Zoom>(&sent)) zoom->notches = 1.0;
    QCOMPARE(game.Do(sent).repick, repick);
    if (repick) QCOMPARE(game.core.Pointer().x, 316.0);
    // The pick sees every cube as its lamp has it, not a neighbour the preview hid.
    if (repick) QVERIFY(game.core.View().previewInverted.empty());
    // The drag's own turn keeps the hover as the default game has it: no pick.
    QVERIFY(!game.Do(cmd::PointerDown{100, 100, kRightButton}).repick);
    QVERIFY(!game.Do(cmd::PointerMove{90, 100, kRightButton, kNoModifier, std::nullopt}).repick);
  }

  // A command that fails after it changed the game is taken back whole: the board and its history
  // as they were, and one line on the card.
  void aCommandThatFailsLeavesTheGameAsItWas_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("press") << "press:111";
    QTest::newRow("undo") << "undo";
    QTest::newRow("redo") << "redo";
    QTest::newRow("restart") << "restart";
    QTest::newRow("fill") << "fill";
    QTest::newRow("click") << "click";
    QTest::newRow("solution") << "solution";
  }
  void aCommandThatFailsLeavesTheGameAsItWas() {
    QFETCH(QString, command);
    CoreGame game({3, 3, 3});
    Play(game, "press:000 press:222 press:011 undo");
    game.Do(cmd::PointerMove{10, 10, kNoButton, kNoModifier, CellIndex{2, 0, 0}});
    const std::vector<std::uint8_t> board = game.core.Board().Board();
    const std::int64_t moves = game.core.Session().MoveCount();
    const std::int64_t hints = game.core.Session().HintsUsed();
    game.core.SetFaultForTests([](const Command&) { throw std::bad_alloc(); });
    Command sent = cmd::Fill{};
    if (command == "click") {
      sent = cmd::PointerDown{10, 10, kLeftButton};
    } else if (command != "fill") {
      sent = CommandFromWord(command);
    }
    const Changes changes = game.Do(sent);
    game.core.SetFaultForTests({});
    QCOMPARE(game.core.Board().Board(), board);
    QCOMPARE(game.core.Session().MoveCount(), moves);
    QCOMPARE(game.core.Session().HintsUsed(), hints);
    QVERIFY(changes.allCells && changes.card);
    QCOMPARE(game.CardLines().constLast(), QString("Not done: not enough memory"));
    // The history is whole: the undone move comes back, and every move undoes.
    Play(game, "redo undo undo undo undo");
    QCOMPARE(game.core.Board().LitCount(), 27);
    QVERIFY(!game.core.Session().CanUndo());
  }

  // A command that changed the box and then failed, or whose drawing failed, leaves one box: the
  // new one as it was made, with the view of a new box (no hover, cursor, peel or map layer kept
  // from the old one) and a scene that follows the changes built for it. The game goes on there.
  // The ladder's next box is climbed to from its last level, or picked lower down in the picker,
  // where the old box's cells lie outside the new one.
  void aFailureAfterABoxChangeLeavesOneBox_data() {
    QTest::addColumn<GridSize>("from");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("inDrawing");
    QTest::addColumn<GridSize>("to");
    QTest::newRow("the ladder's next box")
        << GridSize{3, 3, 3} << "next" << false << GridSize{3, 3, 4};
    QTest::newRow("the ladder's next box, drawn")
        << GridSize{3, 3, 3} << "next" << true << GridSize{3, 3, 4};
    QTest::newRow("a smaller box picked")
        << GridSize{5, 5, 5} << "pick" << false << GridSize{3, 3, 3};
    QTest::newRow("a code of a smaller box")
        << GridSize{5, 5, 5} << "code" << false << GridSize{3, 3, 3};
    QTest::newRow("a code of a smaller box, drawn")
        << GridSize{5, 5, 5} << "code" << true << GridSize{3, 3, 3};
  }
  void aFailureAfterABoxChangeLeavesOneBox() {
    QFETCH(GridSize, from);
    QFETCH(QString, change);
    QFETCH(bool, inDrawing);
    QFETCH(GridSize, to);
    CoreGame game(from);
    if (change == "next") {
      game.Do(cmd::PickLevel{*LadderStepIndex({from, LevelCount(from)})});
      game.AnswerAll();
    }
    GameScene scene;
    scene.Build(from);
    // The old box's view: the map shown on the cursor's layer, a layer peeled, the cursor (and so
    // the hover) in the box's far corner.
    game.Do(cmd::ViewSize{632, 446, 1.0});
    game.Do(cmd::LayerMap{});
    game.Do(cmd::PointerOver{CellIndex{from.x - 1, from.y - 1, from.z - 1}});
    Play(game, "cursor-left peel");
    QVERIFY(game.core.View().cursor && game.core.View().peel.layers == 1);
    QVERIFY(game.core.View().mapFocus);

    Command sent;
    if (change == "code") {
      sent = cmd::PasteCode{EncodeBoardCode(to, std::vector<std::uint8_t>(27, 1))};
    } else {
      game.Do(change == "next" ? Command(cmd::NextLevel{}) : Command(cmd::PickLevel{0}));
      QCOMPARE(game.pending.size(), std::size_t{1});
      sent = CarryOut(game.pending.front(), CancelToken::Never());
      game.pending.clear();
    }
    if (!inDrawing) {
      game.core.SetFaultForTests([](const Command&) { throw std::runtime_error("failed"); });
    }
    const Changes changes = game.core.Apply(sent, [&](const Changes& drawn) {
      scene.Follow(drawn, game.core);
      if (inDrawing) throw std::runtime_error("failed");
    });
    game.core.SetFaultForTests({});
    scene.Follow(changes, game.core);

    QVERIFY(changes.box);
    QCOMPARE(game.core.Board().Size(), to);
    QCOMPARE(scene.Cubes()->Size(), to);
    const ViewState& view = game.core.View();
    QCOMPARE(view.hover, std::optional<CellIndex>());
    QCOMPARE(view.cursor, std::optional<CellIndex>());
    QCOMPARE(view.peel.layers, 0);
    QCOMPARE(view.mapFocus, std::optional<CellIndex>());
    QVERIFY(view.map);
    QCOMPARE(game.core.Status().level, std::int64_t{0});
    QCOMPARE(game.CardLines().constLast(), QString("Not done: failed"));
    Play(game, "press:000");
    QCOMPARE(game.core.Status().moves, std::int64_t{1});
  }
};

QTEST_APPLESS_MAIN(GameCoreTest)
#include "test_gamecore.moc"
