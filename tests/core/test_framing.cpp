// The framing view (F), measured on the game's own scene: the box's corners as the scene's camera
// projects them fall inside the view less the layer map, fill most of it and lie between the near
// and far planes, with the camera outside the box, for long boxes and small, in views of a
// window, a phone either way up and a large screen; a framed view stays framed as the view, the
// map and the spread change, until the player turns or zooms; Home gives back the start view of
// the game's mode, and the default game's start view is what it always was.
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "core/commandtable.h"
#include "core/gamecore.h"
#include "scene/gamescene.h"
#include "support/core.h"

using namespace cubeflip;
using testsupport::CoreGame;

Q_DECLARE_METATYPE(GridSize)

namespace {

// The box's corners as the scene's camera shows them, in logical pixels.
struct Shown {
  double left = 1e300;
  double top = 1e300;
  double right = -1e300;
  double bottom = -1e300;
  bool betweenPlanes = true;  // every corner after the near plane and before the far plane
  bool eyeOutside = true;
};

Shown BoxAsShown(const GameCore& core, double width, double height) {
  GameScene scene;
  scene.ShowBox(core);
  const glm::mat4 toClip =
      scene.camera.ProjectionMatrix(static_cast<int>(width), static_cast<int>(height)) *
      scene.camera.ViewMatrix();
  const GridSize size = core.Board().Size();
  const float spacing = core.View().spacing;
  const float half = GameScene::kCubeEdge / 2.0f;
  const glm::vec3 least(-half);
  const glm::vec3 greatest = glm::vec3(size.x - 1, size.y - 1, size.z - 1) * spacing + half;
  Shown shown;
  for (int n = 0; n < 8; ++n) {
    const glm::vec3 corner((n & 1) ? greatest.x : least.x, (n & 2) ? greatest.y : least.y,
                           (n & 4) ? greatest.z : least.z);
    const glm::vec4 clip = toClip * glm::vec4(corner, 1.0f);
    if (clip.w <= 0.0f || std::fabs(clip.z) >= clip.w) shown.betweenPlanes = false;
    const double x = (clip.x / clip.w + 1.0) / 2.0 * width;
    const double y = (1.0 - clip.y / clip.w) / 2.0 * height;
    shown.left = std::min(shown.left, x);
    shown.right = std::max(shown.right, x);
    shown.top = std::min(shown.top, y);
    shown.bottom = std::max(shown.bottom, y);
  }
  const glm::vec3 eye = scene.camera.AbsolutePosition();
  shown.eyeOutside =
      glm::any(glm::lessThan(eye, least)) || glm::any(glm::greaterThan(eye, greatest));
  return shown;
}

// Why the box is not framed in the view less the map, or nothing when it is: every corner inside,
// reaching across at least 70 % of the area one way.
QString Unframed(const GameCore& core, double width, double height) {
  double freeWidth = width;
  double freeHeight = height;
  const LayerMapLayout map = core.Map();
  if (!map.layers.empty()) {
    if (map.edge == LayerMapEdge::Bottom) freeHeight = map.panel.y;
    if (map.edge == LayerMapEdge::Right) freeWidth = map.panel.x;
  }
  const Shown shown = BoxAsShown(core, width, height);
  if (!core.Camera().framed) return "not framed";
  if (!shown.betweenPlanes) return "a corner before the near plane or beyond the far one";
  if (!shown.eyeOutside) return "the camera inside the box";
  constexpr double kSlack = 0.5;
  if (shown.left < -kSlack || shown.top < -kSlack || shown.right > freeWidth + kSlack ||
      shown.bottom > freeHeight + kSlack) {
    return QString("corners over %1..%2 x %3..%4 in %5 x %6")
        .arg(shown.left)
        .arg(shown.right)
        .arg(shown.top)
        .arg(shown.bottom)
        .arg(freeWidth)
        .arg(freeHeight);
  }
  const double fill =
      std::max((shown.right - shown.left) / freeWidth, (shown.bottom - shown.top) / freeHeight);
  if (fill < 0.7) return QString("the box fills %1 of the free area").arg(fill);
  return {};
}

cmd::ViewSize View(double width, double height) {
  return {width, height, 1.0};
}

}  // namespace

class FramingTest : public QObject {
  Q_OBJECT

