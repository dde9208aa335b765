// A seeded random player drives the game core with every command of the command table, chosen from
// the table itself, and with the pointer, fingers on the view (taps, drags, pinches, cancels), the
// view's size, the clock and the solver's answers (some arriving late, after newer work made them
// stale), on boxes from 1 x 1 x 1 to 12 x 12 x 12 and a long one. After every command the cells it
// named are drawn again in a cache of looks, and cubes fade only in a level and never longer than
// their time; now and then the whole cache must equal the look of board and view, the cursor must
// sit inside the box and outside the peel, hint marks must be a solution, and the history must lead
// back to the start board and forward again. A touch presses only where its finger went down and
// lifted without straying (on the layer map, wherever within reach it lifts), and once the last
// finger lifts nothing is hovered or blinking unless the keyboard cursor shows; over the layer map
// the pointer hovers its square's cell, and the map's pager turns pages without touching the
// board. A framed camera shows every corner of the box within the view's free area, between its
// near and far planes, and only framing or Home moves the camera nearer or farther. At the end it
// prints how often each command of the table ran; every one must have. The cache of looks stands
// for the scene's lattice: its size stays the board's unless the box changed and said so, and an
// answer to work older than the newest of its worker changes nothing. A failure names the rule it
// broke and prints the seed; CUBEFLIP_SEED=<seed> replays it.
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "core/commandtable.h"
#include "view/lens.h"
#include "puzzle/boardcode.h"
#include "support/core.h"
#include "support/seed.h"

using namespace cubeflip;
using testsupport::CoreGame;

Q_DECLARE_METATYPE(GridSize)

namespace {

// How often the whole box is checked; boxes this small are checked after every command.
constexpr int kCommandsBetweenChecks = 250;
constexpr std::int64_t kAlwaysCheckedCells = 125;

class RandomPlayer {
 public:
  RandomPlayer(GridSize size, std::uint32_t seed, std::map<std::string, int>& runs,
               bool answersBetweenChecks)
      : game_(size),
        home_(size),
        random_(seed),
        runs_(runs),
        answersBetweenChecks_(answersBetweenChecks) {
    looks_.resize(static_cast<std::size_t>(size.CellCount()));
    ForEachCell(size, [&](CellIndex cell) { Look(cell) = game_.core.LookOf(cell); });
    distance_ = Length(game_.core.Camera().offset);
  }

  // One command chosen at random and carried out; returns what it was, for failure messages, or
  // an empty text and `broken` set.
  QString Act(QString& broken) {
    QString what;
    const Command command = Choose(what);
    const std::vector<std::uint8_t> before = game_.core.Board().Board();
    KeepHistory(command);
    const GridSize box = game_.core.Board().Size();
    const std::int64_t level = game_.core.Status().level;
    const bool controls = game_.core.View().controls;
    const std::int64_t moves = game_.core.Session().MoveCount();
    const Changes changes = game_.core.Apply(command);
    if (const auto* size = std::get_if<cmd::ViewSize>(&command)) view_ = *size;
    broken = Follow(changes, before, command);
    if (broken.isEmpty()) broken = FollowFingers(command, moves);
    if (broken.isEmpty()) broken = FollowCamera(command);
    KeepNewSession(command);
    // N asks for the ladder's next place: the next level, or level 1 of the next box.
    // At the ladder's top it stays, and says so.
    if (broken.isEmpty() && std::holds_alternative<cmd::NextLevel>(command) && !controls) {
      const LadderPlace next = NextLadderPlace(box, level);
      if (next == LadderPlace{box, level}) {
        if (!changes.work.empty() || game_.core.Status().notice.empty())
          broken = "N at the last level asked for a level or said nothing";
      } else if (changes.work.empty() || !(changes.work.back().size == next.box) ||
                 changes.work.back().level != next.level) {
        broken = "N did not ask for the ladder's next place";
      }
    }
    if (broken.isEmpty()) broken = BrokenFades(command);
    if (broken.isEmpty()) broken = BrokenLevelMarks(command);
    if (broken.isEmpty()) broken = BrokenLevelRecord();
    // As a window does when the picture moved under the pointer: what it picks there now.
    if (broken.isEmpty() && changes.repick) Apply(cmd::PointerOver{AnyCellOrNone()});
    if (broken.isEmpty()) broken = TakeBrokenBetween();
    return what;
  }

