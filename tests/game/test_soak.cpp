// A seeded random player sends thousands of pointer, button, key and clock events to a game window
// through the window system's event path; after every event the picture must still agree with the
// puzzle, and now and then the whole history must lead back to the start board and forward again.
// A failure prints the seed; CUBEFLIP_SEED=<seed> replays it.
#include <QMessageBox>
#include <QWheelEvent>
#include <QtTest>
#include <random>

#include "support/grids.h"
#include "support/seed.h"
#include "support/shown_game.h"

using cubeflip::CellIndex;
using cubeflip::GridSize;
using testsupport::ShownGame;

Q_DECLARE_METATYPE(GridSize)

namespace {

constexpr int kEventsPerGame = 10000;

class RandomPlayer {
 public:
  RandomPlayer(ShownGame& shown, std::uint32_t seed) : shown_(shown), random_(seed) {}

  // One event of a kind and place chosen at random; returns what it was, for failure messages.
  QString Act() {
    const int kind = Pick(0, 99);
    if (kind < 40) return MoveOverACube();
    if (kind < 50) return MoveAnywhere();
    if (kind < 62) return Click(Qt::LeftButton);
    if (kind < 70) return Drag();
    if (kind < 74) return Click(Qt::MiddleButton);
    if (kind < 84) return PressAKey();
    if (kind < 86) return TurnTheWheel();
    return Tick();
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<>(low, high)(random_); }
  Qt::KeyboardModifiers Keys() {
    switch (Pick(0, 7)) {
      case 0:
        return Qt::ControlModifier;
      case 1:
        return Qt::ShiftModifier;
      case 2:
        return Qt::AltModifier;
      default:
        return Qt::NoModifier;
    }
  }
  QPoint AnyPixel() {
    return {Pick(0, testsupport::kViewWidth - 1), Pick(0, testsupport::kViewHeight - 1)};
  }

