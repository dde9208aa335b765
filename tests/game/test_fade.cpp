// Cubes fading in a level, as the window draws them: a switched cube's pixel passes through the
// colours between its start and its end on the clock's ticks, lands on the end within 0.2 s, and a
// click mid-fade switches the board at once while the picture turns back without a jump. Outside
// a level the cube still jumps.
#include <QtTest>

#include "support/modalbox.h"
#include "support/shown_game.h"

using testsupport::ShownGame;

namespace {

// Each channel that differs between `from` and `to` lies strictly between them in `seen`, and
// each that does not is unchanged; at least one differs.
bool StrictlyBetween(QColor seen, QColor from, QColor to) {
  bool differs = false;
  const int channels[3][3] = {{seen.red(), from.red(), to.red()},
                              {seen.green(), from.green(), to.green()},
                              {seen.blue(), from.blue(), to.blue()}};
  for (const auto& [now, start, end] : channels) {
    if (start == end) {
      if (now != start) return false;
      continue;
    }
    differs = true;
    if (now <= std::min(start, end) || now >= std::max(start, end)) return false;
  }
  return differs;
}

QString Named(QColor colour) {
  return QString("%1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

}  // namespace

class FadeTest : public QObject {
  Q_OBJECT

 private slots:
  // The 1 x 1 x 1 box's level is its one cube lit: pressing it puts it out, undo lights it again.
  void aSwitchedCubeFadesThroughItsColoursInALevel() {
    ShownGame shown({1, 1, 1});
    shown.Key(Qt::Key_N);
    QTRY_COMPARE(shown.game.Core().Status().level, std::int64_t{1});
    const QPoint cube = shown.FrontFacePixel(0, 0, 0);
    shown.MoveTo(cube);
    QVERIFY(shown.game.HoverCube());
    const QColor lit = shown.SeenAt(shown.Frame(), cube);
    const QColor out = Qt::white;
    QVERIFY(lit != out);

    const testsupport::SeenBox box =
        testsupport::WatchForMessageBox([&] { shown.Press(cube, Qt::LeftButton); });
    QVERIFY(!box.shown);
    QVERIFY(shown.game.IsSolved());
    QCOMPARE(Named(shown.SeenAt(shown.Frame(), cube)), Named(lit));  // no jump
    shown.Tick(0.075);
    QColor halfway = shown.SeenAt(shown.Frame(), cube);
    QVERIFY2(StrictlyBetween(halfway, lit, out), qPrintable(Named(halfway)));
    // The fade over, the level's celebration glows through the box; then the cube is out.
    shown.Tick(0.125 + cubeflip::ViewState::kCelebrationSeconds);
    QCOMPARE(Named(shown.SeenAt(shown.Frame(), cube)), Named(out));

    shown.Key(Qt::Key_U);
    QVERIFY(shown.game.Cells.IsLit({0, 0, 0}));
    shown.Tick(0.075);
    halfway = shown.SeenAt(shown.Frame(), cube);
    QVERIFY2(StrictlyBetween(halfway, out, lit), qPrintable(Named(halfway)));

    // A click mid-fade presses the board as it stands; the picture turns back from where it is.
    shown.Press(cube, Qt::LeftButton);
    QVERIFY(!shown.game.Cells.IsLit({0, 0, 0}));
    QCOMPARE(Named(shown.SeenAt(shown.Frame(), cube)), Named(halfway));
    shown.Tick(0.2);
    QCOMPARE(Named(shown.SeenAt(shown.Frame(), cube)), Named(out));
    shown.Key(Qt::Key_U);
    shown.Tick(0.2);
    QCOMPARE(Named(shown.SeenAt(shown.Frame(), cube)), Named(lit));
  }

  void aMoveOutsideALevelShowsAtOnce() {
    ShownGame shown({1, 1, 1});
    const QPoint cube = shown.FrontFacePixel(0, 0, 0);
    shown.MoveTo(cube);
    QVERIFY(shown.SeenAt(shown.Frame(), cube) != QColor(Qt::white));
    QVERIFY(testsupport::WatchForMessageBox([&] { shown.Press(cube, Qt::LeftButton); }).shown);
    QCOMPARE(Named(shown.SeenAt(shown.Frame(), cube)), Named(Qt::white));
  }
};

QTEST_MAIN(FadeTest)
#include "test_fade.moc"