  // Everything that must hold between two commands; empty when it does.
  QString BrokenState() {
    AnswerNewestWork();
    if (const QString broken = TakeBrokenBetween(); !broken.isEmpty()) return broken;
    // The history is walked by Undo and Redo below; the controls panel would take the first.
    if (game_.core.View().controls) Apply(cmd::Nothing{});
    const GridSize size = game_.core.Board().Size();
    const ViewState& view = game_.core.View();
    QString broken;
    ForEachCell(size, [&](CellIndex cell) {
      if (broken.isEmpty() && !(Look(cell) == game_.core.LookOf(cell))) {
        broken = QString("cell %1,%2,%3 not shown as its look").arg(cell.i).arg(cell.j).arg(cell.k);
      }
    });
    if (!broken.isEmpty()) return broken;
    if (view.cursor) {
      if (!size.Contains(*view.cursor)) return "the cursor is outside the box";
      if (view.peel.Hides(size, *view.cursor)) return "the cursor is in a peeled layer";
      if (view.hover != view.cursor) return "the cursor is not the hovered cell";
    }
    if (view.hover && !size.Contains(*view.hover)) return "the hover is outside the box";
    if (view.hints == ViewState::Hints::Off && !view.hintMarks.empty())
      return "hint marks with the hints off";
    // In a level the game knows a solution, the deal's presses and the moves since: the marks are
    // never longer than it.
    const std::optional<std::vector<CellIndex>> known = KnownSolution();
    if (view.hints == ViewState::Hints::Solution) {
      PuzzleGrid board = testsupport::MakeGrid(size);
      board.SetBoard(game_.core.Board().Board());
      for (CellIndex cell : view.hintMarks) board.ToggleCell(cell);
      if (!board.IsSolved()) return "the solution's marks do not clear the board";
      if (known && view.hintMarks.size() > known->size())
        return QString("%1 marks where the level's own presses give %2")
            .arg(view.hintMarks.size())
            .arg(known->size());
    } else if (view.hints == ViewState::Hints::NextMove) {
      const std::optional<ShortestSolution> solution = SolutionNow();
      const auto marked = [&](const std::vector<CellIndex>& presses) {
        return std::find(presses.begin(), presses.end(), view.hintMarks[0]) != presses.end();
      };
      if (view.hintMarks.size() != 1 ||
          !((solution && marked(solution->presses)) || (known && marked(*known)))) {
        return "the next move is not a press of a shortest solution";
      }
    }
    const double distance = Length(game_.core.Camera().offset);
    if (std::fabs(distance - distance_) > 1e-6 * distance_) return "the camera's distance changed";
    const double focal = game_.core.Camera().focalLength;
    if (focal < CameraPlace::kShortestFocalLength || focal > CameraPlace::kLongestFocalLength)
      return "the focal length is beyond its limits";
    if (view.spacing < ViewState::kClosedSpacing || view.spacing > ViewState::kWidestSpacing)
      return "the spacing is beyond its limits";
    // Once the first fingers lifted, the texts are a touch screen's for the rest of the game.
    if (view.touch != touched_) return "the touch screen is not as the fingers say";
    const std::string controlsLine = StatusLines(game_.core.Status()).back();
    if (controlsLine != (touched_ ? "Tap Controls for the controls" : kControlsLine))
      return QString("the card asks for the controls with \"%1\"")
          .arg(QString::fromStdString(controlsLine));
    const PlaySession& session = game_.core.Session();
    if (game_.core.Status().moves != session.MoveCount())
      return "the card's moves are not the session's";
    if (session.MoveCount() != static_cast<std::int64_t>(PressesSinceRestart().size()))
      return "the moves are not the presses since the restart before the history's position";
    if (session.CanUndo() != (position_ > 0) || session.CanRedo() != (position_ < history_.size()))
      return "the history's position is not where the steps put it";
    return BrokenHistory();
  }

  // Only framing, and Home, move the camera nearer or farther.
  QString FollowCamera(const Command& command) {
    const QString broken = BrokenFraming();
    if (game_.core.Camera().framed || std::holds_alternative<cmd::Home>(command)) {
      distance_ = Length(game_.core.Camera().offset);
    }
    return broken;
  }

  // Worked out from the camera's place and the lens alone: each corner of the box (cube centres
  // `spacing` apart, edges 5) in front of the near plane, within the depth of view, and shown
  // inside the view less the map's panel.
  QString BrokenFraming() const {
    const CameraPlace& camera = game_.core.Camera();
    if (!camera.framed) return {};
    const GridSize size = game_.core.Board().Size();
    const double spacing = game_.core.View().spacing;
    const LayerMapLayout map = game_.core.Map();
    double right = view_.width;
    double bottom = view_.height;
    if (!map.layers.empty()) {
      (map.edge == LayerMapEdge::Bottom ? bottom : right) =
          map.edge == LayerMapEdge::Bottom ? map.panel.y : map.panel.x;
    }
    const Vector3 target = CameraTarget(size, static_cast<float>(spacing));
    const Vector3 eye{target.x + camera.pan.x + camera.offset.x,
                      target.y + camera.pan.y + camera.offset.y,
                      target.z + camera.pan.z + camera.offset.z};
    const CameraFrame frame = camera.Frame();
    const auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const double pixels = PixelsAtUnitDepth(camera.focalLength);
    const double nearPlane =
        NearPlaneDistance(camera.focalLength, int(view_.width), int(view_.height));
    for (int n = 0; n < 8; ++n) {
      const auto edge = [&](bool high, std::int32_t count) {
        return high ? spacing * (count - 1) + 2.5 : -2.5;
      };
      const Vector3 from{edge(n & 1, size.x) - eye.x, edge(n & 2, size.y) - eye.y,
                         edge(n & 4, size.z) - eye.z};
      const double depth = dot(from, frame.forward);
      if (depth <= nearPlane) return "a corner of the framed box before the near plane";
      if (depth >= nearPlane + camera.depthOfView)
        return "a corner of the framed box beyond the far plane";
      const double x = view_.width / 2.0 + pixels * dot(from, frame.right) / depth;
      const double y = view_.height / 2.0 - pixels * dot(from, frame.up) / depth;
      if (x < -1e-6 || x > right + 1e-6 || y < -1e-6 || y > bottom + 1e-6)
        return QString("a corner of the framed box at %1,%2, outside %3 x %4")
            .arg(x)
            .arg(y)
            .arg(right)
            .arg(bottom);
    }
    return {};
  }

