// Keys to lattice steps from the camera alone, where the cursor first appears, and which side of
// the box a peel takes away.
#include <QtTest>
#include <cmath>
#include <numbers>

#include "view/cameraframe.h"

using namespace cubeflip;

// Checks with plain vectors and cell indices, without a window or a scene, how a camera direction
// decides cursor steps, the cursor's first cell and the side a peel removes. Viewing directions
// come mostly from ForwardAfterTurn and pass through CameraFrame::LookingAlong before any rule is
// asked. Two tests are table-driven: Qt Test runs the slot ending in _data first, then the slot of
// the same name once per row. The other two build their own values and share no state. The
// metatype declarations let the three types be table columns, and must stand outside any
// namespace.
Q_DECLARE_METATYPE(CellIndex)
Q_DECLARE_METATYPE(GridSize)
Q_DECLARE_METATYPE(Vector3)

namespace {

// The camera's offset from its target after turning `degrees` counter-clockwise seen from above,
// from where a game starts it, (100, 5, 0); it looks back at the target.
Vector3 ForwardAfterTurn(double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  // Minus on the sine makes the turn counter-clockwise from above: 90 degrees takes the eye from
  // +x to -z, offset about (0, 5, -100), so the view runs towards +z.
  const Vector3 offset{100.0 * std::cos(radians), 5.0, -100.0 * std::sin(radians)};
  return {-offset.x, -offset.y, -offset.z};
}

}  // namespace

class CameraFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void keysStepAlongTheAxisThatLooksMostLikeThem_data() {
    QTest::addColumn<Vector3>("forward");
    QTest::addColumn<CellIndex>("right");
    QTest::addColumn<CellIndex>("left");
    QTest::addColumn<CellIndex>("up");
    QTest::addColumn<CellIndex>("down");
    QTest::addColumn<CellIndex>("away");
    QTest::addColumn<CellIndex>("towards");
    QTest::newRow("start camera") << ForwardAfterTurn(0) << CellIndex{0, 0, -1}
                                  << CellIndex{0, 0, 1} << CellIndex{0, 1, 0} << CellIndex{0, -1, 0}
                                  << CellIndex{-1, 0, 0} << CellIndex{1, 0, 0};
    QTest::newRow("turned 90 degrees")
        << ForwardAfterTurn(90) << CellIndex{-1, 0, 0} << CellIndex{1, 0, 0} << CellIndex{0, 1, 0}
        << CellIndex{0, -1, 0} << CellIndex{0, 0, 1} << CellIndex{0, 0, -1};
    // At 44 degrees the offset is about (71.9, 5, -69.5), so x still outweighs z and Away stays
    // -x. At 46 the two swap and Away becomes +z; the pair brackets the switch at 45 without
    // testing the tie itself.
    QTest::newRow("turned 44 degrees: the first axes still nearer")
        << ForwardAfterTurn(44) << CellIndex{0, 0, -1} << CellIndex{0, 0, 1} << CellIndex{0, 1, 0}
        << CellIndex{0, -1, 0} << CellIndex{-1, 0, 0} << CellIndex{1, 0, 0};
    QTest::newRow("turned 46 degrees: the next axes nearer")
        << ForwardAfterTurn(46) << CellIndex{-1, 0, 0} << CellIndex{1, 0, 0} << CellIndex{0, 1, 0}
        << CellIndex{0, -1, 0} << CellIndex{0, 0, 1} << CellIndex{0, 0, -1};
    // Seen from just above the target, the screen's up is a horizontal direction.
    QTest::newRow("near the top of the orbit")
        << Vector3{-1.0, -100.0, 0.0} << CellIndex{0, 0, -1} << CellIndex{0, 0, 1}
        << CellIndex{-1, 0, 0} << CellIndex{1, 0, 0} << CellIndex{0, -1, 0} << CellIndex{0, 1, 0};
    // Looking up from below, the screen's up points back against the small horizontal part of the
    // view: forward leans to +x, so Up is -x, while Away is +y.
    QTest::newRow("near the bottom, turned 180 degrees")
        << Vector3{1.0, 100.0, 0.0} << CellIndex{0, 0, 1} << CellIndex{0, 0, -1}
        << CellIndex{-1, 0, 0} << CellIndex{1, 0, 0} << CellIndex{0, 1, 0} << CellIndex{0, -1, 0};
  }
  void keysStepAlongTheAxisThatLooksMostLikeThem() {
    QFETCH(Vector3, forward);
    const CameraFrame camera = CameraFrame::LookingAlong(forward);
    // QTEST compares with the current row's column of that name, so these strings must match the
    // addColumn names.
    QTEST(LatticeStepFor(CursorKey::Right, camera), "right");
    QTEST(LatticeStepFor(CursorKey::Left, camera), "left");
    QTEST(LatticeStepFor(CursorKey::Up, camera), "up");
    QTEST(LatticeStepFor(CursorKey::Down, camera), "down");
    QTEST(LatticeStepFor(CursorKey::Away, camera), "away");
    QTEST(LatticeStepFor(CursorKey::Towards, camera), "towards");
  }

  void cursorFirstAppearsMidFaceNearestTheCamera_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<Vector3>("forward");
    QTest::addColumn<int>("peeledLayers");
    QTest::addColumn<CellIndex>("cell");
    QTest::newRow("3x3x3") << GridSize{3, 3, 3} << ForwardAfterTurn(0) << 0 << CellIndex{2, 1, 1};
    // The camera is on the high x side, so i is 4 - 1 = 3; the other two are halves rounded down,
    // 2 / 2 = 1 and 5 / 2 = 2.
    QTest::newRow("4x2x5") << GridSize{4, 2, 5} << ForwardAfterTurn(0) << 0 << CellIndex{3, 1, 2};
    QTest::newRow("from the low side")
        << GridSize{4, 2, 5} << ForwardAfterTurn(180) << 0 << CellIndex{0, 1, 2};
    QTest::newRow("turned to the k side")
        << GridSize{4, 2, 5} << ForwardAfterTurn(90) << 0 << CellIndex{2, 1, 0};
    // Two layers off the high side hide i = 3 and i = 2, leaving i = 1 as the nearest layer.
    QTest::newRow("behind two peeled layers")
        << GridSize{4, 2, 5} << ForwardAfterTurn(0) << 2 << CellIndex{1, 1, 2};
    QTest::newRow("1x1x1") << GridSize{1, 1, 1} << ForwardAfterTurn(0) << 0 << CellIndex{0, 0, 0};
  }
  void cursorFirstAppearsMidFaceNearestTheCamera() {
    QFETCH(GridSize, size);
    QFETCH(Vector3, forward);
    QFETCH(int, peeledLayers);
    const CameraFrame camera = CameraFrame::LookingAlong(forward);
    Peel peel = PeelFacing(camera);
    // Set directly rather than through PeelOneMore, so a row tests only the placing of the cursor.
    peel.layers = peeledLayers;
    QTEST(FirstCursorCell(size, peel, camera), "cell");
  }

  void cursorStopsAtTheFacesAndAtPeeledLayers() {
    const GridSize size{3, 3, 3};
    Peel peel{.axis = 0, .fromHigh = true, .layers = 1};
    // A refused step returns the starting cell. The expected cell needs its own parentheses, as
    // braces don't keep the macro from splitting at commas.
    QCOMPARE(StepCursor({1, 0, 0}, {0, -1, 0}, size, {}), (CellIndex{1, 0, 0}));
    QCOMPARE(StepCursor({1, 2, 2}, {0, 0, 1}, size, {}), (CellIndex{1, 2, 2}));
    QCOMPARE(StepCursor({1, 1, 1}, {1, 0, 0}, size, {}), (CellIndex{2, 1, 1}));
    // The same step as the line before, but the peel hides i = 2, so the cursor stays.
    QCOMPARE(StepCursor({1, 1, 1}, {1, 0, 0}, size, peel), (CellIndex{1, 1, 1}));
    QCOMPARE(StepCursor({1, 1, 1}, {-1, 0, 0}, size, peel), (CellIndex{0, 1, 1}));
  }

  void peelTakesTheSideFacingTheCameraUpToAllButOneLayer() {
    Peel peel = PeelFacing(CameraFrame::LookingAlong(ForwardAfterTurn(0)));
    QCOMPARE(peel.axis, 0);
    QVERIFY(peel.fromHigh);
    const GridSize size{3, 2, 2};
    QVERIFY(peel.PeelOneMore(size));
    QVERIFY(peel.Hides(size, {2, 0, 0}));
    QVERIFY(!peel.Hides(size, {1, 0, 0}));
    QVERIFY(peel.PeelOneMore(size));
    // With three layers along x, two may go; the third request returns false and leaves the count
    // at 2.
    QVERIFY(!peel.PeelOneMore(size));
    QCOMPARE(peel.layers, 2);
    // Both i = 2 and i = 1 are hidden, so the cell moves along the peel's axis to i = 0 and keeps
    // j and k.
    QCOMPARE(peel.FirstLeftFrom(size, {2, 1, 1}), (CellIndex{0, 1, 1}));

    const Peel fromAbove = PeelFacing(CameraFrame::LookingAlong({-1.0, -100.0, 0.0}));
    QCOMPARE(fromAbove.axis, 1);
    QVERIFY(fromAbove.fromHigh);
    // At 270 degrees the eye is on the +z side, the high end of axis 2; at 90 it is on the -z
    // side, the low end.
    const Peel fromBehind = PeelFacing(CameraFrame::LookingAlong(ForwardAfterTurn(270)));
    QCOMPARE(fromBehind.axis, 2);
    QVERIFY(fromBehind.fromHigh);
    const Peel fromFront = PeelFacing(CameraFrame::LookingAlong(ForwardAfterTurn(90)));
    QCOMPARE(fromFront.axis, 2);
    QVERIFY(!fromFront.fromHigh);
  }
};

QTEST_APPLESS_MAIN(CameraFrameTest)
#include "test_cameraframe.moc"
