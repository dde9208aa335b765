// The page's game events, translated into the game driver's calls, and what the driver asks of the
// page: the canvas, the card, the map, the picker, the workers, the clipboard and the win message.
#include "gamepage.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <string_view>
#include <utility>
#include <vector>

#include "core/commandtable.h"
#include "pagebudget.h"
#include "view/author.h"
#include "view/layermapdrawing.h"
#include "view/statuscard.h"
#include "view/winmessagetext.h"
#include "webkeys.h"

namespace cubeflip {
namespace {

using emscripten::val;

constexpr char kCanvas[] = "#game";
// A wheel notch as browsers scroll it: 100 CSS pixels, 3 lines, or a page.
constexpr double kPixelsPerNotch = 100.0;
constexpr double kLinesPerNotch = 3.0;

val Element(const char* id) {
  return val::global("document").call<val>("getElementById", std::string(id));
}

// The page's own script (index.html): the clipboard, and the parts of the page the game shows.
val PageScript() {
  return val::global("cubeflipPage");
}

std::string Escaped(std::string_view text) {
  std::string html;
  for (char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

// The controls as the desktop card lists them: the table's groups in two columns, one line a
// control.
std::string ColumnHtml(const std::vector<ControlGroup>& groups) {
  std::string html = "<table>";
  for (const ControlGroup& group : groups) {
    html += "<tr><th colspan=\"2\">" + Escaped(group.title) + "</th></tr>";
    for (const auto& [keys, action] : group.controls) {
      html += "<tr><td>" + Escaped(keys) + "</td><td>" + Escaped(action) + "</td></tr>";
    }
  }
  return html + "</table>";
}

// A touch screen's controls name its gestures and buttons rather than keys.
std::string ControlsHtml(bool touchScreen) {
  const auto columns = touchScreen ? TouchControlColumns() : ControlColumns();
  return "<div class=\"columns\">" + ColumnHtml(columns[0]) + ColumnHtml(columns[1]) + "</div>";
}

std::string LinesHtml(const std::vector<std::string>& lines) {
  std::string html;
  for (const std::string& line : lines) html += "<div>" + Escaped(line) + "</div>";
  return html;
}

unsigned ModifiersOf(bool shift, bool ctrl, bool alt) {
  return (shift ? kShift : kNoModifier) | (ctrl ? kCtrl : kNoModifier) | (alt ? kAlt : kNoModifier);
}

// The mouse's buttons as the DOM numbers them: 0 left, 2 right; its held buttons as bits, 1 left,
// 2 right.
PointerButton ButtonOf(unsigned short button) {
  return button == 0 ? kLeftButton : button == 2 ? kRightButton : kOtherButton;
}

unsigned ButtonsOf(unsigned short buttons) {
  unsigned held = kNoButton;
  if (buttons & 1) held |= kLeftButton;
  if (buttons & 2) held |= kRightButton;
  if (buttons & ~3u) held |= kOtherButton;
  return held;
}

// The canvas's border: event positions count from its outer edge, the picture from inside it.
double CanvasBorder() {
  return Element("game")["clientLeft"].as<double>();
}

}  // namespace

GamePage::GamePage() : driver_(*this) {}

GamePage& PageGame() {
  static GamePage page;
  return page;
}

void GamePage::MakeCanvas() {
  if (canvas_) return;
  canvas_ = std::make_unique<GameCanvas>(kCanvas, driver_.Scene());
  emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, OnMouseMove);
  emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, OnMouseDown);
  emscripten_set_mouseup_callback(kCanvas, this, EM_FALSE, OnMouseUp);
  emscripten_set_wheel_callback(kCanvas, this, EM_FALSE, OnWheel);
  emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_keydown_callback(kCanvas, this, EM_FALSE, OnKeyDown);
  emscripten_request_animation_frame_loop(OnFrame, this);
}

void GamePage::Start(GridSize size, Pattern pattern, std::function<void()> started) {
  MakeCanvas();
  if (driver_.Start(size, PageStorageBudget(), setUpPace_)) {
    setUp_ = SetUp{pattern, std::move(started)};
    ShowSetUp(true);
    emscripten_async_call(SetUpSlice, this, 0);
    return;
  }
  setUp_.reset();  // a set-up in progress gave way to this game
  ShowSetUp(false);
  Begin(pattern, started);
}

// One slice a turn of the browser's event loop, which draws and answers the page between two.
void GamePage::SetUpSlice(void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  if (!page.setUp_) return;  // cancelled since
  try {
    if (!page.driver_.SetUpStep()) {
      PageScript().call<void>("showSetUpProgress", page.driver_.SetUpProgress());
      emscripten_async_call(SetUpSlice, pagePointer, 0);
      return;
    }
  } catch (const std::exception& error) {
    // Exceptions may not cross the browser's event loop: the set-up ends, and the menu says why.
    page.CancelSetUp();
    PageScript().call<void>("showMessage", std::string(error.what()) + ".");
    return;
  }
  const SetUp finished = std::move(*page.setUp_);
  page.setUp_.reset();
  page.ShowSetUp(false);
  page.Begin(finished.pattern, finished.started);
}

void GamePage::CancelSetUp() {
  if (!setUp_) return;
  setUp_.reset();
  driver_.CancelSetUp();
  ShowSetUp(false);
}

void GamePage::ShowSetUp(bool shown) {
  PageScript().call<void>("showSetUp", shown);
}

// As the desktop menu does, a random game shows once its board is dealt (ShowGame).
void GamePage::Begin(Pattern pattern, const std::function<void()>& started) {
  canvas_->HideGame();
  shownLine_.clear();
  started();
  if (driver_.Begin(pattern)) ShowGame();
}

// The clock starts here: the first frame counts no time from before.
void GamePage::ShowGame() {
  lastFrameMs_ = -1.0;
  driver_.Shown(PageScript().call<bool>("touchScreen"));
  RefreshCard();
  Element("game").call<void>("focus");
}

// As the desktop menu: no game, and the menu says why; the line below the canvas, which told of
// the game being dealt, goes too.
void GamePage::StartFailed(const std::string& message) {
  PageScript().call<void>("showMessage", message + ".");
  Element("game-status").set("textContent", std::string());
}

void GamePage::Draw(const Redraw& redraw) {
  if (redraw.card) RefreshCard();
  if (redraw.map) mapChanged_ = true;
  if (redraw.picker || (redraw.playedLevel && driver_.Picker(false).played != markedLevel_)) {
    DrawPicker();
  }
}

// The picture and the map, when they changed, once a frame.
void GamePage::DrawFrame() {
  canvas_->DrawIfChanged();
  if (mapChanged_) {
    mapChanged_ = false;
    DrawMap();
  }
}

void GamePage::WriteClipboard(const std::string& text) {
  PageScript().call<void>("writeClipboard", text);
}

// The page's script answers with pasteCode, from the clipboard or the board code field.
void GamePage::ReadClipboard() {
  PageScript().call<void>("readClipboard");
}

void GamePage::ShowFullView(bool full) {
  PageScript().call<void>("setFullView", full);
}

void GamePage::RunWork(SolverWorker slot, std::uint64_t ticket, const SolverWork& work) {
  workers_.Run(slot, work, [this, ticket](std::optional<SolverAnswer> answer) {
    if (answer) {
      driver_.TakeAnswer(ticket, std::move(*answer));
    } else {
      driver_.WorkFailed(ticket, {});
    }
  });
}

void GamePage::RefreshCard() {
  const GameCore& core = driver_.Core();
  const GameCore::CardShows shows = core.Card();
  std::string html;
  if (shows == GameCore::CardShows::Controls) {
    html = ControlsHtml(core.View().touch);
  } else if (shows == GameCore::CardShows::Status) {
    html = LinesHtml(StatusLines(core.Status()));
  }
  const std::string line = PlayLine(core.Status());
  if (!line.empty() && line != shownLine_) {
    shownLine_ = line;
    Element("game-status").set("textContent", line);
  }
  if (html == shownCard_) return;
  shownCard_ = html;
  val card = Element("card");
  card.set("innerHTML", html);
  card.set("hidden", html.empty());
  card["classList"].call<void>("toggle", std::string("controls"),
                               shows == GameCore::CardShows::Controls);
}

void GamePage::DrawMap() {
  const LayerMapDrawing drawing = driver_.MapDrawing();
  const auto colour = [](Rgba c) {
    return static_cast<double>((std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) |
                               (std::uint32_t{c.b} << 8) | c.a);
  };
  std::vector<double> shapes;
  shapes.reserve(drawing.shapes.size() * 7);
  val texts = val::array();
  for (const MapShape& shape : drawing.shapes) {
    shapes.insert(shapes.end(),
                  {static_cast<double>(shape.kind), shape.rect.x, shape.rect.y, shape.rect.width,
                   shape.rect.height, colour(shape.colour), shape.size});
    if (shape.kind == MapShape::Kind::Text) texts.call<void>("push", shape.text);
  }
  const Rect& panel = drawing.panel;
  val panelNumbers = val::array();
  for (double number : {panel.x, panel.y, panel.width, panel.height, colour(drawing.background)}) {
    panelNumbers.call<void>("push", number);
  }
  // The JS side reads the shapes once, while this vector lives.
  PageScript().call<void>("drawMap", panelNumbers,
                          val(emscripten::typed_memory_view(shapes.size(), shapes.data())), texts);
}

// The row of the level being played is marked, for the page to scroll it into view.
void GamePage::DrawPicker() {
  const GameDriver::PickerShown picker = driver_.Picker();
  markedLevel_ = picker.played;
  if (!picker.shown) {
    PageScript().call<void>("hidePicker");
    return;
  }
  val rows = val::array();
  for (std::size_t step = 0; step < picker.rows.size(); ++step) {
    const PickerRow& row = picker.rows[step];
    val entry = val::object();
    entry.set("title", row.title);
    entry.set("par", row.par);
    entry.set("result", row.result);
    entry.set("current", picker.played == step);
    rows.call<void>("push", entry);
  }
  PageScript().call<void>("showPicker", rows);
}

void GamePage::ShowWinMessage(bool shown) {
  if (!shown) {
    PageScript().call<void>("hideWinMessage");
    Element("game").call<void>("focus");
    return;
  }
  PageScript().call<void>("showWinMessage", std::string(kWinMessageCaptionText),
                          WinMessageLines(kAuthorContactAddress));
}

EM_BOOL GamePage::OnMouseMove(int, const EmscriptenMouseEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  const double border = CanvasBorder();
  const unsigned modifiers = ModifiersOf(event->shiftKey, event->ctrlKey, event->altKey) |
                             (event->metaKey ? kOtherModifier : kNoModifier);
  // The page keeps a turn's default (no text selection).
  return page.driver_.PointerMove(event->targetX - border, event->targetY - border,
                                  ButtonsOf(event->buttons), modifiers);
}

EM_BOOL GamePage::OnMouseDown(int, const EmscriptenMouseEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  if (!page.driver_.TakesInput()) return EM_FALSE;
  const double border = CanvasBorder();
  // The canvas takes the keys from here on (the default would not focus it), unless the press
  // brings the win message, whose button takes them.
  Element("game").call<void>("focus");
  return page.driver_.PointerDown(event->targetX - border, event->targetY - border,
                                  ButtonOf(event->button));
}

EM_BOOL GamePage::OnMouseUp(int, const EmscriptenMouseEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  const double border = CanvasBorder();
  page.driver_.PointerUp(event->targetX - border, event->targetY - border, ButtonOf(event->button));
  return EM_FALSE;
}

// The wheel zooms: forward (a negative deltaY) lengthens the focal length, narrowing the view.
EM_BOOL GamePage::OnWheel(int, const EmscriptenWheelEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  const double notches = event->deltaMode == DOM_DELTA_PIXEL  ? -event->deltaY / kPixelsPerNotch
                         : event->deltaMode == DOM_DELTA_LINE ? -event->deltaY / kLinesPerNotch
                                                              : -event->deltaY;
  return page.driver_.Wheel(notches);
}

// Each finger that went down, moved or lifted. The page's own use of a touch (scrolling, zooming,
// the mouse events it would make) is cancelled where the game takes it.
EM_BOOL GamePage::OnTouch(int type, const EmscriptenTouchEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Down
                           : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Move
                           : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::Up
                                                                : TouchPhase::Cancel;
  // A finger that goes down, like a click, gives the canvas the keys.
  if (phase == TouchPhase::Down && page.driver_.TakesInput()) Element("game").call<void>("focus");
  const double border = CanvasBorder();
  bool taken = false;
  for (int at = 0; at < event->numTouches; ++at) {
    const EmscriptenTouchPoint& point = event->touches[at];
    if (!point.isChanged) continue;
    taken = page.driver_.Touch(phase, point.identifier, static_cast<double>(point.targetX) - border,
                               static_cast<double>(point.targetY) - border) ||
            taken;
  }
  return taken;
}

// Command on a Mac keyboard counts as Ctrl, as Qt counts it there (Cmd+Z, Cmd+C, Cmd+V); keys
// beyond the table are left to the page.
EM_BOOL GamePage::OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  return page.driver_.Key(
      KeyPressOfDom(event->key, event->code,
                    ModifiersOf(event->shiftKey, event->ctrlKey || event->metaKey, event->altKey)));
}

// The one owner of time: each animation frame lays the view out, ticks the clock and the preview,
// then draws what changed; the driver keeps a throw from ending the browser's frame loop.
EM_BOOL GamePage::OnFrame(double timeMs, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  const double seconds = page.lastFrameMs_ < 0.0 ? 0.0 : (timeMs - page.lastFrameMs_) / 1000.0;
  page.lastFrameMs_ = timeMs;
  // The canvas follows the window (and the full screen) as it resizes; the core lays the map
  // out in it. Hidden before the first game, the canvas has no size of its own to report: the
  // first game's view is the one its layout gives it.
  if (page.driver_.HasGame()) {
    const GameCanvas::Fit& fit = page.canvas_->CurrentFit();
    page.driver_.ViewSize(fit.size.width, fit.size.height, fit.pixelRatio);
  }
  page.driver_.Frame(seconds);
  return EM_TRUE;
}

}  // namespace cubeflip