  // Cubes fade only in a level, each once, inside the box, and no fade outlives kFadeSeconds of
  // ticks: a tick that long leaves none.
  QString BrokenFades(const Command& command) {
    const std::vector<ViewState::Fade>& fades = game_.core.View().fades;
    if (fades.empty()) return {};
    if (game_.core.Status().level == 0) return "a cube fades outside a level";
    const GridSize size = game_.core.Board().Size();
    for (std::size_t n = 0; n < fades.size(); ++n) {
      if (!size.Contains(fades[n].cell)) return "a fading cube outside the box";
      if (fades[n].seconds < 0.0 || fades[n].seconds >= ViewState::kFadeSeconds)
        return QString("a fade at %1 s").arg(fades[n].seconds);
      for (std::size_t m = 0; m < n; ++m) {
        if (fades[m].cell == fades[n].cell) return "a cube fades twice";
      }
    }
    const auto* tick = std::get_if<cmd::Tick>(&command);
    if (tick && tick->seconds >= ViewState::kFadeSeconds) return "a fade outlived its time";
    return {};
  }

  // A celebration only in a level just solved, within its time; a level solved in this run is on
  // the picker's record with no more moves than this solve.
  QString BrokenLevelRecord() {
    const StatusFacts status = game_.core.Status();
    if (const auto& celebration = game_.core.View().celebration) {
      if (status.level == 0 || !game_.core.Board().IsSolved()) return "a celebration off a solved level";
      if (celebration->seconds >= ViewState::kCelebrationSeconds) return "a celebration outlived its time";
    }
    if (status.level > 0 && status.solved) {
      const LadderPlace place{game_.core.Board().Size(), status.level};
      const std::optional<std::int64_t> best = game_.core.SharedLevelRecord()->BestAt(place);
      if (LadderStepIndex(place) && (!best || *best > status.solvedMoves))
        return "a level solved is not on the picker's record";
    }
    return {};
  }

  // The newest hint work's answer completes the marks: in a level they are then a solution no
  // longer than the one the game knows.
  QString BrokenLevelMarks(const Command& command) {
    const auto* answer = std::get_if<SolverAnswer>(&command);
    if (!answer || answer->generation == 0 || answer->generation != newestHintGeneration_)
      return {};
    const ViewState& view = game_.core.View();
    const std::optional<std::vector<CellIndex>> known = KnownSolution();
    if (!known || view.hints != ViewState::Hints::Solution) return {};
    ++runs_["level marks checked"];
    PuzzleGrid board = testsupport::MakeGrid(game_.core.Board().Size());
    board.SetBoard(game_.core.Board().Board());
    for (CellIndex cell : view.hintMarks) board.ToggleCell(cell);
    if (!board.IsSolved()) return "a level's solution marks do not clear the board";
    if (view.hintMarks.size() > known->size())
      return QString("%1 marks where the level's own presses give %2")
          .arg(view.hintMarks.size())
          .arg(known->size());
    return {};
  }

  bool AlwaysChecked() const {
    return game_.core.Board().Size().CellCount() <= kAlwaysCheckedCells;
  }

 private:
  static double Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
  int Pick(int low, int high) { return std::uniform_int_distribution<>(low, high)(random_); }
  CellLook& Look(CellIndex cell) {
    return looks_[static_cast<std::size_t>(game_.core.Board().Size().Offset(cell))];
  }
  std::optional<CellIndex> AnyCellOrNone() {
    if (Pick(0, 3) == 0) return std::nullopt;
    return AnyCell();
  }
  CellIndex AnyCell() {
    const GridSize size = game_.core.Board().Size();
    return {Pick(0, size.x - 1), Pick(0, size.y - 1), Pick(0, size.z - 1)};
  }

