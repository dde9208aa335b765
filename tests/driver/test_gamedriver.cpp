// The game driver without a window or a browser, through a fake front end: how a game starts, is
// dealt and ends, where solver work goes and which answers count, the clipboard read answered
// later, the input rules shared by both front ends, and every failure answered with the game as it
// was and one line on the card.
#include <QtTest>
#include <algorithm>
#include <stdexcept>

#include "core/commandtable.h"
#include "driver/gamedriver.h"
#include "puzzle/boardcode.h"
#include "support/failingplatform.h"

using namespace cubeflip;

namespace {

constexpr StorageBudget kPlenty{1, std::uint64_t{1} << 40};
constexpr GameSetup::Pace kAtOnce{std::int64_t{1} << 40, std::int64_t{1} << 20};

// Records what the driver asks of a front end, holds the work it is given until the test answers
// it, and refuses work when told to; tests/support/failingplatform.h makes its drawing fail.
class FakePlatform : public GamePlatform {
 public:
  struct Job {
    SolverWorker slot;
    std::uint64_t ticket;
    SolverWork work;
  };

  std::optional<CellIndex> cellEverywhere;
  std::vector<Job> jobs;
  int cancels = 0;
  int clipboardReads = 0;
  int gamesShown = 0;
  std::vector<std::string> startFailures;
  std::vector<bool> winMessages;
  bool refusesWork = false;

  std::optional<CellIndex> CellAt(double, double) const override { return cellEverywhere; }
  void Draw(const Redraw&) override {}
  void DrawFrame() override {}
  void WriteClipboard(const std::string&) override {}
  void ReadClipboard() override { ++clipboardReads; }
  void ShowWinMessage(bool shown) override { winMessages.push_back(shown); }
  void ShowFullView(bool) override {}
  void RunWork(SolverWorker slot, std::uint64_t ticket, const SolverWork& work) override {
    if (refusesWork) throw std::runtime_error("no worker");
    jobs.push_back({slot, ticket, work});
  }
  void CancelWork() override { ++cancels; }
  void ShowGame() override { ++gamesShown; }
  void StartFailed(const std::string& message) override { startFailures.push_back(message); }

  // The oldest job of a purpose, taken off the list.
  Job Take(SolverPurpose purpose) {
    const auto at =
        std::ranges::find_if(jobs, [&](const Job& job) { return job.work.purpose == purpose; });
    if (at == jobs.end()) throw std::logic_error("no such job");
    Job job = *at;
    jobs.erase(at);
    return job;
  }
};

// A driver on a fake front end, with a game of `size` on it.
struct DrivenGame {
  explicit DrivenGame(GridSize size, GameDriver::Pattern pattern = GameDriver::Pattern::kAllLit)
      : driver(platform) {
    driver.Start(size, kPlenty, kAtOnce);
    if (driver.Begin(pattern)) driver.Shown();
  }

  void Answer(const FakePlatform::Job& job) {
    driver.TakeAnswer(job.ticket, CarryOut(job.work, CancelToken{}));
  }
  void Key(Input input, unsigned modifiers = kNoModifier) {
    driver.Key(KeyPress{input, modifiers, false});
  }
  const PuzzleGrid& Board() const { return driver.Core().Board(); }
  QStringList CardLinesStartingWith(const QString& start) const {
    QStringList found;
    for (const std::string& line : StatusLines(driver.Core().Status())) {
      if (QString::fromStdString(line).startsWith(start)) found << QString::fromStdString(line);
    }
    return found;
  }
  bool LatticeFitsBoard() const {
    return driver.Scene().Cubes() && driver.Scene().Cubes()->Size() == Board().Size();
  }

  FakePlatform platform;
  GameDriver driver;
};

}  // namespace

class GameDriverTest : public QObject {
  Q_OBJECT

 private slots:
  void anAllLitGameShowsAtOnceWithItsLattice() {
    DrivenGame game({3, 3, 4});
    QCOMPARE(game.Board().LitCount(), std::int64_t{36});
    QVERIFY(game.LatticeFitsBoard());
    QVERIFY(game.platform.startFailures.empty());
    // Shown, it takes input: a press at the cursor.
    game.Key(Input::Right);
    game.Key(Input::Space);
    QCOMPARE(game.driver.Core().Session().MoveCount(), std::int64_t{1});
  }

