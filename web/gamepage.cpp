// The page's game events, translated into commands for the game core, and the changes it answers
// followed in the canvas, the card, the workers, the clipboard and the win message.
#include "gamepage.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <cstdio>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/commandtable.h"
#include "pagebudget.h"
#include "view/author.h"
#include "view/layermappicture.h"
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
// The game's state spells out each lamp up to this many.
constexpr std::int64_t kLampsShownUpTo = 1000;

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

// Lone modifier keys are no key press of the game's: holding Shift to type `?` must not hide the
// controls panel.
bool IsModifierKey(const char* key) {
  const std::string_view name(key);
  return name == "Shift" || name == "Control" || name == "Alt" || name == "Meta" ||
         name == "AltGraph" || name == "CapsLock" || name == "OS";
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      json += "\\u00";
      json += kHex[(c >> 4) & 0xf];
      json += kHex[c & 0xf];
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string JsonCell(const std::optional<CellIndex>& cell) {
  if (!cell) return "null";
  return "[" + std::to_string(cell->i) + "," + std::to_string(cell->j) + "," +
         std::to_string(cell->k) + "]";
}

std::string JsonNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// The canvas's border: event positions count from its outer edge, the picture from inside it.
double CanvasBorder() {
  return Element("game")["clientLeft"].as<double>();
}

}  // namespace

GamePage::GamePage() = default;

void GamePage::MakeCanvas() {
  if (canvas_) return;
  canvas_ = std::make_unique<GameCanvas>(kCanvas);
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
  const StorageBudget budget = PageStorageBudget();
  CheckGridSize(size, budget);
  MakeCanvas();
  if (GameSetup::IsSliced(size, setUpPace_)) {
    setUp_ = SetUp{canvas_->BeginSetUp(size, budget, setUpPace_), std::make_unique<GameCore>(),
                   pattern, std::move(started)};
    ShowSetUp(true);
    emscripten_async_call(SetUpSlice, this, 0);
    return;
  }
  auto core = std::make_unique<GameCore>();
  core->SetGridSize(size, budget);
  TakePlace(std::move(core));
  canvas_->ShowBox(*core_);
  Apply(cmd::NewGame{});
  started();
  Begin(pattern);
}

// One slice a turn of the browser's event loop, which draws and answers the page between two.
void GamePage::SetUpSlice(void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  if (!page.setUp_) return;  // cancelled since
  SetUp& setUp = *page.setUp_;
  try {
    if (!setUp.slices->Step()) {
      PageScript().call<void>("showSetUpProgress", setUp.slices->Progress());
      emscripten_async_call(SetUpSlice, pagePointer, 0);
      return;
    }
  } catch (const std::exception& error) {
    // Exceptions may not cross the browser's event loop: the set-up ends, and the menu says why.
    page.CancelSetUp();
    PageScript().call<void>("showMessage", std::string(error.what()) + ".");
    return;
  }
  SetUp finished = std::move(*page.setUp_);
  page.setUp_.reset();
  page.ShowSetUp(false);
  page.TakePlace(std::move(finished.core));
  const Changes changes = page.canvas_->FinishSetUp(*finished.slices, *page.core_);
  page.DrawChanges(changes);
  page.ActOn(changes);
  finished.started();
  page.Begin(finished.pattern);
}

void GamePage::CancelSetUp() {
  if (!setUp_) return;
  setUp_.reset();
  ShowSetUp(false);
}

void GamePage::ShowSetUp(bool shown) {
  PageScript().call<void>("showSetUp", shown);
}

void GamePage::TakePlace(std::unique_ptr<GameCore> core) {
  workers_.CancelAll();
  CloseWinMessage();
  core->ShareLevelRecord(record_);
  core_ = std::move(core);
  viewSize_ = {};  // told to the new core at the next frame
  // A new game starts in the page's own size, as the desktop's does in its window.
  PageScript().call<void>("setFullView", false);
  ++game_;
  playing_ = false;
  shownLine_.clear();
  DrawMap();  // the new game's map is hidden: the old game's goes
  DrawPicker();  // so is its picker
}

// As the desktop menu does, a random game shows once its board is dealt (Follow).
void GamePage::Begin(Pattern pattern) {
  if (pattern == Pattern::kAllLit) {
    Show();
  } else {
    Apply(cmd::RandomGame{});
  }
}

