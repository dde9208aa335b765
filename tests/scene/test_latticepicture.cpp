// How a lattice's shapes, marks and spacing look, read back from frames drawn offscreen at one and
// at two device pixels per logical pixel. Places come from the test's own projection.
#include <QList>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QtTest>
#include <cmath>
#include <glm/vec3.hpp>
#include <memory>

#include "scene/renderer.h"
#include "scene/strokecoverage.h"
#include "support/gamelikescene.h"

using cubeflip::CellIndex;
using cubeflip::TCubeShape;
using cubeflip::TGLMarkStroke;
using testsupport::FrontFaceCentre;
using testsupport::GameLikeScene;

Q_DECLARE_METATYPE(glm::vec3)

namespace {

// Draws scenes as the viewer does, at the game's view size and a given pixel ratio.
class OffscreenView {
 public:
  explicit OffscreenView(qreal pixelRatio) : pixelRatio_(pixelRatio) {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    surface_.setFormat(format);
    surface_.create();
    context_.setFormat(format);
    if (!context_.create() || !context_.makeCurrent(&surface_)) qFatal("no OpenGL 3.3 context");
    framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(
        kViewSize * pixelRatio, QOpenGLFramebufferObject::CombinedDepthStencil);
    renderer_ = std::make_unique<cubeflip::TGLSceneRenderer>();
  }
  ~OffscreenView() {
    context_.makeCurrent(&surface_);
    renderer_.reset();
    framebuffer_.reset();
    context_.doneCurrent();
  }

  QImage Frame(GameLikeScene& game) {
    context_.makeCurrent(&surface_);
    framebuffer_->bind();
    renderer_->Render(game.scene, &game.camera, {kViewSize.width(), kViewSize.height()},
                      pixelRatio_, {1.0f, 1.0f, 1.0f});
    return framebuffer_->toImage();
  }
  // The device pixel holding logical point `at`.
  QColor At(const QImage& frame, QPointF at) const {
    return frame.pixelColor(static_cast<int>(std::floor(at.x() * pixelRatio_)),
                            static_cast<int>(std::floor(at.y() * pixelRatio_)));
  }

 private:
  static constexpr QSize kViewSize{testsupport::kViewWidth, testsupport::kViewHeight};
  qreal pixelRatio_;
  QOffscreenSurface surface_;
  QOpenGLContext context_;
  std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
  std::unique_ptr<cubeflip::TGLSceneRenderer> renderer_;
};

bool IsWhite(QColor c) {
  return c.red() > 250 && c.green() > 250 && c.blue() > 250;
}
bool IsDark(QColor c) {
  return c.red() < 40 && c.green() < 40 && c.blue() < 40;
}
bool IsTranslucentBlue(QColor c) {
  return c.blue() > c.red() + 40 && c.red() == c.green() && !IsWhite(c);
}

cubeflip::TGLMaterial Coloured(glm::vec4 diffuse) {
  cubeflip::TGLMaterial material;
  material.BlendingMode = cubeflip::TBlendingMode::bmTransparency;
  material.FrontProperties.Diffuse = material.BackProperties.Diffuse = diffuse;
  return material;
}

void HideAll(GameLikeScene& game) {
  cubeflip::ForEachCell(game.cubes.Size(),
                        [&](CellIndex c) { game.cubes.SetCubeShape(c, TCubeShape::Hidden); });
}

// Of a 3 x 3 x 3 box seen from `eye` along -x, only the cube (2, 1, 1) shown, Solid, and the
// middle one behind it marked by an opaque red stroke `width` pixels wide.
void MarkTheMiddleCubeBehindASolidOne(GameLikeScene& game, glm::vec3 eye, float width) {
  HideAll(game);
  game.cubes.SetCubeShape({2, 1, 1}, TCubeShape::Solid);
  game.LookAlongMinusXFrom(eye);
  game.cubes.SetMarkStyle(1, {{TGLMarkStroke{{1, 0, 0, 1}, width, false}}, false});
  game.cubes.SetCubeMark({1, 1, 1}, 1);
}

void AddRatios() {
  QTest::addColumn<qreal>("ratio");
  QTest::newRow("ratio 1") << qreal{1};
  QTest::newRow("ratio 2") << qreal{2};
}

}  // namespace

