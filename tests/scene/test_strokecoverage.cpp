// The pixels a mark's strokes cover, found on the CPU, against the GPU's rule worked out pixel by
// pixel: a pixel is covered when its centre lies in one of the two triangles of a stroke's quad, as
// the edge shader places the quad, with its depth there between the near and far planes.
#include <QtTest>
#include <array>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <vector>

#include "scene/strokecoverage.h"
#include "support/gamelikescene.h"

using cubeflip::CellIndex;
using cubeflip::StrokeCoverage;
using testsupport::GameLikeScene;

Q_DECLARE_METATYPE(glm::vec3)
Q_DECLARE_METATYPE(CellIndex)

namespace {

// One triangle in clip space, ready to tell whether the ray through a point of the view meets it.
struct ClipTriangle {
  glm::dmat3 toWeights;  // from (x, y, 1) in device coordinates to the corners' weights
  glm::dvec3 depths;
  // Where on the view it can lie: its corners' box when all are in front of the eye.
  glm::dvec2 low;
  glm::dvec2 high;

  // Clipped as the GPU clips: in the triangle, in front of the eye, between the depth planes.
  bool Covers(glm::dvec2 ndc) const {
    if (ndc.x < low.x || ndc.y < low.y || ndc.x > high.x || ndc.y > high.y) return false;
    const glm::dvec3 weights = toWeights * glm::dvec3(ndc, 1.0);
    if (weights.x < 0.0 || weights.y < 0.0 || weights.z < 0.0) return false;
    const double depth = glm::dot(weights, depths);  // the point's w is 1
    return depth >= -1.0 && depth <= 1.0;
  }
};

// The two triangles of each stroke of the cube's outline, placed as the edge shader places them:
// its rule written again here, apart from the mask's, so that the mask is held to the shader.
std::vector<ClipTriangle> StrokeTriangles(const glm::mat4& viewProjection, glm::vec3 centre,
                                          glm::vec3 cubeSize, int edges, float halfWidth,
                                          glm::vec2 viewport) {
  constexpr float kNearestW = 1e-4f;
  std::vector<ClipTriangle> triangles;
  for (int e = 0; e < edges; ++e) {
    const cubeflip::CubeEdge& edge = cubeflip::UnitCubeEdges()[static_cast<std::size_t>(e)];
    glm::vec4 a = viewProjection * glm::vec4(centre + edge.from * cubeSize, 1.0f);
    glm::vec4 b = viewProjection * glm::vec4(centre + edge.to * cubeSize, 1.0f);
    if (a.w < kNearestW && b.w < kNearestW) continue;
    if (a.w < kNearestW) a = a + (b - a) * ((kNearestW - a.w) / (b.w - a.w));
    if (b.w < kNearestW) b = b + (a - b) * ((kNearestW - b.w) / (a.w - b.w));
    const glm::vec2 halfViewport = 0.5f * viewport;
    glm::vec2 along = glm::vec2(b) / b.w * halfViewport - glm::vec2(a) / a.w * halfViewport;
    along = glm::length(along) > 1e-6f ? glm::normalize(along) : glm::vec2(1.0f, 0.0f);
    const glm::vec2 across(-along.y, along.x);
    const auto corner = [&](glm::vec4 end, float endSide, float side) {
      const glm::vec2 offset = (along * endSide + across * side) * halfWidth;
      return end + glm::vec4(offset / halfViewport * end.w, 0.0f, 0.0f);
    };
    const std::array<glm::vec4, 4> quad{corner(a, -1, -1), corner(a, -1, 1), corner(b, 1, 1),
                                        corner(b, 1, -1)};
    for (const auto& [p, q, r] :
         {std::array{quad[0], quad[1], quad[2]}, std::array{quad[0], quad[2], quad[3]}}) {
      const glm::dmat3 corners(glm::dvec3(p.x, p.y, p.w), glm::dvec3(q.x, q.y, q.w),
                               glm::dvec3(r.x, r.y, r.w));
      if (std::abs(glm::determinant(corners)) < 1e-30) continue;  // edge-on: no pixels
      constexpr double kAnywhere = 1e300;
      ClipTriangle triangle{glm::inverse(corners), glm::dvec3(p.z, q.z, r.z),
                            glm::dvec2(-kAnywhere), glm::dvec2(kAnywhere)};
      if (p.w > 0.0f && q.w > 0.0f && r.w > 0.0f) {
        const auto projected = [](glm::vec4 place) {
          return glm::dvec2(place) / static_cast<double>(place.w);
        };
        triangle.low = glm::min(projected(p), glm::min(projected(q), projected(r)));
        triangle.high = glm::max(projected(p), glm::max(projected(q), projected(r)));
      }
      triangles.push_back(triangle);
    }
  }
  return triangles;
}

// Covered, uncovered, or too near a border to tell from the centre alone.
enum class Expected { Covered, Uncovered, EitherWay };

Expected ExpectedAt(const std::vector<ClipTriangle>& triangles, int x, int y, glm::dvec2 device) {
  constexpr double kSlack = 1e-3;  // device pixels
  int covering = 0;
  for (const glm::dvec2 nudge : {glm::dvec2(0, 0), glm::dvec2(kSlack, 0), glm::dvec2(-kSlack, 0),
                                 glm::dvec2(0, kSlack), glm::dvec2(0, -kSlack)}) {
    const glm::dvec2 centre = glm::dvec2(x + 0.5, y + 0.5) + nudge;
    const glm::dvec2 ndc = centre / device * 2.0 - 1.0;
    for (const ClipTriangle& triangle : triangles) {
      if (triangle.Covers(ndc)) {
        ++covering;
        break;
      }
    }
  }
  if (covering == 5) return Expected::Covered;
  return covering == 0 ? Expected::Uncovered : Expected::EitherWay;
}

}  // namespace