// The clock starts here: the first frame counts no time from before.
void GamePage::Show() {
  playing_ = true;
  lastFrameMs_ = -1.0;
  Apply(cmd::Shown{PageScript().call<bool>("touchScreen")});
  RefreshCard();
  pictureChanged_ = true;
  Element("game").call<void>("focus");
}

// Exceptions may not cross the browser's event loop: a command whose changes cannot be drawn is
// taken back by the core, and a failure after that is told on the card (FollowFailure).
void GamePage::Apply(const Command& command) {
  if (!core_) return;
  try {
    bool shown = false;
    const Changes changes = core_->Apply(command, [&](const Changes& made) {
      DrawChanges(made);
      shown = true;
    });
    if (!shown) DrawChanges(changes);
    ActOn(changes);
  } catch (const std::bad_alloc&) {
    FollowFailure(kNotEnoughMemory);
  } catch (const std::exception& failure) {
    FollowFailure(failure.what());
  }
}

void GamePage::FollowFailure(const char* reason) noexcept {
  if (!core_) return;
  try {
    DrawChanges(core_->NoteFailure(reason));
  } catch (...) {
    // Memory short again: the next frame draws the picture, the card and the map whole.
    wholePictureDue_ = true;
  }
}

void GamePage::DrawChanges(const Changes& changes) {
  static const Changes kWholePicture = [] {
    Changes whole;
    whole.allCells = whole.camera = whole.card = whole.map = whole.picker = true;
    return whole;
  }();
  const Changes& shown = wholePictureDue_ ? kWholePicture : changes;
  canvas_->Follow(shown, *core_);
  if (shown.allCells || !shown.cells.empty() || shown.camera) pictureChanged_ = true;
  const bool mapMoved = shown.map || shown.camera || shown.allCells || !shown.cells.empty();
  if (mapMoved && (core_->View().map || shown.map)) mapChanged_ = true;
  if (shown.card) RefreshCard();
  if (shown.picker) DrawPicker();
  wholePictureDue_ = false;
}

void GamePage::ActOn(const Changes& changes) {
  if (changes.repick) {
    const GameCore::PointerPlace& pointer = core_->Pointer();
    Apply(cmd::PointerOver{canvas_->CubeAt(pointer.x, pointer.y)});
  }
  if (!playing_ && !changes.dealFailure.empty()) {
    // As the desktop menu: no game, and the menu says why; the line below the canvas, which told
    // of the game being dealt, goes too.
    core_.reset();
    PageScript().call<void>("showMessage", DealFailureMessage(changes.dealFailure) + ".");
    Element("game-status").set("textContent", std::string());
    return;
  }
  if (!playing_ && changes.dealt) Show();
  if (changes.fullView) PageScript().call<void>("setFullView", core_->View().fullView);
  for (const SolverWork& work : changes.work) StartWork(work);
  if (!changes.clipboard.empty()) {
    PageScript().call<void>("writeClipboard", changes.clipboard);
  }
  if (changes.winMessage) ShowWinMessage();
}

void GamePage::StartWork(const SolverWork& work) {
  workers_.Run(work, [this, game = game_](SolverAnswer answer) {
    if (IsCurrent(game)) Apply(answer);
  });
}

void GamePage::RefreshCard() {
  const GameCore::CardShows shows = core_->Card();
  std::string html;
  if (shows == GameCore::CardShows::Controls) {
    html = ControlsHtml(core_->TouchScreen());
  } else if (shows == GameCore::CardShows::Status) {
    html = LinesHtml(StatusLines(core_->Status()));
  }
  const std::string line = PlayLine(core_->Status());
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
  const LayerMapPicture picture = PictureOfLayerMap(core_->Map(), core_->Board(), core_->View());
  const auto colour = [](Rgba c) {
    return static_cast<double>((std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) |
                               (std::uint32_t{c.b} << 8) | c.a);
  };
  std::vector<double> squares;
  squares.reserve(picture.squares.size() * 10);
  for (const MapSquare& square : picture.squares) {
    squares.insert(squares.end(),
                   {square.rect.x, square.rect.y, square.rect.width, square.rect.height,
                    square.filled ? 1.0 : 0.0, colour(square.fill), colour(square.outline),
                    square.outlineWidth, square.hinted ? 1.0 : 0.0, colour(square.hint)});
  }
  val labels = val::array();
  for (const MapLabel& label : picture.labels) {
    val entry = val::array();
    for (double number : {label.rect.x, label.rect.y, label.rect.width, label.rect.height,
                          colour(label.colour)}) {
      entry.call<void>("push", number);
    }
    entry.call<void>("push", label.text);
    labels.call<void>("push", entry);
  }
  const Rect& panel = picture.panel;
  val panelNumbers = val::array();
  for (double number : {panel.x, panel.y, panel.width, panel.height, colour(picture.panelFill),
                        colour(picture.panelOutline)}) {
    panelNumbers.call<void>("push", number);
  }
  // The JS side reads the squares once, while this vector lives.
  PageScript().call<void>("drawMap", panelNumbers,
                          val(emscripten::typed_memory_view(squares.size(), squares.data())),
                          labels);
}