class LatticePictureTest : public QObject {
  Q_OBJECT

 private slots:
  void wireCubeShowsItsEdgesNotItsFaces_data() { AddRatios(); }
  void wireCubeShowsItsEdgesNotItsFaces() {
    QFETCH(qreal, ratio);
    OffscreenView view(ratio);
    GameLikeScene game({3, 3, 3});
    HideAll(game);
    game.cubes.SetCubeShape({2, 1, 1}, TCubeShape::Wire);
    game.cubes.SetCubeMaterial({2, 1, 1}, Coloured({1, 0, 0, 0.5f}));
    const QImage frame = view.Frame(game);
    const QColor red(255, 0, 0);
    const QPointF topEdge = game.PointOf({22.5f, 12.5f, 10.0f});
    QCOMPARE(view.At(frame, topEdge), red);
    QCOMPARE(view.At(frame, game.PointOf({22.5f, 10.0f, 12.5f})), red);  // a side edge
    QVERIFY(IsWhite(view.At(frame, game.PointOf(FrontFaceCentre(2, 1, 1)))));
    // One logical pixel wide: the next pixel down, inside the face, is background again.
    QVERIFY(IsWhite(view.At(frame, topEdge + QPointF(0, 1))));
  }

  // Drawn before the translucent cubes, a wire behind one is tinted by it, not hidden.
  void wireBehindASolidCubeIsTintedByIt_data() { AddRatios(); }
  void wireBehindASolidCubeIsTintedByIt() {
    QFETCH(qreal, ratio);
    OffscreenView view(ratio);
    GameLikeScene game({3, 3, 3});
    HideAll(game);
    game.cubes.SetCubeShape({2, 1, 1}, TCubeShape::Solid);
    game.cubes.SetCubeShape({1, 1, 1}, TCubeShape::Wire);
    game.cubes.SetCubeMaterial({1, 1, 1}, Coloured({1, 0, 0, 0.5f}));
    const QPointF bottomEdge = game.PointOf({12.5f, 7.5f, 10.0f});  // behind (2, 1, 1)'s face
    const QColor tinted = view.At(view.Frame(game), bottomEdge);
    game.cubes.SetCubeShape({1, 1, 1}, TCubeShape::Hidden);
    const QColor solidAlone = view.At(view.Frame(game), bottomEdge);
    QVERIFY2(IsTranslucentBlue(solidAlone), qPrintable(solidAlone.name()));
    // Red under half-transparent blue: no white left to give green, red and blue both there.
    QVERIFY2(tinted.green() < 40 && tinted.red() > 100 && tinted.blue() > 60,
             qPrintable(tinted.name() + " where the solid cube alone shows " + solidAlone.name()));
  }

