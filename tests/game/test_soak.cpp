// A seeded random player sends thousands of pointer, button, key and clock events to a game window
// through the window system's event path, and so through the game driver, pressing every key of
// the command table; after every event the lattice (of the board's box, its fading cubes too), the
// camera and the card must show exactly what the game core holds, and now and then the whole
// history must lead back to the start board and forward again. The rules themselves are soaked on
// the core alone (tests/core/test_coresoak.cpp); this is the window's part. A failure prints the
// seed; CUBEFLIP_SEED=<seed> replays it.
#include <QMessageBox>
#include <QWheelEvent>
#include <QtTest>
#include <random>

#include "core/commandtable.h"
#include "desktop/gamekeys.h"
#include "support/grids.h"
#include "support/seed.h"
#include "support/shown_game.h"

using cubeflip::CellIndex;
using cubeflip::GridSize;
using testsupport::ShownGame;

Q_DECLARE_METATYPE(GridSize)

namespace {

constexpr int kEventsPerGame = 5000;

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
  // A key row of the command table, or now and then a key the game leaves alone.
  QString PressAKey() {
    if (Pick(0, 19) == 0) {
      shown_.Key(Qt::Key_A, Keys());
      return "key A";
    }
    std::vector<const cubeflip::CommandRow*> keyRows;
    for (const cubeflip::CommandRow& row : cubeflip::CommandTable()) {
      if (!cubeflip::IsPointerInput(row.input)) keyRows.push_back(&row);
    }
    const cubeflip::CommandRow& row =
        *keyRows[static_cast<std::size_t>(Pick(0, static_cast<int>(keyRows.size()) - 1))];
    shown_.Key(cubeflip::QtKeyOf(row.input), cubeflip::QtModifiersOf(row.modifiers));
    return QString("key %1 (%2)")
        .arg(QString::fromStdString(std::string(row.documentedAs)),
             QString::fromStdString(std::string(row.name)));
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

glm::vec3 Colour(const cubeflip::TGLMaterial& material) {
  const glm::vec4 diffuse = material.FrontProperties.Diffuse;
  return glm::vec3(diffuse);
}

// Everything that must hold between any two events; empty when it does.
QString BrokenInvariant(ShownGame& shown) {
  auto& game = shown.game;
  const cubeflip::GameCore& core = game.Core();
  const GridSize s = game.Cells.Size();
  const cubeflip::TGLCubeLattice* lattice = game.Driver().Scene().Cubes();
  if (!lattice || lattice->Size() != s) return "the lattice is not of the board's box";
  if (game.HoverCube() && !s.Contains(game.HoverCube()->Index()))
    return "HoverCube is not a cube of this grid";
  QString broken;
  cubeflip::ForEachCell(s, [&](CellIndex c) {
    if (!broken.isEmpty()) return;
    const cubeflip::CellLook look = core.LookOf(c);
    const cubeflip::TGLCubeLattice& cubes = game.FindCube(c.i, c.j, c.k)->Lattice();
    const cubeflip::TCubeShape shape =
        look.shape == cubeflip::CellShape::Cube    ? cubeflip::TCubeShape::Solid
        : look.shape == cubeflip::CellShape::Ghost ? cubeflip::TCubeShape::Wire
                                                   : cubeflip::TCubeShape::Hidden;
    const glm::vec4 colour =
        look.tint == cubeflip::CellTint::Highlight ? cubeflip::GameScene::kHighlightColour
        : look.shape == cubeflip::CellShape::Ghost ? cubeflip::GameScene::kGhostColour
                                                   : cubeflip::GameScene::kNormalColour;
    if (cubes.CubeShape(c) != shape || cubes.CubeMark(c) != look.marks ||
        Colour(game.FindCube(c.i, c.j, c.k)->Material()) != glm::vec3(colour)) {
      broken = QString("cube %1,%2,%3 is not drawn as its look").arg(c.i).arg(c.j).arg(c.k);
    }
    // A fading cube is drawn at the opacity its look gives it, and only while its look fades.
    const cubeflip::TGLCubeLattice::FadingCube* fade = cubes.FadeOf(c);
    if (cubes.CubeFades(c) != look.fading || (fade != nullptr) != look.fading ||
        (fade && fade->opacity != look.fadeOpacity)) {
      broken = QString("cube %1,%2,%3 does not fade as its look").arg(c.i).arg(c.j).arg(c.k);
    }
  });
  if (!broken.isEmpty()) return broken;
  const cubeflip::CameraPlace& place = core.Camera();
  const glm::vec3 offset(static_cast<float>(place.offset.x), static_cast<float>(place.offset.y),
                         static_cast<float>(place.offset.z));
  if (game.GLCamera.Position() != offset ||
      game.GLCamera.FocalLength() != static_cast<float>(place.focalLength) ||
      game.GLCamera.DepthOfView() != static_cast<float>(place.depthOfView)) {
    return "the camera is not where the core puts it";
  }
  const cubeflip::Vector3 target = cubeflip::CameraTarget(s, core.View().spacing);
  if (game.gldcCamera.AbsolutePosition() != glm::vec3(static_cast<float>(target.x + place.pan.x),
                                                      static_cast<float>(target.y + place.pan.y),
                                                      static_cast<float>(target.z + place.pan.z))) {
    return "the camera's target is not where the spread and the pan put it";
  }
  if (game.StatusCard().isVisible() != (core.View().card || core.View().controls))
    return "the card is not where it should be";
  const std::vector<std::string> lines =
      core.View().controls ? std::vector<std::string>{} : cubeflip::StatusLines(core.Status());
  if (game.StatusCard().isVisible() && game.StatusCard().Lines() != lines) {
    return "the card does not read the record";
  }
  if (game.IsSolved() != (game.Cells.LitCount() == 0))
    return "IsSolved disagrees with the lit count";
  if (!game.isVisible()) return "a key closed the game";
  return {};
}

// The keys of the table's rows that send `Step`, taken in turn: each of them walks the history.
template <typename Step>
class HistoryKeys {
 public:
  HistoryKeys() {
    for (const cubeflip::CommandRow& row : cubeflip::CommandTable()) {
      if (std::holds_alternative<Step>(row.command)) rows_.push_back(&row);
    }
  }
  void Press(ShownGame& shown) {
    const cubeflip::CommandRow& row = *rows_[next_++ % rows_.size()];
    shown.Key(cubeflip::QtKeyOf(row.input), cubeflip::QtModifiersOf(row.modifiers));
  }

 private:
  std::vector<const cubeflip::CommandRow*> rows_;
  std::size_t next_ = 0;
};

// Undoing every step gives the session's start board, and redoing every step gives back the board
// and move count of now; the picture follows throughout.
QString BrokenHistory(ShownGame& shown) {
  // The history is walked by keys; the controls panel would take the first of them.
  if (shown.game.View().controls) shown.Key(Qt::Key_Escape);
  HistoryKeys<cubeflip::cmd::Undo> undo;
  HistoryKeys<cubeflip::cmd::Redo> redo;
  const cubeflip::PlaySession& session = shown.game.Session();
  const std::vector<bool> now = testsupport::Snapshot(shown.game.Cells);
  const std::int64_t moves = session.MoveCount();
  int redoable = 0;
  for (; session.CanRedo(); ++redoable) redo.Press(shown);
  while (session.CanUndo()) undo.Press(shown);
  if (testsupport::Snapshot(shown.game.Cells) !=
      std::vector<bool>(session.StartBoard().begin(), session.StartBoard().end())) {
    return "undoing everything does not give the start board";
  }
  if (session.MoveCount() != 0) return "undoing everything leaves moves counted";
  while (session.CanRedo()) redo.Press(shown);
  for (int step = 0; step < redoable; ++step) undo.Press(shown);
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
      QString broken = BrokenInvariant(shown);
      // Only a new session, with no history yet, starts the hints used again.
      const cubeflip::PlaySession& session = shown.game.Session();
      if (session.HintsUsed() < hintsBefore && (session.CanUndo() || session.CanRedo()))
        broken = "a hint was taken back";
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
        // The solver's answers come in only here: a level dealt or a board dealt at random begins
        // a new session, whose hints start again.
        hintsBefore = shown.game.Session().HintsUsed();
      }
    }
  }
};

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