  Command Choose(QString& what) {
    const int kind = Pick(0, 99);
    if (kind < 60) {
      const auto table = CommandTable();
      const CommandRow& row = table[static_cast<std::size_t>(Pick(0, int(table.size()) - 1))];
      ++runs_[std::string(row.name)];
      what = QString::fromStdString(std::string(row.name));
      switch (row.input) {
        case Input::LeftClick: {
          const cmd::PointerDown press{double(Pick(0, 631)), double(Pick(0, 445)), kLeftButton};
          what += QString(" at %1,%2").arg(press.x).arg(press.y);
          return press;
        }
        case Input::RightDrag: {
          // A drag from where the last right press, or the drag, left the pointer.
          const GameCore::PointerPlace& from = game_.core.DragFrom();
          const cmd::PointerMove drag{from.x + Pick(-40, 40), from.y + Pick(-40, 40), kRightButton,
                                      kNoModifier, std::nullopt};
          what += QString(" to %1,%2").arg(drag.x).arg(drag.y);
          return drag;
        }
        case Input::Wheel: {
          const cmd::Zoom zoom{Pick(-6, 6) / 2.0};
          what += QString(" %1").arg(zoom.notches);
          return zoom;
        }
        default:
          break;
      }
      // The front end answers the paste key's read with the clipboard's text.
      if (std::holds_alternative<cmd::ReadClipboard>(row.command)) return SomeCode(what);
      return row.command;
    }
    if (kind < 72) {
      // The pointer as a window reports it: a motion with the cell picked there (any buttons but
      // the right alone, or with a modifier), a press of another button, a release, or a cell
      // picked again after the picture moved.
      std::optional<CellIndex> cell;
      if (Pick(0, 4) > 0) cell = AnyCell();
      what = cell ? QString("over %1,%2,%3").arg(cell->i).arg(cell->j).arg(cell->k) : "over none";
      const double x = Pick(0, 631);
      const double y = Pick(0, 445);
      switch (Pick(0, 5)) {
        case 0:
          return cmd::PointerOver{cell};
        case 1:
          what += " (right press)";
          return cmd::PointerDown{x, y, kRightButton};
        case 2:
          what += " (release)";
          return cmd::PointerUp{x, y, Pick(0, 1) == 0 ? kLeftButton : kRightButton};
        case 3:
          what += " (right drag with Ctrl: no turn)";
          return cmd::PointerMove{x, y, kRightButton, kCtrl, cell};
        default:
          return cmd::PointerMove{x, y, Pick(0, 1) == 0 ? kNoButton : kLeftButton, kNoModifier,
                                  cell};
      }
    }
    if (kind < 80) return ChooseTouch(what);
    if (kind < 92 && Pick(0, 5) == 0) {
      // The view as a window, a full screen or a phone lays it out, at three device scales.
      constexpr cmd::ViewSize kSizes[] = {{632, 446, 1}, {1280, 1024, 1}, {390, 700, 1}};
      cmd::ViewSize size = kSizes[Pick(0, 2)];
      size.deviceScale = Pick(0, 2) == 0 ? 1.0 : Pick(0, 1) == 0 ? 1.5 : 2.0;
      what = QString("view %1 x %2 at %3").arg(size.width).arg(size.height).arg(size.deviceScale);
      return size;
    }
    if (kind < 92) {
      const double seconds = Pick(0, 400) / 1000.0;
      what = QString("tick %1").arg(seconds);
      return cmd::Tick{seconds};
    }
    if (kind < 99 && answersBetweenChecks_ && (!pending_.empty() || !late_.empty())) {
      what = "answer";
      return Answer();
    }
    const auto seed = static_cast<std::uint32_t>(random_());
    switch (Pick(0, 4)) {
      case 0:
        what = "new game";
        return cmd::NewGame{};
      case 1:
        what = "fill";
        return cmd::Fill{};
      case 2:
        what = "clean";
        return cmd::Clean{};
      case 3:
        what = QString("random game %1").arg(seed);
        return cmd::RandomGame{seed};
      default:
        break;
    }
    what = "new board";
    PuzzleGrid board = testsupport::MakeGrid(game_.core.Board().Size());
    board.RandomizeGrid(seed);
    return cmd::NewBoard{board.Board()};
  }

  // A finger goes down (up to three at once), moves a few pixels (now and then past the threshold
  // of a turn) over its own cube or another, lifts over its own cube or another, or is cancelled.
  Command ChooseTouch(QString& what) {
    const int action = fingers_.empty() ? 0 : Pick(fingers_.size() < 3 ? 0 : 1, 6);
    if (action == 0) {
      const Finger finger{nextFinger_++, double(Pick(0, 631)), double(Pick(0, 445)),
                          AnyCellOrNone()};
      fingers_.push_back(finger);
      fingers_.back().start = {finger.touch.x, finger.touch.y};
      fingers_.back().down = TouchedCell(finger.touch);
      what = QString("finger %1 down").arg(finger.touch.id);
      return cmd::TouchDown{finger.touch};
    }
    const auto at = static_cast<std::size_t>(Pick(0, int(fingers_.size()) - 1));
    Finger& finger = fingers_[at];
    cmd::Touch touch = finger.touch;
    if (Pick(0, 2) == 0) touch.cell = AnyCellOrNone();
    if (action <= 3) {
      touch.x += Pick(-6, 6);
      touch.y += Pick(-6, 6);
      finger.strayed =
          finger.strayed || std::hypot(touch.x - finger.start.x, touch.y - finger.start.y) >
                                TouchGesture::kTurnAfterPixels;
      finger.touch.x = touch.x;
      finger.touch.y = touch.y;
      what = QString("finger %1 moved").arg(touch.id);
      return cmd::TouchMove{touch};
    }
    lifted_ = finger;
    // A tap that went down on the map keeps its square's cell, however the finger drifts.
    const LayerMapLayout map = game_.core.Map();
    const bool anchored = !finger.strayed && map.panel.Contains(finger.start.x, finger.start.y);
    lifted_.touch.cell = anchored ? finger.down : TouchedCell(touch);
    fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(at));
    touched_ = touched_ || fingers_.empty();
    const bool cancelled = action == 6;
    what = QString("finger %1 %2").arg(touch.id).arg(cancelled ? "cancelled" : "lifted");
    return cmd::TouchUp{touch, cancelled};
  }