 private slots:
  void framesEveryBoxInTheFreeArea_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("map");
    QTest::addColumn<double>("turn");
    const GridSize sizes[] = {{1, 1, 1},   {3, 3, 3},  {8, 8, 8}, {1, 1, 100},
                              {200, 6, 6}, {20, 5, 5}, {60, 4, 4}};
    const double views[][2] = {{632, 446}, {390, 844}, {844, 390}, {1280, 1024}, {320, 568}};
    for (const GridSize& size : sizes) {
      for (const auto& view : views) {
        for (const bool map : {false, true}) {
          // From the start's direction, and turned so that every axis slants across the view.
          for (const double turn : {0.0, 37.0}) {
            QTest::addRow("%dx%dx%d in %gx%g%s%s", size.x, size.y, size.z, view[0], view[1],
                          map ? ", map" : "", turn != 0.0 ? ", turned" : "")
                << size << view[0] << view[1] << map << turn;
          }
        }
      }
    }
  }
  void framesEveryBoxInTheFreeArea() {
    QFETCH(GridSize, size);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, map);
    QFETCH(double, turn);
    CoreGame game(size);
    game.Do(View(width, height));
    if (map) game.Do(cmd::LayerMap{});
    game.Do(cmd::OrbitBy{turn, turn / 2.0});
    const CameraFrame looking = game.core.Camera().Frame();
    game.Do(cmd::Frame{});
    const QString unframed = Unframed(game.core, width, height);
    QVERIFY2(unframed.isEmpty(), qPrintable(unframed));
    const CameraFrame framed = game.core.Camera().Frame();
    QVERIFY(std::fabs(framed.forward.x - looking.forward.x) < 1e-9);
    QVERIFY(std::fabs(framed.forward.y - looking.forward.y) < 1e-9);
    QVERIFY(std::fabs(framed.forward.z - looking.forward.z) < 1e-9);
  }

  // New Game in the game window keeps the picture it always had, and Home gives it back after F.
  void theDefaultGameKeepsItsStartView() {
    for (const bool told : {false, true}) {
      CoreGame game({3, 3, 3});
      if (told) game.Do(View(632, 446));
      QCOMPARE(game.core.Camera(), CameraPlace{});
      game.Do(cmd::Frame{});
      QVERIFY(game.core.Camera().framed);
      game.Do(cmd::OrbitBy{20.0, 0.0});
      game.Do(cmd::Home{});
      QCOMPARE(game.core.Camera(), CameraPlace{});
      // A size reported later, as a window resized, keeps the picture in pixels.
      if (told) {
        game.Do(View(800, 600));
        QCOMPARE(game.core.Camera(), CameraPlace{});
      }
    }
  }

  // A game first shown in any other view starts framed, and stays framed as the phone turns, the
  // view fills the screen, the map shows or hides and the box spreads; the player's own turn, zoom
  // or pinch ends it, and the next change of view then leaves the camera where it is.
  void aFramedViewStaysFramedUntilThePlayerMovesIt_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("turned") << "turn";
    QTest::newRow("zoomed") << "zoom";
    QTest::newRow("pinched") << "pinch";
    QTest::newRow("dragged") << "drag";
  }
  void aFramedViewStaysFramedUntilThePlayerMovesIt() {
    QFETCH(QString, ending);
    CoreGame game({20, 5, 5});
    game.Do(View(390, 844));
    QString unframed = Unframed(game.core, 390, 844);
    QVERIFY2(unframed.isEmpty(), qPrintable("at the start: " + unframed));
    const struct {
      const char* what;
      Command command;
      double width;
      double height;
    } steps[] = {
        {"turned phone", View(844, 390), 844, 390},    {"map shown", cmd::LayerMap{}, 844, 390},
        {"full screen", View(1280, 1024), 1280, 1024}, {"spread", cmd::Spread{}, 1280, 1024},
        {"map hidden", cmd::LayerMap{}, 1280, 1024},   {"window again", View(632, 446), 632, 446}};
    for (const auto& step : steps) {
      game.Do(step.command);
      unframed = Unframed(game.core, step.width, step.height);
      QVERIFY2(unframed.isEmpty(), qPrintable(QString(step.what) + ": " + unframed));
    }
    if (ending == "turn") game.Do(cmd::OrbitBy{5.0, 0.0});
    if (ending == "zoom") game.Do(cmd::Zoom{1.0});
    if (ending == "drag") {
      game.Do(cmd::PointerDown{100, 100, kRightButton});
      game.Do(cmd::PointerMove{110, 100, kRightButton, kNoModifier, {}});
    }
    if (ending == "pinch") {
      game.Do(cmd::TouchDown{{1, 200, 200, {}}});
      game.Do(cmd::TouchDown{{2, 300, 200, {}}});
      game.Do(cmd::TouchMove{{2, 320, 210, {}}});
    }
    QVERIFY(!game.core.Camera().framed);
    const CameraPlace left = game.core.Camera();
    game.Do(View(900, 700));
    QCOMPARE(game.core.Camera(), left);
  }

  // Home gives back the start view of the game's mode: framed from the start's direction in a game
  // that started framed, the default start view in one that did not.
  void homeGivesBackTheStartViewOfTheMode() {
    CoreGame game({8, 8, 8});
    game.Do(View(390, 844));
    const CameraPlace start = game.core.Camera();
    game.Do(cmd::OrbitBy{40.0, 30.0});
    game.Do(cmd::Zoom{3.0});
    game.Do(cmd::Home{});
    QCOMPARE(game.core.Camera(), start);
    const CameraFrame direction = start.Frame();
    const CameraFrame startDirection = CameraPlace{}.Frame();
    QVERIFY(std::fabs(direction.forward.x - startDirection.forward.x) < 1e-9);
    QVERIFY(std::fabs(direction.forward.y - startDirection.forward.y) < 1e-9);
  }

  // A level starts framed, from the direction the player left the camera in, in the game window
  // as well; Home then frames too.
  void levelsStartFramed() {
    CoreGame game({3, 3, 3});
    game.Do(View(632, 446));
    game.Do(cmd::OrbitBy{-30.0, 10.0});
    const CameraFrame looking = game.core.Camera().Frame();
    game.Do(cmd::NextLevel{});
    game.AnswerAll();
    QCOMPARE(game.core.Status().level, std::int64_t{1});
    QString unframed = Unframed(game.core, 632, 446);
    QVERIFY2(unframed.isEmpty(), qPrintable(unframed));
    QVERIFY(std::fabs(game.core.Camera().Frame().forward.z - looking.forward.z) < 1e-9);
    game.Do(cmd::OrbitBy{50.0, 0.0});
    game.Do(cmd::Home{});
    unframed = Unframed(game.core, 632, 446);
    QVERIFY2(unframed.isEmpty(), qPrintable("after Home: " + unframed));
  }
};

QTEST_APPLESS_MAIN(FramingTest)
#include "test_framing.moc"