// The row of the level being played is marked, for the page to scroll it into view.
void GamePage::DrawPicker() {
  if (!core_->View().picker) {
    PageScript().call<void>("hidePicker");
    return;
  }
  const LadderPlace played{core_->Board().Size(), core_->Status().level};
  val rows = val::array();
  for (const PickerRow& row : core_->Picker()) {
    val entry = val::object();
    entry.set("title", row.title);
    entry.set("par", row.par);
    entry.set("result", row.result);
    entry.set("current", row.place == played);
    rows.call<void>("push", entry);
  }
  PageScript().call<void>("showPicker", rows);
}

void GamePage::LeftFullView() {
  if (core_ && core_->View().fullView) Apply(cmd::FullView{});
}

void GamePage::ShowWinMessage() {
  winMessage_ = true;
  PageScript().call<void>("showWinMessage", std::string(kWinMessageCaptionText),
                          WinMessageLines(kAuthorContactAddress));
}

void GamePage::CloseWinMessage() {
  if (!winMessage_) return;
  winMessage_ = false;
  PageScript().call<void>("hideWinMessage");
  Element("game").call<void>("focus");
}

void GamePage::Paste(const std::string& text) {
  if (!core_ || !playing_ || winMessage_) return;
  Apply(cmd::PasteCode{text.substr(0, core_->LongestPaste())});
}

EM_BOOL GamePage::OnMouseMove(int, const EmscriptenMouseEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  if (!page.playing_ || page.winMessage_) return EM_FALSE;
  const double border = CanvasBorder();
  const double x = event->targetX - border;
  const double y = event->targetY - border;
  const unsigned modifiers = ModifiersOf(event->shiftKey, event->ctrlKey, event->altKey) |
                             (event->metaKey ? kOtherModifier : kNoModifier);
  page.Apply(
      cmd::PointerMove{x, y, ButtonsOf(event->buttons), modifiers, page.canvas_->CubeAt(x, y)});
  // The page keeps a drag's default (no text selection), as it did the turn's.
  return event->buttons == 2 ? EM_TRUE : EM_FALSE;
}

EM_BOOL GamePage::OnMouseDown(int, const EmscriptenMouseEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  if (!page.playing_ || page.winMessage_) return EM_FALSE;
  const double border = CanvasBorder();
  // The canvas takes the keys from here on (the default would not focus it), unless the press
  // brings the win message, whose button takes them.
  Element("game").call<void>("focus");
  page.Apply(
      cmd::PointerDown{event->targetX - border, event->targetY - border, ButtonOf(event->button)});
  return EM_TRUE;
}

EM_BOOL GamePage::OnMouseUp(int, const EmscriptenMouseEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  if (!page.playing_ || page.winMessage_) return EM_FALSE;
  const double border = CanvasBorder();
  page.Apply(
      cmd::PointerUp{event->targetX - border, event->targetY - border, ButtonOf(event->button)});
  return EM_FALSE;
}

// The wheel zooms: forward (a negative deltaY) lengthens the focal length, narrowing the view.
EM_BOOL GamePage::OnWheel(int, const EmscriptenWheelEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  if (!page.playing_ || page.winMessage_) return EM_FALSE;
  const double notches = event->deltaMode == DOM_DELTA_PIXEL  ? -event->deltaY / kPixelsPerNotch
                         : event->deltaMode == DOM_DELTA_LINE ? -event->deltaY / kLinesPerNotch
                                                              : -event->deltaY;
  if (notches != 0.0) page.Apply(cmd::Zoom{notches});
  return EM_TRUE;
}

