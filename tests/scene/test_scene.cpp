// The 3D layer without drawing: cube names, lookups, the camera's lens and orbit, the cubes a frame
// draws, and picking.
#include <QtTest>
#include <cmath>
#include <numbers>
#include <optional>

#include "scene/camera.h"
#include "scene/cubelattice.h"
#include "scene/drawlist.h"
#include "scene/dummycube.h"
#include "scene/picking.h"
#include "scene/scene.h"
#include "support/cubenamed.h"
#include "support/gamelikescene.h"
#include "support/viewgeometry.h"

using namespace cubeflip;
using testsupport::GameLikeScene;
using testsupport::kViewHeight;
using testsupport::kViewWidth;

Q_DECLARE_METATYPE(std::optional<CellIndex>)
Q_DECLARE_METATYPE(TCubeShape)

namespace {

double Degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

}  // namespace

class SceneTest : public QObject {
  Q_OBJECT

 private slots:
  void cubeNamesReadBackToTheirIndices_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<CellIndex>>("index");
    const std::optional<CellIndex> none;
    QTest::newRow("large numbers") << "Cube12_3_100" << std::optional(CellIndex{12, 3, 100});
    QTest::newRow("zero") << "Cube0_0_0" << std::optional(CellIndex{0, 0, 0});
    QTest::newRow("any letter case") << "cUBE1_0_2" << std::optional(CellIndex{1, 0, 2});
    QTest::newRow("leading zero is another name") << "Cube01_0_0" << none;
    QTest::newRow("two numbers") << "Cube1_2" << none;
    QTest::newRow("empty number") << "Cube1__2" << none;
    QTest::newRow("trailing separator") << "Cube1_2_3_" << none;
    QTest::newRow("negative") << "Cube-1_0_0" << none;
    QTest::newRow("sign") << "Cube+1_0_0" << none;
    QTest::newRow("space") << "Cube 1_2_3" << none;
    QTest::newRow("other prefix") << "Cub1_2_3" << none;
    QTest::newRow("beyond 32 bits") << "Cube4294967296_0_0" << none;
  }
  void cubeNamesReadBackToTheirIndices() {
    QFETCH(QString, name);
    QFETCH(std::optional<CellIndex>, index);
    QCOMPARE(TGLCubeLattice::IndexFromName(name.toStdString()), index);
    if (index)
      QVERIFY(SameNameIgnoringAsciiCase(TGLCubeLattice::NameOf(*index), name.toStdString()));
  }

  void sceneFindsCubesByNameOnlyInsideTheBox() {
    GameLikeScene game({3, 4, 5});
    const auto cube = testsupport::FindCubeNamed(game.scene.Objects(), "cube2_3_4");
    QVERIFY(cube);
    QCOMPARE(cube->Name(), std::string("Cube2_3_4"));
    QCOMPARE(cube->Position(), glm::vec3(20, 30, 40));
    QCOMPARE(cube->CubeWidth(), 5.0f);
    QVERIFY(!testsupport::FindCubeNamed(game.scene.Objects(), "Cube3_0_0"));
    QVERIFY(!game.cubes.CubeAt({-1, 0, 0}));
    QVERIFY(!game.cubes.CubeAt({0, 4, 0}));
    QCOMPARE(game.scene.Objects().FindChild("GLCAMERA"), &game.camera);
  }

  // 632 x 446 pixels: near 0.598, far 200.598, 79.80 degrees across and 61.08 degrees high.
  void lensGivesTheGameItsFieldOfView() {
    GameLikeScene game({3, 3, 3});
    const glm::mat4 projection = game.camera.ProjectionMatrix(kViewWidth, kViewHeight);
    const double nearPlane = game.camera.NearPlane(kViewWidth, kViewHeight);
    QCOMPARE(qRound(nearPlane * 1000), 598);
    // For a frustum, m[2][2] = -(f + n) / (f - n), which gives f back from n.
    const double a = projection[2][2];
    const double farPlane = nearPlane * (a - 1) / (a + 1);
    QCOMPARE(qRound(farPlane * 1000), 200598);
    QCOMPARE(qRound(Degrees(2 * std::atan(1 / projection[0][0])) * 100), 7980);
    QCOMPARE(qRound(Degrees(2 * std::atan(1 / projection[1][1])) * 100), 6108);
  }

  void orbitSwingsTheCameraAroundItsTarget_data() {
    QTest::addColumn<double>("pitch");
    QTest::addColumn<double>("turn");
    QTest::addColumn<glm::vec3>("offset");
    QTest::newRow("ten pixels left") << 0.0 << 10.0 << glm::vec3(98.481f, 5.0f, -17.365f);
    QTest::newRow("ten pixels right") << 0.0 << -10.0 << glm::vec3(98.481f, 5.0f, 17.365f);
    QTest::newRow("half turn") << 0.0 << 180.0 << glm::vec3(-100.0f, 5.0f, 0.0f);
  }
  void orbitSwingsTheCameraAroundItsTarget() {
    QFETCH(double, pitch);
    QFETCH(double, turn);
    QFETCH(glm::vec3, offset);
    GameLikeScene game({3, 3, 3});
    game.camera.MoveAroundTarget(pitch, turn);
    const glm::vec3 moved = game.camera.Position();
    QVERIFY2(glm::length(moved - offset) < 0.002f,
             qPrintable(QString("%1 %2 %3").arg(moved.x).arg(moved.y).arg(moved.z)));
  }

  // Dragging far up or down stops 0.025 radians short of the poles; the radius never changes and
  // turning still works there.
  void orbitStopsShortOfThePolesAndKeepsItsDistance_data() {
    QTest::addColumn<double>("pitch");
    QTest::addColumn<double>("polar");
    QTest::newRow("over the top") << -1000.0 << 0.025;
    QTest::newRow("under the bottom") << 1000.0 << std::numbers::pi - 0.025;
  }
  void orbitStopsShortOfThePolesAndKeepsItsDistance() {
    QFETCH(double, pitch);
    QFETCH(double, polar);
    GameLikeScene game({3, 3, 3});
    const float distance = glm::length(game.camera.Position());
    for (int step = 0; step < 10; ++step) game.camera.MoveAroundTarget(pitch / 10, 0);
    const glm::vec3 offset = game.camera.Position();
    QVERIFY(std::fabs(std::acos(glm::normalize(offset).y) - polar) < 1e-4);
    const glm::vec3 beforeTurn = offset;
    game.camera.MoveAroundTarget(0, 90);
    QVERIFY(glm::length(game.camera.Position() - beforeTurn) > 1.0f);
    QVERIFY(std::fabs(glm::length(game.camera.Position()) - distance) < 1e-3f);
  }

  void cameraWithoutTargetStaysPut() {
    TGLScene scene;
    TGLCamera& camera = scene.Objects().AddNewChild<TGLCamera>();
    camera.SetPosition({1, 2, 3});
    camera.MoveAroundTarget(30, 30);
    QCOMPARE(camera.Position(), glm::vec3(1, 2, 3));
  }

  // A row of 30 cubes along x: the camera stands at x = 250 looking towards -x, so cubes at
  // x >= 250 are behind it and those nearer than x = 50 lie beyond the far plane.
  void frameDrawsOnlyCubesBetweenTheEyeAndTheFarPlane() {
    GameLikeScene game({30, 1, 1});
    const glm::mat4 viewProjection =
        game.camera.ProjectionMatrix(kViewWidth, kViewHeight) * game.camera.ViewMatrix();
    CubeDrawList list;
    CollectCubesToDraw(game.cubes, viewProjection, game.camera.AbsolutePosition(), list);
    QList<int> drawn;
    for (const CubeInstance& cube : list.blended) drawn.append(qRound(cube.centre.x / 10));
    std::sort(drawn.begin(), drawn.end());
    QList<int> expected;
    for (int i = 5; i <= 24; ++i) expected.append(i);
    QCOMPARE(drawn, expected);
    QVERIFY(list.opaque.empty());
  }

  void frameDrawsBlendedCubesFarthestFirstAndSkipsHiddenOnes() {
    GameLikeScene game({4, 5, 6});
    game.cubes.SetCubeVisible({3, 4, 5}, false);
    const glm::vec3 eye = game.camera.AbsolutePosition();
    const glm::mat4 viewProjection =
        game.camera.ProjectionMatrix(kViewWidth, kViewHeight) * game.camera.ViewMatrix();
    CubeDrawList list;
    CollectCubesToDraw(game.cubes, viewProjection, eye, list);
    QCOMPARE(list.blended.size(), std::size_t{4 * 5 * 6 - 1});
    for (std::size_t n = 1; n < list.blended.size(); ++n) {
      QVERIFY(glm::distance(list.blended[n - 1].centre, eye) >=
              glm::distance(list.blended[n].centre, eye));
    }
    for (const CubeInstance& cube : list.blended) QVERIFY(cube.centre != glm::vec3(30, 40, 50));
  }

  void pickFindsTheNearestShownCubeUnderThePointer() {
    GameLikeScene game({3, 3, 3});
    const QPoint overMiddle = game.PixelOf(testsupport::FrontFaceCentre(2, 1, 1));
    QCOMPARE(game.PickAt(overMiddle), std::optional(CellIndex{2, 1, 1}));
    game.cubes.SetCubeVisible({2, 1, 1}, false);
    QCOMPARE(game.PickAt(overMiddle), std::optional(CellIndex{1, 1, 1}));
    game.cubes.SetCubeVisible({1, 1, 1}, false);
    game.cubes.SetCubeVisible({0, 1, 1}, false);
    QCOMPARE(game.PickAt(overMiddle), std::nullopt);
    QCOMPARE(game.PickAt({5, 5}), std::nullopt);
    QVERIFY(
        !PickCube(game.scene, nullptr, kViewWidth, kViewHeight, overMiddle.x(), overMiddle.y()));
  }

  // Over the middle of the front face of (2, 1, 1), in front of (1, 1, 1) which is Solid or Wire:
  // Wire cubes and pickable marks are hit as whole boxes, a hidden cube with any other mark is
  // passed through, and the nearest wins whatever the shapes.
  void pickHitsWiresAndPickableMarks_data() {
    QTest::addColumn<TCubeShape>("frontShape");
    QTest::addColumn<int>("frontMark");  // 0 none, 1 pickable, 2 not pickable
    QTest::addColumn<TCubeShape>("behindShape");
    QTest::addColumn<CellIndex>("picked");
    const CellIndex front{2, 1, 1};
    const CellIndex behind{1, 1, 1};
    const auto hidden = TCubeShape::Hidden;
    const auto solid = TCubeShape::Solid;
    const auto wire = TCubeShape::Wire;
    QTest::newRow("wire") << wire << 0 << solid << front;
    QTest::newRow("wire in front of a wire") << wire << 0 << wire << front;
    QTest::newRow("solid in front of a wire") << solid << 0 << wire << front;
    QTest::newRow("hidden before a wire") << hidden << 0 << wire << behind;
    QTest::newRow("hidden with a pickable mark") << hidden << 1 << solid << front;
    QTest::newRow("hidden with a mark not pickable") << hidden << 2 << solid << behind;
  }
  void pickHitsWiresAndPickableMarks() {
    QFETCH(TCubeShape, frontShape);
    QFETCH(int, frontMark);
    QFETCH(TCubeShape, behindShape);
    QFETCH(CellIndex, picked);
    GameLikeScene game({3, 3, 3});
    game.cubes.SetMarkStyle(1, {{TGLMarkStroke{}}, true});
    game.cubes.SetMarkStyle(2, {{TGLMarkStroke{}}, false});
    game.cubes.SetCubeShape({2, 1, 1}, frontShape);
    game.cubes.SetCubeMark({2, 1, 1}, static_cast<std::uint8_t>(frontMark));
    game.cubes.SetCubeShape({1, 1, 1}, behindShape);
    QCOMPARE(game.PickAt(game.PixelOf(testsupport::FrontFaceCentre(2, 1, 1))),
             std::optional(picked));
  }

  // Shape and mark share a byte: setting one leaves the other, and visibility means Solid.
  void shapeAndMarkAreKeptApart() {
    GameLikeScene game({2, 2, 2});
    QCOMPARE(TGLCubeLattice::kBytesPerCube, std::size_t{2});
    const CellIndex cell{1, 0, 1};
    game.cubes.SetCubeMark(cell, TGLCubeLattice::kMaxMarkStyles);
    game.cubes.SetCubeShape(cell, TCubeShape::Wire);
    QCOMPARE(game.cubes.CubeMark(cell), TGLCubeLattice::kMaxMarkStyles);
    QCOMPARE(game.cubes.CubeShape(cell), TCubeShape::Wire);
    QVERIFY(!game.cubes.CubeVisible(cell));
    game.cubes.SetCubeVisible(cell, true);
    QCOMPARE(game.cubes.CubeShape(cell), TCubeShape::Solid);
    QCOMPARE(game.cubes.CubeMark(cell), TGLCubeLattice::kMaxMarkStyles);
    game.cubes.SetCubeMark(cell, 0);
    QCOMPARE(game.cubes.CubeShape(cell), TCubeShape::Solid);
    QCOMPARE(game.cubes.CubeMaterialSlot(cell), std::uint8_t{1});
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, game.cubes.SetMarkStyle(0, {}));
  }

  // Wire cubes and marks come from the same bounded walk as the cubes: a mark on a hidden cube is
  // drawn only as a mark, marks come grouped by style, and cubes out of view bring nothing.
  void frameGathersWiresAndMarksInView() {
    GameLikeScene game({30, 1, 1});
    game.cubes.SetMarkStyle(1, {{TGLMarkStroke{}}, false});
    game.cubes.SetMarkStyle(2, {{TGLMarkStroke{}}, false});
    game.cubes.SetCubeShape({10, 0, 0}, TCubeShape::Wire);
    game.cubes.SetCubeShape({11, 0, 0}, TCubeShape::Hidden);
    game.cubes.SetCubeMark({11, 0, 0}, 2);
    game.cubes.SetCubeMark({12, 0, 0}, 1);
    game.cubes.SetCubeMark({13, 0, 0}, 2);
    game.cubes.SetCubeMark({2, 0, 0}, 1);  // beyond the far plane
    game.cubes.SetCubeShape({3, 0, 0}, TCubeShape::Wire);
    const glm::mat4 viewProjection =
        game.camera.ProjectionMatrix(kViewWidth, kViewHeight) * game.camera.ViewMatrix();
    CubeDrawList list;
    CollectCubesToDraw(game.cubes, viewProjection, game.camera.AbsolutePosition(), list);
    QCOMPARE(list.wires.size(), std::size_t{1});
    QCOMPARE(list.wires.front().centre, glm::vec3(100, 0, 0));
    QCOMPARE(list.blended.size(), std::size_t{20 - 2});
    QList<std::pair<int, int>> marks;  // (slot, i)
    for (const CubeInstance& mark : list.marks)
      marks.append({static_cast<int>(mark.slot), qRound(mark.centre.x / 10)});
    const QList<std::pair<int, int>> expected{{1, 12}, {2, 11}, {2, 13}};
    QCOMPARE(marks, expected);
  }

  // A fading cube is drawn among the blended cubes, in its place by distance, its slot carrying
  // its opacity, whatever its shape (a cube fading out is already hidden); its shape and material
  // stay for picks and the fade's end.
  void aFadingCubeIsDrawnAmongTheBlendedAtItsOpacity() {
    GameLikeScene game({3, 1, 1});
    const CellIndex cell{1, 0, 0};
    const auto gathered = [&] {
      CubeDrawList list;
      CollectCubesToDraw(
          game.cubes,
          game.camera.ProjectionMatrix(kViewWidth, kViewHeight) * game.camera.ViewMatrix(),
          game.camera.AbsolutePosition(), list);
      return list;
    };
    const std::uint8_t slot = game.cubes.CubeMaterialSlot(cell);
    game.cubes.SetCubeShape(cell, TCubeShape::Hidden);
    QCOMPARE(gathered().blended.size(), std::size_t{2});
    game.cubes.SetCubeFade(cell, 2, 0.4f);
    const CubeDrawList list = gathered();
    QCOMPARE(list.blended.size(), std::size_t{3});
    QCOMPARE(list.fading.size(), std::size_t{1});
    QCOMPARE(list.fading.front().cell, cell);
    const CubeInstance& fading = list.blended[list.fading.front().blendedIndex];
    QCOMPARE(fading.centre, game.cubes.CubeCentre(cell));
    QCOMPARE(fading.slot, FadedSlot(2, 0.4f));
    QCOMPARE(list.blended[1].centre, fading.centre);  // the middle one of three in a row
    QCOMPARE(game.cubes.CubeMaterialSlot(cell), slot);
    QVERIFY(!game.cubes.CubePickable(cell));
    game.cubes.EndCubeFade(cell);
    QVERIFY(game.cubes.FadingCubes().empty());
    QCOMPARE(gathered().blended.size(), std::size_t{2});
    QVERIFY(gathered().fading.empty());
  }

  // A frame keeps the last frame's cubes while nothing they depend on has changed, and gathers them
  // again after any change: a stale list would draw the old picture.
  void drawCacheGathersAgainAfterEveryChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("gathered");
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("shape") << "shape" << true;
    QTest::newRow("mark") << "mark" << true;
    QTest::newRow("material") << "material" << true;
    QTest::newRow("spacing") << "spacing" << true;
    QTest::newRow("cube size") << "cube size" << true;
    QTest::newRow("lattice moved") << "lattice moved" << true;
    QTest::newRow("camera orbits") << "camera orbits" << true;
    QTest::newRow("zoom") << "zoom" << true;
    // A fade's opacity is drawn apart from the still cubes: only its start and end gather them.
    QTest::newRow("a fade begins") << "fade begins" << true;
    QTest::newRow("a fade's opacity") << "fade opacity" << false;
    QTest::newRow("a fade ends") << "fade ends" << true;
  }
  void drawCacheGathersAgainAfterEveryChange() {
    QFETCH(QString, change);
    QFETCH(bool, gathered);
    GameLikeScene game({4, 4, 4});
    game.cubes.SetMarkStyle(1, {{TGLMarkStroke{}}, false});
    const auto view = [&] {
      return game.camera.ProjectionMatrix(kViewWidth, kViewHeight) * game.camera.ViewMatrix();
    };
    const CellIndex corner{3, 3, 3};
    if (change == "fade opacity" || change == "fade ends") game.cubes.SetCubeFade(corner, 1, 0.2f);
    CubeDrawCache cache;
    QVERIFY(cache.Update(game.cubes, view(), game.camera.AbsolutePosition()));
    if (change == "shape") game.cubes.SetCubeShape(corner, TCubeShape::Wire);
    if (change == "mark") game.cubes.SetCubeMark(corner, 1);
    if (change == "material") game.built.Paint(corner, CellTint::Highlight);
    if (change == "spacing") game.cubes.SetSpacing(20);
    if (change == "cube size") game.cubes.SetCubeSize({4, 4, 4});
    if (change == "lattice moved") game.cubes.SetPosition({1, 0, 0});
    if (change == "camera orbits") game.camera.MoveAroundTarget(0, 10);
    if (change == "zoom") game.camera.SetFocalLength(80);
    if (change == "fade begins" || change == "fade opacity")
      game.cubes.SetCubeFade(corner, 1, 0.6f);
    if (change == "fade ends") game.cubes.EndCubeFade(corner);
    QCOMPARE(cache.Update(game.cubes, view(), game.camera.AbsolutePosition()), gathered);

    CubeDrawList fresh;
    CollectCubesToDraw(game.cubes, view(), game.camera.AbsolutePosition(), fresh);
    // A fade's opacity, the fraction of its slot, is the renderer's to write at every frame.
    const auto same = [](const std::vector<CubeInstance>& a, const std::vector<CubeInstance>& b) {
      return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.centre == y.centre && std::floor(x.slot) == std::floor(y.slot);
      });
    };
    const CubeDrawList& kept = cache.List();
    QVERIFY(same(kept.opaque, fresh.opaque));
    QVERIFY(same(kept.blended, fresh.blended));
    QVERIFY(same(kept.wires, fresh.wires));
    QVERIFY(same(kept.marks, fresh.marks));
    QCOMPARE(kept.fading.size(), fresh.fading.size());
    for (std::size_t n = 0; n < kept.fading.size(); ++n) {
      QCOMPARE(kept.fading[n].blendedIndex, fresh.fading[n].blendedIndex);
      QCOMPARE(kept.fading[n].cell, fresh.fading[n].cell);
    }
  }

  void spacingMovesCubesAndPicksButKeepsTheirState() {
    GameLikeScene game({3, 3, 3});
    game.cubes.SetCubeShape({2, 1, 1}, TCubeShape::Hidden);
    game.cubes.SetCubeMark({1, 1, 1}, 3);
    game.cubes.SetSpacing(20);
    game.target.SetPosition({30, 30, 30});
    QCOMPARE(game.cubes.CubeCentre({2, 1, 1}), glm::vec3(40, 20, 20));
    QCOMPARE(game.cubes.CubeShape({2, 1, 1}), TCubeShape::Hidden);
    QCOMPARE(game.cubes.CubeMark({1, 1, 1}), std::uint8_t{3});
    QCOMPARE(game.PickAt(game.PixelOf(testsupport::FrontFaceCentre(2, 2, 0, 20))),
             std::optional(CellIndex{2, 2, 0}));
    QCOMPARE(game.PickAt(game.PixelOf(testsupport::FrontFaceCentre(2, 1, 0, 20))),
             std::optional(CellIndex{2, 1, 0}));
    QVERIFY(game.PickAt(game.PixelOf(testsupport::FrontFaceCentre(2, 1, 1, 20))) !=
            std::optional(CellIndex{2, 1, 1}));
  }

  // The pick square is 2 x 2 pixels: a pointer one pixel beside a cube's edge still hits it, two
  // pixels beside misses.
  void pickSquareReachesOnePixelBeyondTheCursor() {
    GameLikeScene game({1, 1, 1});
    const QPoint top = game.PixelOf({2.5f, 2.5f, 0.0f});  // top edge of the front face
    QCOMPARE(game.PickAt(top + QPoint(0, -1)), std::optional(CellIndex{0, 0, 0}));
    QCOMPARE(game.PickAt(top + QPoint(0, -3)), std::nullopt);
  }

  // With a very short lens one pixel spans more than the gap between cubes, so a cube can be hit
  // though the ray through the pointer passes beside it, even outside the lattice.
  void widePickSquareHitsCubesBesideTheRay() {
    GameLikeScene game({1, 1, 1});
    game.camera.SetFocalLength(
        2);  // 15.1 pixels per unit at unit depth: 2 pixels ~ 13 units at 100
    const glm::vec3 eye = game.camera.AbsolutePosition();
    const glm::vec3 target = game.target.AbsolutePosition();
    const glm::vec3 forward = glm::normalize(target - eye);
    const glm::vec3 up =
        glm::cross(glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0))), forward);
    // The pointer over a point `height` units above the cube's centre, at the front face's depth.
    const auto pointerAbove = [&](float height) {
      const glm::vec3 point{2.5f, height, 0.0f};
      const double depth = glm::dot(point - eye, forward);
      const double pixelsPerUnit = 2.0 * 2.0 * 96.0 / 25.4 / depth;
      const double above = glm::dot(point - target, up);
      return QPoint(kViewWidth / 2, kViewHeight / 2 - static_cast<int>(above * pixelsPerUnit));
    };
    QCOMPARE(game.PickAt(pointerAbove(8.0f)), std::optional(CellIndex{0, 0, 0}));  // 5.5 off
    QCOMPARE(game.PickAt(pointerAbove(12.0f)), std::nullopt);                      // 9.5 off
  }
};

QTEST_APPLESS_MAIN(SceneTest)
#include "test_scene.moc"