  // On the layer map a finger touches the cell of the square under it, whatever was picked.
  std::optional<CellIndex> TouchedCell(const cmd::Touch& touch) const {
    const LayerMapLayout map = game_.core.Map();
    return map.panel.Contains(touch.x, touch.y) ? CellAt(map, touch.x, touch.y) : touch.cell;
  }

  // A finger's press is a step of the history; and what a lift leaves (see the top of the file).
  QString FollowFingers(const Command& command, std::int64_t movesBefore) {
    if (!std::holds_alternative<cmd::TouchUp>(command)) return {};
    const ViewState& view = game_.core.View();
    if (game_.core.Session().MoveCount() != movesBefore) {
      history_.resize(position_);
      history_.push_back(lifted_.touch.cell);
      ++position_;
      ++runs_["touch press"];
      if (lifted_.strayed || !lifted_.touch.cell || !(lifted_.touch.cell == lifted_.down))
        return "a touch pressed that was no tap";
    }
    if (fingers_.empty() && !view.cursor && (view.hover || !view.previewInverted.empty()))
      return "a cube stays hovered after the last finger lifted";
    if (fingers_.empty() && !view.touch) return "the map not sized for fingers once they lifted";
    return {};
  }

  // The clipboard's text: this board's own code, a code of another box or of a level, one with a
  // character changed, or no code at all.
  cmd::PasteCode SomeCode(QString& what) {
    const GridSize size = game_.core.Board().Size();
    std::string code = EncodeBoardCode(size, game_.core.Board().Board());
    // Another box's code takes the game to the row's own box, or from it to one a cell longer.
    const GridSize other = size == home_ ? GridSize{size.x + 1, size.y, size.z} : home_;
    switch (Pick(0, 4)) {
      case 0:
        what += " (own)";
        break;
      case 1:
        what += " (another box)";
        code = EncodeBoardCode(other, std::vector<std::uint8_t>(
                                          static_cast<std::size_t>(other.CellCount()), 1));
        break;
      case 2: {
        what += " (changed)";
        const auto at = static_cast<std::size_t>(Pick(0, static_cast<int>(code.size()) - 1));
        code[at] = code[at] == 'z' ? 'y' : 'z';
        break;
      }
      case 3:
        what += " (a level code)";
        code = EncodeLevelCode(other, Pick(1, 3));
        break;
      default:
        what += " (no code)";
        code = "lights out";
        break;
    }
    return cmd::PasteCode{code};
  }

  // An answer to the newest work of a kind, or one held back earlier: then most likely stale. A
  // third of the answers worked out are held back.
  SolverAnswer Answer() {
    if (!late_.empty() && (pending_.empty() || Pick(0, 1) == 0)) {
      const SolverAnswer answer = late_.front();
      late_.erase(late_.begin());
      return answer;
    }
    const SolverWork work = pending_.back();
    pending_.pop_back();
    const SolverAnswer answer = CarryOut(work, CancelToken::Never());
    if (Pick(0, 2) == 0) {
      late_.push_back(answer);
      return SolverAnswer{work.purpose, 0, std::nullopt, {}};  // of no generation: dropped
    }
    return answer;
  }

  // As the window's workers do: the newest work of a kind is answered, older ones never are; the
  // answers held back arrive as well.
  void AnswerNewestWork() {
    for (const SolverAnswer& answer : late_) Apply(answer);
    late_.clear();
    while (!pending_.empty()) {
      const SolverWork work = pending_.back();
      pending_.pop_back();
      Apply(CarryOut(work, CancelToken::Never()));
    }
  }

  // A command the player sends between its own choices (the answers at a check, the history's
  // walk, a pick again): the first rule one breaks is reported with the next check.
  void Apply(const Command& command) {
    const std::vector<std::uint8_t> before = game_.core.Board().Board();
    KeepHistory(command);
    QString broken = Follow(game_.core.Apply(command), before, command);
    if (broken.isEmpty()) broken = FollowCamera(command);
    if (!broken.isEmpty() && brokenBetween_.isEmpty()) brokenBetween_ = broken;
    KeepNewSession(command);
  }