class StrokeCoverageTest : public QObject {
  Q_OBJECT

 private slots:
  // Every eye looks along -x at the cube from 10 units off, in a 3 x 3 x 3 box of the game's
  // spacing, unless it is placed farther back.
  void coversWhatTheStrokesQuadsCover_data() {
    QTest::addColumn<glm::vec3>("eye");
    QTest::addColumn<CellIndex>("cube");
    QTest::addColumn<int>("edges");
    QTest::addColumn<float>("width");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<bool>("anyCovered");
    QTest::newRow("the game's start view")
        << glm::vec3(110, 10, 10) << CellIndex{1, 1, 1} << 12 << 2.0f << 1 << true;
    QTest::newRow("wide strokes at ratio 2")
        << glm::vec3(40, 13, 4) << CellIndex{2, 1, 1} << 12 << 3.0f << 2 << true;
    QTest::newRow("crossed, seen askew")
        << glm::vec3(38, 26, -7) << CellIndex{2, 2, 0} << 16 << 2.0f << 1 << true;
    QTest::newRow("cut by the view's edge")
        << glm::vec3(50, 10, -21.35f) << CellIndex{1, 1, 1} << 12 << 3.0f << 1 << true;
    // The eye inside the cube's slab: the edges along x reach past it and the near plane cuts them.
    QTest::newRow("reaching past the eye")
        << glm::vec3(12.4f, 10.3f, 9.6f) << CellIndex{1, 1, 1} << 16 << 3.0f << 2 << true;
    // An edge along x passes 0.36 units beside the eye, within the view between the near plane
    // and the eye, where the near plane cuts it.
    QTest::newRow("grazing the eye")
        << glm::vec3(11, 12.3f, 12.2f) << CellIndex{1, 1, 1} << 12 << 2.0f << 1 << true;
    // The far plane, 200 units beyond the near one, runs through the cube.
    QTest::newRow("cut by the far plane")
        << glm::vec3(211.3f, 11, 9) << CellIndex{1, 1, 1} << 12 << 2.0f << 1 << true;
    QTest::newRow("behind the eye")
        << glm::vec3(-20, 10, 10) << CellIndex{1, 1, 1} << 16 << 3.0f << 1 << false;
  }
  void coversWhatTheStrokesQuadsCover() {
    QFETCH(glm::vec3, eye);
    QFETCH(CellIndex, cube);
    QFETCH(int, edges);
    QFETCH(float, width);
    QFETCH(int, ratio);
    QFETCH(bool, anyCovered);
    GameLikeScene game({3, 3, 3});
    game.LookAlongMinusXFrom(eye);
    const glm::mat4 viewProjection =
        game.camera.ProjectionMatrix(testsupport::kViewWidth, testsupport::kViewHeight) *
        game.camera.ViewMatrix();
    const int deviceWidth = testsupport::kViewWidth * ratio;
    const int deviceHeight = testsupport::kViewHeight * ratio;
    const glm::vec3 centre = game.cubes.CubeCentre(cube);
    const float halfWidth = width * static_cast<float>(ratio) / 2.0f;

    StrokeCoverage coverage;
    coverage.Reset(deviceWidth, deviceHeight);
    coverage.AddCube(viewProjection, centre, game.cubes.CubeSize(), edges, halfWidth);

    const std::vector<ClipTriangle> triangles =
        StrokeTriangles(viewProjection, centre, game.cubes.CubeSize(), edges, halfWidth,
                        glm::vec2(deviceWidth, deviceHeight));
    const glm::dvec2 device(deviceWidth, deviceHeight);
    const cubeflip::PixelRect bounds = coverage.Bounds();
    int covered = 0;
    QStringList wrong;
    for (int y = 0; y < deviceHeight; ++y)
      for (int x = 0; x < deviceWidth; ++x) {
        const bool isCovered = coverage.Covered(x, y);
        if (isCovered) {
          ++covered;
          QVERIFY2(x >= bounds.left && x < bounds.right && y >= bounds.bottom && y < bounds.top,
                   qPrintable(QString("(%1, %2) outside the bounds").arg(x).arg(y)));
        }
        const Expected expected = ExpectedAt(triangles, x, y, device);
        if (expected != Expected::EitherWay && isCovered != (expected == Expected::Covered)) {
          wrong << QString("(%1, %2) %3").arg(x).arg(y).arg(isCovered ? "covered" : "uncovered");
        }
      }
    QVERIFY2(wrong.isEmpty(),
             qPrintable(QString::number(wrong.size()) + " wrong: " + wrong.mid(0, 8).join(", ")));
    QCOMPARE(covered > 0, anyCovered);
  }

  // A mask made anew forgets the last strokes, at the same size or another.
  void resetClearsWhatWasCovered() {
    GameLikeScene game({3, 3, 3});
    const glm::mat4 viewProjection =
        game.camera.ProjectionMatrix(testsupport::kViewWidth, testsupport::kViewHeight) *
        game.camera.ViewMatrix();
    StrokeCoverage coverage;
    for (int ratio : {1, 1, 2}) {
      coverage.Reset(testsupport::kViewWidth * ratio, testsupport::kViewHeight * ratio);
      QVERIFY(coverage.Bounds().Empty());
      for (int y = 0; y < coverage.Height(); ++y)
        for (int x = 0; x < coverage.Width(); ++x) QVERIFY(!coverage.Covered(x, y));
      coverage.AddCube(viewProjection, game.cubes.CubeCentre({1, 1, 1}), game.cubes.CubeSize(),
                       cubeflip::kCubeEdges, 4.0f);
      QVERIFY(!coverage.Bounds().Empty());
    }
  }
};

QTEST_APPLESS_MAIN(StrokeCoverageTest)
#include "test_strokecoverage.moc"
