// A large box's new game set up a slice at a time: the same game, down to each cube, as the one a
// small box gets at once, climbing by the slice, and leaving the game it would replace untouched
// until it is finished, so that giving it up changes nothing.
#include <QtTest>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/gamebudget.h"
#include "core/gamecore.h"
#include "scene/gamescene.h"
#include "scene/gamesetup.h"
#include "view/statuscard.h"

using namespace cubeflip;

Q_DECLARE_METATYPE(cubeflip::GridSize)

namespace {

StorageBudget Budget() {
  return GameStorageBudget(std::uint64_t{1} << 30);
}

// A new game as a front end sets a small box up: the core's box, the scene, then the new game.
void SetUpAtOnce(GameCore& core, GameScene& scene, GridSize size) {
  core.SetGridSize(size, Budget());
  scene.Build(size);
  scene.FollowCamera(core);
  scene.Follow(core.Apply(cmd::NewGame{}), core);
}

// Each cube as the lattice keeps it: shape, mark, material slot, and whether it fades.
std::vector<std::array<int, 4>> Cubes(const TGLCubeLattice& lattice) {
  std::vector<std::array<int, 4>> cubes;
  ForEachCell(lattice.Size(), [&](CellIndex cell) {
    cubes.push_back({static_cast<int>(lattice.CubeShape(cell)), lattice.CubeMark(cell),
                     lattice.CubeMaterialSlot(cell), lattice.CubeFades(cell) ? 1 : 0});
  });
  return cubes;
}

}  // namespace

class GameSetupTest : public QObject {
  Q_OBJECT

 private slots:
  void slicedSetUpIsTheGameSetUpAtOnce_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<qint64>("cellsPerSlice");
    QTest::newRow("one cell") << GridSize{1, 1, 1} << qint64{1};
    QTest::newRow("a cell a slice") << GridSize{2, 3, 4} << qint64{1};
    QTest::newRow("slices across the fills") << GridSize{5, 5, 5} << qint64{7};
    QTest::newRow("all in one slice") << GridSize{3, 4, 5} << qint64{1000};
    QTest::newRow("long box") << GridSize{1, 1, 50} << qint64{16};
  }
  void slicedSetUpIsTheGameSetUpAtOnce() {
    QFETCH(GridSize, size);
    QFETCH(qint64, cellsPerSlice);
    GameCore atOnce;
    GameScene atOnceScene;
    SetUpAtOnce(atOnce, atOnceScene, size);

    GameCore sliced;
    GameScene slicedScene;
    GameSetup setUp(size, Budget(), slicedScene,
                    {.slicedFromCells = 1, .cellsPerSlice = cellsPerSlice});
    QCOMPARE(setUp.Progress(), 0.0);
    std::vector<double> progress;
    while (!setUp.Step()) progress.push_back(setUp.Progress());
    QCOMPARE(setUp.Progress(), 1.0);
    // Three fills of a byte or two a cell, every slice but the last one full.
    const double slices =
        std::ceil(3.0 * static_cast<double>(size.CellCount()) / static_cast<double>(cellsPerSlice));
    QCOMPARE(static_cast<double>(progress.size() + 1), slices);
    for (std::size_t at = 1; at < progress.size(); ++at) QVERIFY(progress[at] > progress[at - 1]);
    const Changes changes = setUp.Finish(sliced);
    QVERIFY(changes.card);

    QCOMPARE(sliced.Board().Size(), size);
    QCOMPARE(sliced.Board().Board(), atOnce.Board().Board());
    QCOMPARE(sliced.Board().LitCount(), size.CellCount());
    QCOMPARE(sliced.Session().StartBoard(), atOnce.Session().StartBoard());
    QCOMPARE(StatusLines(sliced.Status()), StatusLines(atOnce.Status()));
    QCOMPARE(slicedScene.Cubes()->Size(), size);
    QVERIFY(Cubes(*slicedScene.Cubes()) == Cubes(*atOnceScene.Cubes()));
    QCOMPARE(slicedScene.Cubes()->Spacing(), atOnceScene.Cubes()->Spacing());
    QCOMPARE(slicedScene.target.Position(), atOnceScene.target.Position());
    QCOMPARE(slicedScene.camera.Position(), atOnceScene.camera.Position());
    // And it plays as one: a press at a corner puts out four lamps.
    sliced.Apply(cmd::Press{CellIndex{0, 0, 0}});
    atOnce.Apply(cmd::Press{CellIndex{0, 0, 0}});
    QCOMPARE(sliced.Board().Board(), atOnce.Board().Board());
    QCOMPARE(sliced.Session().MoveCount(), 1);
  }

  // The web page sets a new box up beside the game being played, in the same scene.
  void aSetUpGivenUpLeavesTheGameAndItsCubesAsTheyWere() {
    GameCore core;
    GameScene scene;
    SetUpAtOnce(core, scene, {3, 3, 3});
    scene.Follow(core.Apply(cmd::Press{CellIndex{1, 1, 1}}), core);
    const std::vector<std::uint8_t> board = core.Board().Board();
    const auto cubes = Cubes(*scene.Cubes());
    const std::uint64_t version = scene.Cubes()->ContentVersion();
    {
      GameSetup setUp({6, 7, 8}, Budget(), scene, {.slicedFromCells = 1, .cellsPerSlice = 100});
      for (int slice = 0; slice < 5; ++slice) QVERIFY(!setUp.Step());
    }
    QCOMPARE(core.Board().Board(), board);
    QCOMPARE(core.Session().MoveCount(), 1);
    QCOMPARE(scene.Cubes()->Size(), (GridSize{3, 3, 3}));
    QCOMPARE(scene.Cubes()->ContentVersion(), version);
    QVERIFY(Cubes(*scene.Cubes()) == cubes);
  }

  // Checked before any memory is asked for: the player hears the box's refusal at once, not a
  // failure to reserve it.
  void aBoxThatCannotBeHadIsRefusedBeforeAnythingIsMade() {
    GameScene scene;
    try {
      GameSetup setUp({16384, 16384, 2147483647}, Budget(), scene, {});
      QFAIL("the box was taken");
    } catch (const GridSizeError& error) {
      QCOMPARE(std::string(error.what()), std::string(kOutOfMemory));
    }
    QCOMPARE(scene.Cubes(), nullptr);
  }
};

QTEST_GUILESS_MAIN(GameSetupTest)
#include "test_gamesetup.moc"