  QString TakeBrokenBetween() {
    QString broken;
    std::swap(broken, brokenBetween_);
    return broken;
  }

  // A code read or a level dealt begins a new session; one turned down or stale leaves it.
  void KeepNewSession(const Command& command) {
    const PlaySession& session = game_.core.Session();
    if (MayBeginABoard(command) && !session.CanUndo() && !session.CanRedo()) {
      history_.clear();
      position_ = 0;
    }
  }

  static bool MayBeginABoard(const Command& command) {
    const auto* answer = std::get_if<SolverAnswer>(&command);
    return std::holds_alternative<cmd::PasteCode>(command) ||
           (answer && WorkerFor(answer->purpose) == SolverWorker::Deal);
  }

  static bool BeginsABoard(const Command& command) {
    return std::holds_alternative<cmd::NewBoard>(command) ||
           std::holds_alternative<cmd::NewGame>(command) ||
           std::holds_alternative<cmd::Fill>(command) ||
           std::holds_alternative<cmd::Clean>(command);
  }

  // Draws the cells the command named; only board commands may change the board.
  QString Follow(const Changes& changes, const std::vector<std::uint8_t>& before,
                 const Command& command) {
    const GridSize size = game_.core.Board().Size();
    const auto* dealt = std::get_if<SolverAnswer>(&command);
    // The cache of looks stands for the scene's lattice: its size is the board's, or the box
    // changed and said so.
    if (!changes.box && looks_.size() != static_cast<std::size_t>(size.CellCount()))
      return "the box changed without saying so: the lattice is of another box";
    if (dealt && dealt->generation != newestGeneration_[WorkerFor(dealt->purpose)] &&
        (changes.dealt || changes.box || !changes.dealFailure.empty() || changes.card ||
         changes.allCells || !changes.cells.empty()))
      return QString("an answer to older work was taken: generation %1, the newest %2")
          .arg(dealt->generation)
          .arg(newestGeneration_[WorkerFor(dealt->purpose)]);
    if (size.CellCount() == 0) return "the box is empty";
    if (changes.dealt && dealt->purpose == SolverPurpose::Level) {
      dealtPresses_ = dealt->solution ? std::optional(dealt->solution->presses) : std::nullopt;
    }
    if (changes.box) {
      // The ladder's next box, or a pasted code's: built again, as a window builds its scene again.
      const auto* answer = std::get_if<SolverAnswer>(&command);
      const auto* paste = std::get_if<cmd::PasteCode>(&command);
      const bool levelsBox =
          answer && answer->purpose == SolverPurpose::Level && answer->size == size;
      if (!levelsBox && !(paste && EncodeBoardCode(size, game_.core.Board().Board()) == paste->text))
        return "the box changed but not to a level's box or a code's";
      looks_.assign(static_cast<std::size_t>(size.CellCount()), CellLook{});
      ForEachCell(size, [&](CellIndex cell) { Look(cell) = game_.core.LookOf(cell); });
      distance_ = Length(game_.core.Camera().offset);
      return {};
    }
    for (const SolverWork& work : changes.work) {
      // A level's deal is asked for by its box and number alone.
      if (WorkerFor(work.purpose) != SolverWorker::Deal &&
          work.board.size() != static_cast<std::size_t>(size.CellCount()))
        return "work asked with a board of another size";
      if (WorkerFor(work.purpose) == SolverWorker::Hint) newestHintGeneration_ = work.generation;
      newestGeneration_[WorkerFor(work.purpose)] = work.generation;
      // A newer piece of work of a kind voids the older one, as the window's worker does.
      std::erase_if(pending_, [&](const SolverWork& older) {
        return WorkerFor(older.purpose) == WorkerFor(work.purpose);
      });
      pending_.push_back(work);
    }
    if (changes.allCells) {
      ForEachCell(size, [&](CellIndex cell) { Look(cell) = game_.core.LookOf(cell); });
    }
    for (CellIndex cell : changes.cells) {
      if (!size.Contains(cell)) return "a changed cell outside the box";
      Look(cell) = game_.core.LookOf(cell);
    }
    const bool boardCommand = std::holds_alternative<cmd::Press>(command) ||
                              std::holds_alternative<cmd::TouchUp>(command) ||
                              std::holds_alternative<cmd::PointerDown>(command) ||
                              std::holds_alternative<cmd::PressAtCursor>(command) ||
                              std::holds_alternative<cmd::Undo>(command) ||
                              std::holds_alternative<cmd::Redo>(command) ||
                              std::holds_alternative<cmd::Restart>(command) ||
                              BeginsABoard(command) || MayBeginABoard(command);
    if (!boardCommand && game_.core.Board().Board() != before) return "the board changed";
    if (changes.winMessage && !game_.core.Board().IsSolved())
      return "a win message for an unsolved board";
    const ViewState& view = game_.core.View();
    const PlaySession& session = game_.core.Session();
    const bool newSession = !session.CanUndo() && !session.CanRedo() && session.HintsUsed() == 0;
    if ((BeginsABoard(command) || changes.dealt) &&
        (!newSession || view.hints != ViewState::Hints::Off || !view.hintMarks.empty()))
      return "a new board kept its history or hints";
    if (changes.repick && (!game_.core.Pointer().known || view.cursor))
      return "a pick asked for with no pointer to pick at";
    const LayerMapLayout map = game_.core.Map();
    if (!view.map && !map.layers.empty()) return "the layer map laid out while hidden";
    const auto* move = std::get_if<cmd::PointerMove>(&command);
    const bool hovers = std::holds_alternative<cmd::PointerOver>(command) ||
                        (move && !(move->buttons == kRightButton && move->modifiers == 0));
    const GameCore::PointerPlace& pointer = game_.core.Pointer();
    if (hovers && pointer.known && map.panel.Contains(pointer.x, pointer.y) &&
        view.hover != CellAt(map, pointer.x, pointer.y))
      return "the pointer over the layer map hovers another cell than its square's";
    if (AlwaysChecked()) {
      QString broken;
      ForEachCell(size, [&](CellIndex cell) {
        if (broken.isEmpty() && !(Look(cell) == game_.core.LookOf(cell))) {
          broken = QString("cell %1,%2,%3 changed unnamed").arg(cell.i).arg(cell.j).arg(cell.k);
        }
      });
      return broken;
    }
    return {};
  }