  // Aims at a random cube's projected centre (where the camera started), give or take a few pixels.
  QString MoveOverACube() {
    const GridSize s = shown_.game.Cells.Size();
    const QPoint at = shown_.FrontFacePixel(Pick(0, s.x - 1), Pick(0, s.y - 1), Pick(0, s.z - 1)) +
                      QPoint(Pick(-4, 4), Pick(-4, 4));
    pointer_ = at;
    shown_.MoveTo(at, Qt::NoButton, Keys());
    return QString("move to cube pixel %1,%2").arg(at.x()).arg(at.y());
  }
  QString MoveAnywhere() {
    const QPoint at = AnyPixel();
    pointer_ = at;
    shown_.MoveTo(at, Qt::NoButton, Keys());
    return QString("move to %1,%2").arg(at.x()).arg(at.y());
  }
  QString Click(Qt::MouseButton button) {
    shown_.Press(pointer_, button, Keys());
    return QString("click %1").arg(button);
  }
  QString Drag() {
    const Qt::KeyboardModifiers keys = Keys();
    QPoint at = AnyPixel();
    shown_.PressAndHold(at, Qt::RightButton, keys);
    for (int step = Pick(1, 5); step > 0; --step) {
      at += QPoint(Pick(-40, 40), Pick(-40, 40));
      shown_.MoveTo(at, Qt::RightButton, keys);
    }
    shown_.Release(at, Qt::RightButton);
    pointer_ = at;
    return QString("right drag with keys %1").arg(keys.toInt());
  }
  QString PressAKey() {
    struct Key {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    };
    static const Key kKeys[] = {
        {Qt::Key_U, Qt::NoModifier},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_R, Qt::NoModifier},
        {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_F5, Qt::NoModifier},
        {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_A, Qt::NoModifier},
    };
    const Key& key = kKeys[Pick(0, static_cast<int>(std::size(kKeys)) - 1)];
    shown_.Key(key.key, key.modifiers);
    return QString("key %1 with %2").arg(key.key).arg(key.modifiers.toInt());
  }
  QString TurnTheWheel() {
    const int notches = Pick(-3, 3);
    QWheelEvent event(pointer_, shown_.Viewer()->mapToGlobal(pointer_), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(shown_.Viewer(), &event);
    return QString("wheel %1 notches").arg(notches);
  }
  QString Tick() {
    const double seconds = Pick(0, 300) / 1000.0;
    shown_.Tick(seconds);
    return QString("tick %1 s").arg(seconds);
  }

  ShownGame& shown_;
  std::mt19937 random_;
  QPoint pointer_{0, 0};
};

// Everything that must hold between any two events; empty when it does.
QString BrokenInvariant(ShownGame& shown, float cameraDistance) {
  auto& game = shown.game;
  const cubeflip::ViewState& view = game.View();
  const GridSize s = game.Cells.Size();
  if (game.HoverCube()) {
    const CellIndex h = game.HoverCube()->Index();
    if (!s.Contains(h) || !game.FindCube(h.i, h.j, h.k) ||
        !(*game.FindCube(h.i, h.j, h.k) == *game.HoverCube())) {
      return "HoverCube is not a cube of this grid";
    }
  }
  if (view.cursor) {
    if (view.hover != view.cursor) return "the cursor is not the hovered cell";
    if (view.peel.Hides(s, *view.cursor)) return "the cursor is in a peeled layer";
  }
  // Only the hovered cube and its neighbours may differ from their cells, and the neighbours all
  // blink together; peeled cells show nothing.
  QList<CellIndex> neighbours;
  if (game.HoverCube()) {
    for (const CellIndex& step : cubeflip::kFaceNeighbourSteps) {
      if (s.Contains(game.HoverCube()->Index() + step))
        neighbours.append(game.HoverCube()->Index() + step);
    }
  }
  QString broken;
  int neighboursOutOfStep = 0;
  int neighboursShown = 0;
  cubeflip::ForEachCell(s, [&](CellIndex c) {
    if (!broken.isEmpty()) return;
    const bool hovered = view.hover == c;
    const bool peeled = view.peel.Hides(s, c);
    const bool shownCube = game.FindCube(c.i, c.j, c.k)->Visible();
    if (shown.CubeRed(c.i, c.j, c.k) != hovered)
      broken = "a cube other than the hovered one is red";
    if (peeled && shownCube) broken = "a peeled cube is drawn";
    if (peeled || shownCube == game.Cells.IsLit(c)) return;
    if (neighbours.contains(c)) {
      ++neighboursOutOfStep;
    } else if (!hovered) {
      broken = QString("cube %1,%2,%3 differs from its cell").arg(c.i).arg(c.j).arg(c.k);
    }
  });
  if (!broken.isEmpty()) return broken;
  for (const CellIndex& c : neighbours) neighboursShown += view.peel.Hides(s, c) ? 0 : 1;
  if (neighboursOutOfStep != 0 && neighboursOutOfStep != neighboursShown) {
    return "only some of the hovered cube's neighbours are inverted";
  }
  const float distance =
      (game.GLCamera.AbsolutePosition() - game.gldcCamera.AbsolutePosition()).length();
  if (std::fabs(distance - cameraDistance) > 1e-3f * cameraDistance) {
    return QString("camera distance changed to %1").arg(distance);
  }
  const QVector3D target = game.gldcCamera.AbsolutePosition();
  const float spacing = 2.0f * target.x() / static_cast<float>(s.x);
  if (s.x > 0 &&
      (spacing < 10.0f || spacing > 30.0f || target != QVector3D(s.x, s.y, s.z) * spacing / 2.0f)) {
    return QString("camera target %1 off the box's rule").arg(target.x());
  }
  const float focalLength = game.GLCamera.FocalLength();
  if (focalLength < 20.0f || focalLength > 200.0f) {
    return QString("focal length %1 beyond its limits").arg(focalLength);
  }
  if (game.IsSolved() != (game.Cells.LitCount() == 0))
    return "IsSolved disagrees with the lit count";
  if (!game.isVisible()) return "a key closed the game";
  if (view.hints == cubeflip::ViewState::Hints::Off && !view.hintMarks.empty())
    return "hint marks shown with the hints off";
  if (view.hints == cubeflip::ViewState::Hints::NextMove && view.hintMarks.size() > 1)
    return "more than one next move marked";
  for (const CellIndex& c : view.hintMarks) {
    if (!s.Contains(c)) return "a hint mark outside the box";
  }
  if (game.StatusCard().isVisible() &&
      game.StatusCard().Lines().front().rfind(
          "Moves " + std::to_string(game.Session().MoveCount()) + " ", 0) != 0) {
    return "the card's move count is not the session's";
  }
  return {};
}

// Undoing every step gives the session's start board, and redoing every step gives back the board
// and move count of now; the picture follows throughout.
QString BrokenHistory(ShownGame& shown) {
  const cubeflip::PlaySession& session = shown.game.Session();
  const std::vector<bool> now = testsupport::Snapshot(shown.game.Cells);
  const std::int64_t moves = session.MoveCount();
  int redoable = 0;
  for (; session.CanRedo(); ++redoable) shown.Key(Qt::Key_R);
  while (session.CanUndo()) shown.Key(Qt::Key_U);
  if (testsupport::Snapshot(shown.game.Cells) !=
      std::vector<bool>(session.StartBoard().begin(), session.StartBoard().end())) {
    return "undoing everything does not give the start board";
  }
  if (session.MoveCount() != 0) return "undoing everything leaves moves counted";
  while (session.CanRedo()) shown.Key(Qt::Key_Y, Qt::ControlModifier);
  for (int step = 0; step < redoable; ++step) shown.Key(Qt::Key_Z, Qt::ControlModifier);
  if (testsupport::Snapshot(shown.game.Cells) != now || session.MoveCount() != moves) {
    return "the history does not lead back to where play was";
  }
  return {};
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void randomPlayKeepsThePictureInStepWithThePuzzle_data() {
    QTest::addColumn<GridSize>("size");
    QTest::newRow("1x1x1") << GridSize{1, 1, 1};
    QTest::newRow("3x3x3") << GridSize{3, 3, 3};
    QTest::newRow("2x5x7") << GridSize{2, 5, 7};
  }
  void randomPlayKeepsThePictureInStepWithThePuzzle() {
    QFETCH(GridSize, size);
    const std::uint32_t seed = testsupport::Seed(QTest::currentDataTag());
    ShownGame shown(size);
    const float cameraDistance =
        (shown.game.GLCamera.AbsolutePosition() - shown.game.gldcCamera.AbsolutePosition())
            .length();
    RandomPlayer player(shown, seed);
    // A win message would stop the player: close each one as soon as it shows.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
    });
    closer.start(1);
    std::int64_t hintsBefore = 0;
    for (int event = 0; event < kEventsPerGame; ++event) {
      const QString what = player.Act();
      QString broken = BrokenInvariant(shown, cameraDistance);
      if (shown.game.Session().HintsUsed() < hintsBefore) broken = "a hint was taken back";
      hintsBefore = shown.game.Session().HintsUsed();
      QVERIFY2(
          broken.isEmpty(),
          qPrintable(
              QString("event %1 (%2), seed %3: %4").arg(event).arg(what).arg(seed).arg(broken)));
      if (event % 200 == 0) {
        const QString history = BrokenHistory(shown);
        QVERIFY2(history.isEmpty(),
                 qPrintable(QString("event %1, seed %2: %3").arg(event).arg(seed).arg(history)));
        QCoreApplication::processEvents();  // lets frames get drawn now and then
      }
    }
  }
};

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