// Each finger that went down, moved or lifted, with the cell under it. The page's own use of a
// touch (scrolling, zooming, the mouse events it would make) is cancelled: the game has it.
EM_BOOL GamePage::OnTouch(int type, const EmscriptenTouchEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  if (!page.playing_ || (type == EMSCRIPTEN_EVENT_TOUCHSTART && page.winMessage_)) return EM_FALSE;
  // A finger that goes down, like a click, gives the canvas the keys.
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) Element("game").call<void>("focus");
  const double border = CanvasBorder();
  for (int at = 0; at < event->numTouches; ++at) {
    const EmscriptenTouchPoint& point = event->touches[at];
    if (!point.isChanged) continue;
    const double x = static_cast<double>(point.targetX) - border;
    const double y = static_cast<double>(point.targetY) - border;
    const cmd::Touch touch{point.identifier, x, y, page.canvas_->CubeAt(x, y)};
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        page.Apply(cmd::TouchDown{touch});
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        page.Apply(cmd::TouchMove{touch});
        break;
      default:
        page.Apply(cmd::TouchUp{touch, type == EMSCRIPTEN_EVENT_TOUCHCANCEL});
        break;
    }
  }
  return EM_TRUE;
}

// Esc and Enter do nothing in the game (their rows send nothing); keys beyond the table are left
// to the page.
EM_BOOL GamePage::OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  if (!page.playing_ || page.winMessage_) return EM_FALSE;
  // Command on a Mac keyboard counts as Ctrl, as Qt counts it there (Cmd+Z, Cmd+C, Cmd+V).
  const CommandRow* row =
      RowForDomKey(event->key, event->code,
                   ModifiersOf(event->shiftKey, event->ctrlKey || event->metaKey, event->altKey));
  if (!row) {
    // Any key hides the controls panel; the page keeps its own use of the key.
    if (!IsModifierKey(event->key)) page.Apply(cmd::Nothing{});
    return EM_FALSE;
  }
  page.Send(*row);
  return EM_TRUE;
}

void GamePage::Send(const CommandRow& row) {
  // The clipboard answers later; while the controls show, the key only hides them.
  if (std::holds_alternative<cmd::PasteCode>(row.command) && !core_->View().controls) {
    PageScript().call<void>("readClipboard");
    return;
  }
  Apply(row.command);
}

void GamePage::PressButton(std::size_t row) {
  const auto table = CommandTable();
  if (!core_ || !playing_ || winMessage_ || row >= table.size() || table[row].button.empty())
    return;
  Send(table[row]);
}

void GamePage::PickLevel(std::size_t step) {
  if (!core_ || !playing_ || winMessage_) return;
  Apply(cmd::PickLevel{step});
}

// The one owner of time: each animation frame ticks the clock and the preview, then draws if
// anything changed. A game whose random board is still being dealt is not drawn yet. A throw here
// would end the browser's frame loop for good: the failure is told on the card, and the frames go
// on.
EM_BOOL GamePage::OnFrame(double timeMs, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  try {
    page.Frame(timeMs);
  } catch (const std::bad_alloc&) {
    page.FollowFailure(kNotEnoughMemory);
  } catch (const std::exception& failure) {
    page.FollowFailure(failure.what());
  }
  return EM_TRUE;
}

void GamePage::Frame(double timeMs) {
  const double seconds = lastFrameMs_ < 0.0 ? 0.0 : (timeMs - lastFrameMs_) / 1000.0;
  lastFrameMs_ = timeMs;
  if (!playing_) return;
  // The canvas follows the window (and the full screen) as it resizes; the core lays the map
  // out in it.
  const GameCanvas::Fit& fit = canvas_->CurrentFit();
  const cmd::ViewSize size{static_cast<double>(fit.size.width),
                           static_cast<double>(fit.size.height), fit.pixelRatio};
  if (size.width != viewSize_.width || size.height != viewSize_.height ||
      size.deviceScale != viewSize_.deviceScale) {
    viewSize_ = size;
    Apply(size);
  }
  if (seconds > 0.0) Apply(cmd::Tick{seconds});
  if (pictureChanged_) {
    pictureChanged_ = false;
    canvas_->Draw();
  }
  if (mapChanged_) {
    mapChanged_ = false;
    DrawMap();
  }
}