  // The history as the steps build it, apart from the session: a press or a restart each, and a
  // position in them.
  void KeepHistory(const Command& command) {
    const PlaySession& session = game_.core.Session();
    if (game_.core.View().controls && HidesControls(command)) return;
    const auto step = [&](std::optional<CellIndex> press) {
      history_.resize(position_);
      history_.push_back(press);
      ++position_;
    };
    if (const auto* press = std::get_if<cmd::Press>(&command)) {
      if (press->cell && game_.core.Board().Contains(*press->cell)) step(press->cell);
    } else if (const auto* down = std::get_if<cmd::PointerDown>(&command)) {
      const bool onPager = PageButtonAt(game_.core.Map(), down->x, down->y).has_value();
      if (down->button == kLeftButton && game_.core.View().hover && !onPager) {
        step(game_.core.View().hover);
      }
    } else if (std::holds_alternative<cmd::PressAtCursor>(command)) {
      if (game_.core.View().cursor) step(game_.core.View().cursor);
    } else if (std::holds_alternative<cmd::Restart>(command)) {
      if (session.Grid().Board() != session.StartBoard()) step(std::nullopt);
    } else if (std::holds_alternative<cmd::Undo>(command)) {
      if (position_ > 0) --position_;
    } else if (std::holds_alternative<cmd::Redo>(command)) {
      if (position_ < history_.size()) ++position_;
    } else if (BeginsABoard(command)) {
      history_.clear();
      position_ = 0;
    }
  }

  // Undoing every step gives the start board with no moves counted; redoing every step and undoing
  // the steps that were undone before gives back the board and the moves of now.
  QString BrokenHistory() {
    const PlaySession& session = game_.core.Session();
    const std::vector<std::uint8_t> now = session.Grid().Board();
    const std::int64_t moves = session.MoveCount();
    int redoable = 0;
    for (; session.CanRedo(); ++redoable) Apply(cmd::Redo{});
    while (session.CanUndo()) Apply(cmd::Undo{});
    if (session.Grid().Board() != session.StartBoard())
      return "undoing everything does not give the start board";
    if (session.MoveCount() != 0) return "undoing everything leaves moves counted";
    while (session.CanRedo()) Apply(cmd::Redo{});
    for (int step = 0; step < redoable; ++step) Apply(cmd::Undo{});
    if (session.Grid().Board() != now || session.MoveCount() != moves)
      return "the history does not lead back to where play was";
    return TakeBrokenBetween();
  }

  // The presses between the last restart before the history's position and the position.
  std::vector<CellIndex> PressesSinceRestart() const {
    std::vector<CellIndex> presses;
    for (std::size_t step = 0; step < position_; ++step) {
      if (history_[step]) {
        presses.push_back(*history_[step]);
      } else {
        presses.clear();
      }
    }
    return presses;
  }

  // In a level: the deal's presses with every press since the restart, each cell pressed an odd
  // number of times once.
  std::optional<std::vector<CellIndex>> KnownSolution() const {
    if (game_.core.Status().level == 0 || !dealtPresses_) return std::nullopt;
    std::map<std::int64_t, int> times;
    const GridSize size = game_.core.Board().Size();
    for (CellIndex cell : *dealtPresses_) ++times[size.Offset(cell)];
    for (CellIndex cell : PressesSinceRestart()) ++times[size.Offset(cell)];
    std::vector<CellIndex> solution;
    for (const auto& [offset, count] : times) {
      if (count % 2 == 1) solution.push_back(size.CellAtOffset(offset));
    }
    return solution;
  }

  std::optional<ShortestSolution> SolutionNow() {
    const PuzzleGrid& board = game_.core.Board();
    return CarryOut({SolverPurpose::Solution, board.Size(), board.Board(), 0}, CancelToken::Never())
        .solution;
  }