  void aRandomGameShowsOnceDealtAndTakesNoInputBefore() {
    DrivenGame game({3, 3, 3}, GameDriver::Pattern::kRandom);
    QCOMPARE(game.platform.gamesShown, 0);
    game.Key(Input::Right);
    game.Key(Input::Space);
    QCOMPARE(game.driver.Core().Session().MoveCount(), std::int64_t{0});
    const FakePlatform::Job deal = game.platform.Take(SolverPurpose::Random);
    QCOMPARE(deal.slot, SolverWorker::Deal);
    const SolverAnswer answer = CarryOut(deal.work, CancelToken{});
    game.driver.TakeAnswer(deal.ticket, answer);
    QCOMPARE(game.platform.gamesShown, 1);
    QCOMPARE(game.Board().Board(), answer.board);
  }

  // However the deal fails, the game is gone and the front end says why once.
  void aDealThatFailsEndsTheGameWithItsMessage_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("worker short of memory") << "memory"
                                            << "Out of memory";
    QTest::newRow("worker stopped") << "stopped"
                                    << "the solver stopped";
    QTest::newRow("no worker to run it") << "refused"
                                         << "no worker";
  }
  void aDealThatFailsEndsTheGameWithItsMessage() {
    QFETCH(QString, how);
    QFETCH(QString, message);
    FakePlatform platform;
    platform.refusesWork = how == "refused";
    GameDriver driver(platform);
    driver.Start({3, 3, 3}, kPlenty, kAtOnce);
    QVERIFY(!driver.Begin(GameDriver::Pattern::kRandom));
    if (how != "refused") {
      const FakePlatform::Job deal = platform.Take(SolverPurpose::Random);
      driver.WorkFailed(deal.ticket, how == "memory" ? kNotEnoughMemory : "");
    }
    QCOMPARE(platform.startFailures, std::vector<std::string>{message.toStdString()});
    QCOMPARE(platform.gamesShown, 0);
    // Nothing of the game is left to take input or frames.
    QVERIFY(!driver.Key(KeyPress{Input::Space, kNoModifier, false}));
    driver.Frame(0.5);
  }

  // Each new game's core counts its work from the start again: the older game's deal has the
  // newer one's number, and only the driver can tell them apart.
  void aDealAnsweredAfterANewerGameBeganIsDropped() {
    DrivenGame game({3, 3, 3}, GameDriver::Pattern::kRandom);
    const FakePlatform::Job olderDeal = game.platform.Take(SolverPurpose::Random);
    const int cancelsBefore = game.platform.cancels;
    game.driver.Start({3, 3, 3}, kPlenty, kAtOnce);
    QVERIFY(!game.driver.Begin(GameDriver::Pattern::kRandom));
    QVERIFY(game.platform.cancels > cancelsBefore);
    const FakePlatform::Job newerDeal = game.platform.Take(SolverPurpose::Random);
    QCOMPARE(olderDeal.work.generation, newerDeal.work.generation);
    game.Answer(olderDeal);
    QCOMPARE(game.platform.gamesShown, 0);
    QCOMPARE(game.Board().LitCount(), std::int64_t{27});
    const SolverAnswer answer = CarryOut(newerDeal.work, CancelToken{});
    game.driver.TakeAnswer(newerDeal.ticket, answer);
    QCOMPARE(game.platform.gamesShown, 1);
    QCOMPARE(game.Board().Board(), answer.board);
    QVERIFY(game.platform.startFailures.empty());
  }

  void eachPieceOfWorkGoesToTheSlotOfItsKind() {
    DrivenGame game({3, 3, 3});
    game.Key(Input::S);
    QVERIFY(!game.platform.jobs.empty());
    for (const FakePlatform::Job& job : game.platform.jobs) {
      QCOMPARE(job.slot, WorkerFor(job.work.purpose));
    }
  }

  // Only the slot's newest work is answered; the older answer, arriving late, changes nothing.
  void newerWorkCancelsOlder() {
    DrivenGame game({3, 3, 3});
    game.driver.Apply(cmd::RandomGame{1});
    game.driver.Apply(cmd::RandomGame{2});
    const FakePlatform::Job older = game.platform.Take(SolverPurpose::Random);
    const FakePlatform::Job newer = game.platform.Take(SolverPurpose::Random);
    const SolverAnswer newerAnswer = CarryOut(newer.work, CancelToken{});
    game.driver.TakeAnswer(newer.ticket, newerAnswer);
    QCOMPARE(game.Board().Board(), newerAnswer.board);
    game.Answer(older);
    QCOMPARE(game.Board().Board(), newerAnswer.board);
  }

  void aDroppedJobAnswersAsAFailure() {
    DrivenGame game({3, 3, 3});
    const FakePlatform::Job par = game.platform.Take(SolverPurpose::Par);
    game.driver.WorkFailed(par.ticket, "the worker died");
    QCOMPARE(game.CardLinesStartingWith("Par"), QStringList{"Par unavailable: the worker died"});
    // Answered once: the ticket is spent.
    game.Answer(par);
    QCOMPARE(game.CardLinesStartingWith("Par"), QStringList{"Par unavailable: the worker died"});
  }

  void theClipboardIsReadOnRequestAndItsTextPlayedLater() {
    DrivenGame game({3, 3, 3});
    game.Key(Input::V, kCtrl);
    QCOMPARE(game.platform.clipboardReads, 1);
    QCOMPARE(game.Board().LitCount(), std::int64_t{27});
    std::vector<std::uint8_t> board(27, 0);
    board[13] = 1;
    game.driver.Paste(EncodeBoardCode({3, 3, 3}, board));
    QCOMPARE(game.Board().Board(), board);
    // While the controls show, the paste key only hides them.
    game.Key(Input::Question);
    game.Key(Input::V, kCtrl);
    QCOMPARE(game.platform.clipboardReads, 1);
    QVERIFY(!game.driver.Core().View().controls);
  }

  // A lone modifier is no key press: Shift held to type `?` keeps the controls; any other key,
  // one of the table's or not, hides them, and only the table's are taken from the front end.
  void keysThatAreNotTheGamesHideTheControlsButAModifierAlone() {
    DrivenGame game({3, 3, 3});
    game.Key(Input::Question);
    QVERIFY(game.driver.Core().View().controls);
    QVERIFY(!game.driver.Key(KeyPress{std::nullopt, kShift, true}));
    QVERIFY(game.driver.Core().View().controls);
    QVERIFY(!game.driver.Key(KeyPress{std::nullopt, kNoModifier, false}));
    QVERIFY(!game.driver.Core().View().controls);
  }

  // The win message takes the input; a finger lifting still ends its touch.
  void noInputReachesTheGameWhileTheWinMessageShows() {
    DrivenGame game({1, 1, 1});
    game.Key(Input::Right);
    game.Key(Input::Space);
    QCOMPARE(game.platform.winMessages, std::vector<bool>{true});
    QVERIFY(game.driver.WinMessageShown());
    game.Key(Input::U);
    QVERIFY(!game.driver.PointerDown(1, 1, kLeftButton));
    QVERIFY(!game.driver.Touch(TouchPhase::Down, 1, 1, 1));
    QVERIFY(game.driver.Touch(TouchPhase::Up, 1, 1, 1));
    QCOMPARE(game.Board().LitCount(), std::int64_t{0});
    game.driver.CloseWinMessage();
    game.Key(Input::U);
    QCOMPARE(game.Board().LitCount(), std::int64_t{1});
  }

  void thePageRightDragTurnsTheBoxOnlyAlone() {
    DrivenGame game({3, 3, 3});
    QVERIFY(game.driver.PointerMove(10, 10, kRightButton, kNoModifier));
    QVERIFY(!game.driver.PointerMove(10, 10, kRightButton, kShift));
    QVERIFY(!game.driver.PointerMove(10, 10, kRightButton | kLeftButton, kNoModifier));
  }

  // A throw anywhere a command is carried out or followed: the board and the history stay, and
  // the card says why in one line. `throws` counts the drawings that fail in a row: the command's,
  // the rollback's, then the failure's own, after which the next frame draws everything.
  void everyFailureLeavesTheGameAsItWasWithOneLine_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("throws");
    QTest::addColumn<QString>("line");
    QTest::newRow("in the core's Apply") << "apply" << 0 << "Not done: not enough memory";
    QTest::newRow("in following") << "follow" << 1 << "Not done: the view broke";
    QTest::newRow("in the rollback's drawing") << "follow" << 2 << "Not done: the view broke";
    QTest::newRow("in the failure's own drawing") << "follow" << 3 << "Not done: the view broke";
    QTest::newRow("in a frame") << "frame" << 0 << "Not done: the view broke";
    QTest::newRow("in a worker") << "worker" << 0 << "Par unavailable: the solver threw";
  }
  void everyFailureLeavesTheGameAsItWasWithOneLine() {
    QFETCH(QString, where);
    QFETCH(int, throws);
    QFETCH(QString, line);
    DrivenGame game({3, 3, 3});
    game.Key(Input::Right);
    game.Key(Input::Space);
    game.Key(Input::Right);
    game.Key(Input::Space);
    const std::vector<std::uint8_t> board = game.Board().Board();

    if (where == "apply") {
      game.driver.Core().SetFaultForTests([](const Command&) { throw std::bad_alloc(); });
      game.Key(Input::Space);
      game.driver.Core().SetFaultForTests({});
    } else if (where == "follow") {
      testsupport::FailingPlatform failing(game.platform);
      failing.drawsToFail = throws;
      game.driver.UsePlatform(failing);
      game.Key(Input::Space);
      QCOMPARE(failing.drawsToFail, 0);
      game.driver.UsePlatform(game.platform);
    } else if (where == "frame") {
      testsupport::FailingPlatform failing(game.platform);
      failing.framesToFail = 1;
      game.driver.UsePlatform(failing);
      game.driver.Frame(0.02);
      game.driver.UsePlatform(game.platform);
    } else {
      game.driver.WorkFailed(game.platform.Take(SolverPurpose::Par).ticket, "the solver threw");
    }
    game.driver.Frame(0.02);

    QCOMPARE(game.Board().Board(), board);
    QCOMPARE(game.driver.Core().Session().MoveCount(), std::int64_t{2});
    QVERIFY(!game.driver.Core().Session().CanRedo());
    if (where != "worker") QVERIFY(game.driver.Core().View().card);
    const QString prefix = line.section(':', 0, 0);
    QCOMPARE(game.CardLinesStartingWith(prefix), QStringList{line});
    QVERIFY(game.LatticeFitsBoard());
    game.Key(Input::U);
    game.Key(Input::U);
    QCOMPARE(game.Board().LitCount(), std::int64_t{27});
  }

  // A large box set up in slices while the old game goes on; given up, the old game stays.
  void aSetUpGivenUpLeavesTheOldGamePlaying() {
    DrivenGame game({3, 3, 3});
    QVERIFY(game.driver.Start({4, 4, 4}, kPlenty, GameSetup::Pace{8, 8}));
    QVERIFY(!game.driver.SetUpStep());
    game.Key(Input::Right);
    game.Key(Input::Space);
    QCOMPARE(game.driver.Core().Session().MoveCount(), std::int64_t{1});
    game.driver.CancelSetUp();
    QCOMPARE(game.Board().Size(), (GridSize{3, 3, 3}));
    QVERIFY(game.LatticeFitsBoard());
    // Finished, it takes the old game's place.
    QVERIFY(game.driver.Start({4, 4, 4}, kPlenty, GameSetup::Pace{8, 64}));
    while (!game.driver.SetUpStep()) {
    }
    QCOMPARE(game.Board().Size(), (GridSize{4, 4, 4}));
    QVERIFY(game.LatticeFitsBoard());
  }

  void aRefusedBoxChangesNothing() {
    DrivenGame game({3, 3, 3});
    QVERIFY_THROWS_EXCEPTION(
        GridSizeError, game.driver.Start({1000, 1000, 1000}, StorageBudget{1, 1 << 20}, kAtOnce));
    QCOMPARE(game.Board().Size(), (GridSize{3, 3, 3}));
    game.Key(Input::Right);
    game.Key(Input::Space);
    QCOMPARE(game.driver.Core().Session().MoveCount(), std::int64_t{1});
  }
};

QTEST_MAIN(GameDriverTest)
#include "test_gamedriver.moc"