std::string GamePage::CubeAtJson(double cssX, double cssY) const {
  return JsonCell(canvas_ ? canvas_->CubeAt(cssX, cssY) : std::nullopt);
}

std::string GamePage::MapSquareJson(CellIndex cell) const {
  if (!core_) return "null";
  const std::optional<Rect> square = SquareOf(core_->Map(), cell);
  if (!square) return "null";
  return "[" + JsonNumber(square->x) + "," + JsonNumber(square->y) + "," +
         JsonNumber(square->width) + "," + JsonNumber(square->height) + "]";
}

std::string GamePage::StateJson() const {
  if (!core_) return "null";
  const GameCore& core = *core_;
  const ViewState& view = core.View();
  const GridSize size = core.Board().Size();
  std::string marks;
  for (const CellIndex& cell : view.hintMarks) marks += (marks.empty() ? "" : ",") + JsonCell(cell);
  std::string lines;
  for (const std::string& line : StatusLines(core.Status())) {
    lines += (lines.empty() ? "" : ",") + JsonString(line);
  }
  const char* hints = view.hints == ViewState::Hints::Off        ? "off"
                      : view.hints == ViewState::Hints::NextMove ? "next-move"
                                                                 : "solution";
  std::string preview;
  for (const CellIndex& cell : view.previewInverted) {
    preview += (preview.empty() ? "" : ",") + JsonCell(cell);
  }
  // Each lamp, '1' for lit, in visiting order: small boxes only, as the tests play.
  std::string lamps;
  if (size.CellCount() <= kLampsShownUpTo) {
    for (std::uint8_t lamp : core.Board().Board()) lamps += lamp != 0 ? '1' : '0';
  }
  // The picker's rows while it shows: the state is read often, and the rows are many.
  std::string pickerRows;
  if (view.picker) {
    for (const PickerRow& row : core.Picker()) {
      pickerRows += std::string(pickerRows.empty() ? "" : ",") + "{\"title\":" +
                    JsonString(row.title) + ",\"par\":" + JsonString(row.par) +
                    ",\"result\":" + JsonString(row.result) +
                    ",\"stars\":" + std::to_string(row.stars) + "}";
    }
  }
  const CameraPlace& camera = core.Camera();
  return "{\"size\":[" + std::to_string(size.x) + "," + std::to_string(size.y) + "," +
         std::to_string(size.z) + "],\"playing\":" + (playing_ ? "true" : "false") +
         ",\"lit\":" + std::to_string(core.Board().LitCount()) + ",\"lamps\":" + JsonString(lamps) +
         ",\"moves\":" + std::to_string(core.Session().MoveCount()) +
         ",\"hover\":" + JsonCell(view.hover) + ",\"preview\":[" + preview + "]" +
         ",\"cursor\":" + JsonCell(view.cursor) +
         ",\"peel\":{\"axis\":" + std::to_string(view.peel.axis) +
         ",\"fromHigh\":" + (view.peel.fromHigh ? "true" : "false") +
         ",\"layers\":" + std::to_string(view.peel.layers) + "}" +
         ",\"spacing\":" + JsonNumber(view.spacing) +
         ",\"ghosts\":" + (view.ghosts ? "true" : "false") +
         ",\"contrast\":" + (view.contrast ? "true" : "false") + ",\"hints\":\"" + hints +
         "\",\"hintMarks\":[" + marks + "],\"card\":" + (view.card ? "true" : "false") +
         ",\"controls\":" + (view.controls ? "true" : "false") +
         ",\"map\":" + (view.map ? "true" : "false") +
         ",\"fullView\":" + (view.fullView ? "true" : "false") + ",\"cardLines\":[" + lines +
         "],\"camera\":{\"offset\":[" + JsonNumber(camera.offset.x) + "," +
         JsonNumber(camera.offset.y) + "," + JsonNumber(camera.offset.z) +
         "],\"focalLength\":" + JsonNumber(camera.focalLength) +
         "},\"winMessage\":" + (winMessage_ ? "true" : "false") +
         ",\"picker\":{\"shown\":" + (view.picker ? "true" : "false") + ",\"rows\":[" +
         pickerRows + "]}}";
}

}  // namespace cubeflip