  // A finger on the view as the player put it down: where it is, where it went down, over which
  // cube, and whether it ever strayed past the threshold of a turn.
  struct Finger {
    Finger(std::int64_t id, double x, double y, std::optional<CellIndex> cell)
        : touch{id, x, y, cell}, down(cell) {}
    cmd::Touch touch;
    std::optional<CellIndex> down;
    struct {
      double x = 0.0;
      double y = 0.0;
    } start;
    bool strayed = false;
  };

  CoreGame game_;
  const GridSize home_;  // the row's box, where codes of another box lead back to
  std::vector<Finger> fingers_;
  Finger lifted_{0, 0.0, 0.0, std::nullopt};  // the finger the last lift took
  std::int64_t nextFinger_ = 1;
  bool touched_ = false;  // the first fingers lifted: the game is played on a touch screen
  std::mt19937 random_;
  std::map<std::string, int>& runs_;
  const bool answersBetweenChecks_;
  std::vector<CellLook> looks_;  // the cells as last drawn
  std::vector<SolverWork> pending_;
  std::vector<SolverAnswer> late_;
  std::vector<std::optional<CellIndex>> history_;  // the cell of a press, none for a restart
  // The presses that dealt the level being played, if one is.
  std::optional<std::vector<CellIndex>> dealtPresses_;
  std::uint64_t newestHintGeneration_ = 0;
  std::map<SolverWorker, std::uint64_t> newestGeneration_;  // of the work each worker took last
  QString brokenBetween_;  // the first rule a command between the player's choices broke
  std::size_t position_ = 0;
  double distance_ = 0.0;
  cmd::ViewSize view_{632.0, 446.0, 1.0};  // the last size told, or the game window's
};

}  // namespace

class CoreSoakTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { seed_ = testsupport::Seed("core soak"); }

  void randomPlayKeepsEveryRule_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<int>("commands");
    QTest::addColumn<bool>("answersBetweenChecks");
    // The solver's exact search for the fewest presses takes a tenth of a second a board on
    // 5 x 5 x 5 in a release build (and far longer sanitized), and longer on 6 x 6 x 6 and
    // 9 x 9 x 9: there 5 x 5 x 5 is answered at the checks only, and the other two are soaked as
    // 6 x 6 x 7 and 9 x 9 x 10, whose answers come at once.
    for (int n = 1; n <= 12; ++n) {
      if (n == 6 || n == 9) continue;
      QTest::addRow("%dx%dx%d", n, n, n) << GridSize{n, n, n} << (n < 3 ? 5000 : 9000) << (n != 5);
    }
    QTest::newRow("6x6x7") << GridSize{6, 6, 7} << 9000 << true;
    QTest::newRow("9x9x10") << GridSize{9, 9, 10} << 9000 << true;
    QTest::newRow("2x3x40") << GridSize{2, 3, 40} << 12000 << true;
  }
  void randomPlayKeepsEveryRule() {
    QFETCH(GridSize, size);
    QFETCH(int, commands);
    QFETCH(bool, answersBetweenChecks);
    const auto rowSeed = static_cast<std::uint32_t>(seed_ + size.x * 10007 + size.z);
    RandomPlayer player(size, rowSeed, runs_, answersBetweenChecks);
    for (int command = 0; command < commands; ++command) {
      QString broken;
      const QString what = player.Act(broken);
      if (broken.isEmpty() && (command + 1) % kCommandsBetweenChecks == 0) {
        broken = player.BrokenState();
      }
      QVERIFY2(broken.isEmpty(), qPrintable(QString("command %1 (%2), seed %3: %4")
                                                .arg(command)
                                                .arg(what)
                                                .arg(seed_)
                                                .arg(broken)));
    }
    const QString broken = player.BrokenState();
    QVERIFY2(broken.isEmpty(),
             qPrintable(QString("at the end, seed %1: %2").arg(seed_).arg(broken)));
  }

  void everyCommandOfTheTableRan() {
    QStringList never;
    std::vector<std::string> names;
    for (const CommandRow& row : CommandTable()) {
      if (std::find(names.begin(), names.end(), row.name) == names.end())
        names.push_back(std::string(row.name));
    }
    for (const std::string& name : names) {
      std::printf("soak command=%s runs=%d\n", name.c_str(), runs_[name]);
      if (runs_[name] == 0) never << QString::fromStdString(name);
    }
    std::printf("soak touch presses=%d\n", runs_["touch press"]);
    std::printf("soak level marks checked=%d\n", runs_["level marks checked"]);
    std::fflush(stdout);
    QVERIFY2(never.isEmpty(), qPrintable("never ran: " + never.join(", ")));
    QVERIFY2(runs_["touch press"] > 0, "no tap pressed a cube");
  }

 private:
  std::uint32_t seed_ = 0;
  std::map<std::string, int> runs_;
};

QTEST_APPLESS_MAIN(CoreSoakTest)
#include "test_coresoak.moc"