  // A row of three seen end on: the middle cube hidden, the front one Solid, the back one hidden
  // and marked. Across the back cube's vertical edge the stroke is w logical pixels wide, on top of
  // the front cube. (Its back face's edge lies 0.4 pixels beside it, hence one pixel of slack.)
  void markStrokeCoversItsWidthOverCubesInFront_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<float>("width");
    QTest::newRow("2 pixels at ratio 1") << qreal{1} << 2.0f;
    QTest::newRow("5 pixels at ratio 1") << qreal{1} << 5.0f;
    QTest::newRow("2 pixels at ratio 2") << qreal{2} << 2.0f;
    QTest::newRow("5 pixels at ratio 2") << qreal{2} << 5.0f;
  }
  void markStrokeCoversItsWidthOverCubesInFront() {
    QFETCH(qreal, ratio);
    QFETCH(float, width);
    OffscreenView view(ratio);
    GameLikeScene game({3, 1, 1});
    game.target.SetPosition({15, 0, 0});
    game.cubes.SetCubeShape({1, 0, 0}, TCubeShape::Hidden);
    game.cubes.SetCubeShape({0, 0, 0}, TCubeShape::Hidden);
    const QPointF edge = game.PointOf({2.5f, 0.0f, 2.5f});
    const QColor unmarked = view.At(view.Frame(game), edge);
    QVERIFY2(IsTranslucentBlue(unmarked), qPrintable(unmarked.name()));

    game.cubes.SetMarkStyle(1, {{TGLMarkStroke{{0, 0, 0, 1}, width, false}}, false});
    game.cubes.SetCubeMark({0, 0, 0}, 1);
    const QImage frame = view.Frame(game);
    QCOMPARE(view.At(frame, edge), QColor(0, 0, 0));
    const int row = static_cast<int>(std::floor(edge.y() * ratio));
    const int column = static_cast<int>(std::floor(edge.x() * ratio));
    int left = column;
    int right = column;
    while (IsDark(frame.pixelColor(left - 1, row))) --left;
    while (IsDark(frame.pixelColor(right + 1, row))) ++right;
    const double across = right - left + 1;
    QVERIFY2(std::fabs(across - width * ratio) <= 1.0,
             qPrintable(QString("%1 device pixels across").arg(across)));
  }

  // Strokes go in order, and a crossed one also draws the space diagonals through the cube.
  void crossedStrokeDrawsTheDiagonalsOverEarlierStrokes() {
    OffscreenView view(1);
    GameLikeScene game({3, 3, 3});
    HideAll(game);
    game.cubes.SetMarkStyle(
        2,
        {{TGLMarkStroke{{0, 0, 0, 1}, 5, false}, TGLMarkStroke{{0, 0.7f, 0, 1}, 2, true}}, true});
    game.cubes.SetCubeMark({2, 1, 1}, 2);
    const QImage frame = view.Frame(game);
    const auto isGreen = [](QColor c) {
      return c.red() == 0 && c.blue() == 0 && std::abs(c.green() - 179) <= 1;
    };
    QVERIFY(isGreen(view.At(frame, game.PointOf({22.5f, 12.5f, 10.0f}))));
    QVERIFY(
        isGreen(view.At(frame, game.PointOf({20.0f, 10.0f, 10.0f}))));  // the diagonals' crossing
    // Below the top edge, inside the face: the wide black stroke shows beyond the green one.
    QVERIFY(IsDark(view.At(frame, game.PointOf({22.5f, 12.5f, 10.0f}) + QPointF(0, 2))));
  }

  // A mark outlines its cube wherever the cube lies: seen whole through a solid cube in front, cut
  // by the view's edge, or reaching past the eye, where only its part in front of the eye shows.
  // Its edges take the stroke's colour, the face they surround does not.
  void markOutlinesItsCubeWhereverItLies_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<glm::vec3>("eye");
    QTest::addColumn<QList<glm::vec3>>("edges");
    QTest::addColumn<glm::vec3>("inside");
    // The marked cube (1, 1, 1) spans 7.5 to 12.5 on each axis; every eye looks along -x, so that
    // +z is leftwards on the screen.
    struct Place {
      const char* name;
      glm::vec3 eye;
      QList<glm::vec3> edges;
      glm::vec3 inside;
    };
    const Place places[] = {
        {"behind a solid cube",
         {50, 10, 10},
         {{12.5f, 12.5f, 10}, {12.5f, 10, 7.5f}},
         {12.5f, 10, 10}},
        // The front face's centre sits on the view's left border.
        {"cut by the view's edge",
         {50, 10, -21.35f},
         {{12.5f, 12.5f, 8.8f}, {12.5f, 10, 7.5f}},
         {12.5f, 10, 9}},
        // The eye inside the cube's slab: its back face 4.9 units ahead fills most of the view, and
        // the four edges along x run from it towards the eye and out of the view.
        {"reaching past the eye",
         {12.4f, 10, 10},
         {{7.5f, 12.5f, 10}, {7.5f, 10, 12.5f}, {7.8f, 12.5f, 12.5f}, {7.8f, 7.5f, 7.5f}},
         {7.5f, 10, 10}},
    };
    for (qreal ratio : {qreal{1}, qreal{2}})
      for (const Place& place : places) {
        QTest::addRow("%s at ratio %g", place.name, ratio)
            << ratio << place.eye << place.edges << place.inside;
      }
  }
  void markOutlinesItsCubeWhereverItLies() {
    QFETCH(qreal, ratio);
    QFETCH(glm::vec3, eye);
    QFETCH(QList<glm::vec3>, edges);
    QFETCH(glm::vec3, inside);
    OffscreenView view(ratio);
    GameLikeScene game({3, 3, 3});
    MarkTheMiddleCubeBehindASolidOne(game, eye, 3.0f);
    const QColor stroke(255, 0, 0);
    const QImage frame = view.Frame(game);
    for (const glm::vec3& edge : edges) {
      const QPointF at = game.PointOf(edge);
      QVERIFY2(view.At(frame, at) == stroke,
               qPrintable(
                   QString("(%1, %2): %3").arg(at.x()).arg(at.y()).arg(view.At(frame, at).name())));
    }
    const QColor face = view.At(frame, game.PointOf(inside));
    QVERIFY2(face != stroke && face.alpha() == 255, qPrintable(face.name(QColor::HexArgb)));
  }

  // An opaque stroke's colour lands on exactly the device pixels its coverage mask holds, whole or
  // cut by the view's edge, the mask's rows counted from the bottom as GL counts them.
  void opaqueStrokePaintsItsCoverage_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<glm::vec3>("eye");
    for (qreal ratio : {qreal{1}, qreal{2}}) {
      QTest::addRow("whole at ratio %g", ratio) << ratio << glm::vec3(37, 14, 3);
      QTest::addRow("cut by the view's edge at ratio %g", ratio)
          << ratio << glm::vec3(50, 10, -21.35f);
    }
  }
  void opaqueStrokePaintsItsCoverage() {
    QFETCH(qreal, ratio);
    QFETCH(glm::vec3, eye);
    OffscreenView view(ratio);
    GameLikeScene game({3, 3, 3});
    constexpr float kWidth = 3.0f;
    MarkTheMiddleCubeBehindASolidOne(game, eye, kWidth);
    const QImage frame = view.Frame(game);

    cubeflip::StrokeCoverage coverage;
    coverage.Reset(frame.width(), frame.height());
    coverage.AddCube(
        game.camera.ProjectionMatrix(testsupport::kViewWidth, testsupport::kViewHeight) *
            game.camera.ViewMatrix(),
        game.cubes.CubeCentre({1, 1, 1}), game.cubes.CubeSize(), cubeflip::kCubeEdges,
        static_cast<float>(kWidth * ratio / 2));
    QVERIFY(!coverage.Bounds().Empty());
    QStringList wrong;
    for (int row = 0; row < frame.height(); ++row)
      for (int x = 0; x < frame.width(); ++x) {
        const bool red = frame.pixelColor(x, row) == QColor(255, 0, 0);
        if (red != coverage.Covered(x, frame.height() - 1 - row)) {
          wrong << QString("(%1, %2) %3").arg(x).arg(row).arg(red ? "red" : "not red");
        }
      }
    QVERIFY2(wrong.isEmpty(),
             qPrintable(QString::number(wrong.size()) + " wrong: " + wrong.mid(0, 8).join(", ")));
  }

  // An opaque stroke covers what lies beneath with its own colour; a translucent one blends over
  // it. Either way the frame stays opaque, as the window shows it over nothing.
  void strokeCoversOrBlendsByItsOpacity_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<float>("opacity");
    QTest::newRow("opaque at ratio 1") << qreal{1} << 1.0f;
    QTest::newRow("half at ratio 1") << qreal{1} << 0.5f;
    QTest::newRow("opaque at ratio 2") << qreal{2} << 1.0f;
    QTest::newRow("half at ratio 2") << qreal{2} << 0.5f;
  }
  void strokeCoversOrBlendsByItsOpacity() {
    QFETCH(qreal, ratio);
    QFETCH(float, opacity);
    OffscreenView view(ratio);
    GameLikeScene game({3, 3, 3});
    HideAll(game);
    game.cubes.SetCubeShape({2, 1, 1}, TCubeShape::Solid);
    // Across the front face, a stroke wide enough that its middle lies on the face.
    const QPointF onFace = game.PointOf({22.5f, 12.0f, 10.0f});
    const QColor beneath = view.At(view.Frame(game), onFace);
    QVERIFY2(IsTranslucentBlue(beneath), qPrintable(beneath.name()));
    game.cubes.SetMarkStyle(1, {{TGLMarkStroke{{1, 0, 0, opacity}, 6, false}}, false});
    game.cubes.SetCubeMark({2, 1, 1}, 1);
    const QColor marked = view.At(view.Frame(game), onFace);
    QCOMPARE(marked.alpha(), 255);
    if (opacity == 1.0f) {
      QCOMPARE(marked, QColor(255, 0, 0));
    } else {
      // Half red over the face: about half its blue left, red half-way up.
      QVERIFY2(std::abs(marked.red() - (255 + beneath.red()) / 2) <= 2 &&
                   std::abs(marked.blue() - beneath.blue() / 2) <= 2,
               qPrintable(marked.name() + " over " + beneath.name()));
    }
  }

  // With neither wire nor mark anywhere, the frame is the same pixel for pixel.
  void clearingWiresAndMarksGivesTheSameFrame_data() { AddRatios(); }
  void clearingWiresAndMarksGivesTheSameFrame() {
    QFETCH(qreal, ratio);
    OffscreenView view(ratio);
    GameLikeScene game({3, 3, 3});
    game.cubes.SetCubeShape({0, 0, 0}, TCubeShape::Hidden);
    const QImage before = view.Frame(game);
    game.cubes.SetMarkStyle(1, {{TGLMarkStroke{{0, 0, 0, 1}, 3, true}}, true});
    game.cubes.SetCubeMark({2, 1, 1}, 1);
    game.cubes.SetCubeShape({0, 0, 0}, TCubeShape::Wire);
    game.cubes.SetCubeShape({1, 1, 1}, TCubeShape::Wire);
    QVERIFY(view.Frame(game) != before);
    game.cubes.SetCubeMark({2, 1, 1}, 0);
    game.cubes.SetCubeShape({0, 0, 0}, TCubeShape::Hidden);
    game.cubes.SetCubeShape({1, 1, 1}, TCubeShape::Solid);
    QCOMPARE(view.Frame(game), before);
  }

  void spacingMovesTheCubesOnScreen_data() { AddRatios(); }
  void spacingMovesTheCubesOnScreen() {
    QFETCH(qreal, ratio);
    OffscreenView view(ratio);
    GameLikeScene game({3, 3, 3});
    game.cubes.SetSpacing(20);
    game.target.SetPosition({30, 30, 30});
    const QImage frame = view.Frame(game);
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) {
        const QColor seen = view.At(frame, game.PointOf(FrontFaceCentre(2, j, k, 20)));
        QVERIFY2(IsTranslucentBlue(seen),
                 qPrintable(QString("2,%1,%2: %3").arg(j).arg(k).arg(seen.name())));
      }
    // Half-way between two rows of cubes: a gap of 15 units.
    const QColor gap =
        view.At(frame, game.PointOf(FrontFaceCentre(2, 1, 1, 20) + glm::vec3(0, 10, 0)));
    QVERIFY2(IsWhite(gap), qPrintable(gap.name()));
  }
};

QTEST_MAIN(LatticePictureTest)
#include "test_latticepicture.moc"
