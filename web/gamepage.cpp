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
#include "game/author.h"
#include "puzzle/random.h"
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
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      default: html += c;
    }
  }
  return html;
}

// The controls as the desktop card lists them: the table's groups, one line a control.
std::string ControlsHtml() {
  std::string html = "<table>";
  for (const ControlGroup& group : ControlGroups()) {
    html += "<tr><th colspan=\"2\">" + Escaped(group.title) + "</th></tr>";
    for (const auto& [keys, action] : group.controls) {
      html += "<tr><td>" + Escaped(keys) + "</td><td>" + Escaped(action) + "</td></tr>";
    }
  }
  return html + "</table>";
}

std::string LinesHtml(const std::vector<std::string>& lines) {
  std::string html;
  for (const std::string& line : lines) html += "<div>" + Escaped(line) + "</div>";
  return html;
}

unsigned ModifiersOf(bool shift, bool ctrl, bool alt) {
  return (shift ? kShift : kNoModifier) | (ctrl ? kCtrl : kNoModifier) | (alt ? kAlt : kNoModifier);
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
  emscripten_set_wheel_callback(kCanvas, this, EM_FALSE, OnWheel);
  emscripten_set_keydown_callback(kCanvas, this, EM_FALSE, OnKeyDown);
  emscripten_request_animation_frame_loop(OnFrame, this);
}

void GamePage::Start(GridSize size, const StorageBudget& budget, Pattern pattern) {
  auto core = std::make_unique<GameCore>();
  core->SetGridSize(size, budget);
  MakeCanvas();
  workers_.CancelAll();
  CloseWinMessage();
  core_ = std::move(core);
  ++game_;
  playing_ = false;
  canvas_->ShowBox(*core_);
  // As the desktop builds its grid: every lamp lit, no preview.
  Apply(cmd::NewBoard{std::vector<std::uint8_t>(static_cast<std::size_t>(size.CellCount()), 1)});
  Apply(cmd::EndPreview{});
  if (pattern == Pattern::kAllLit) {
    Show();
    return;
  }
  // As the desktop menu does, the game shows once its random board is dealt.
  workers_.Deal({size, FreshSeed()},
                [this, game = game_](std::optional<std::vector<std::uint8_t>> board) {
                  if (!IsCurrent(game)) return;
                  if (!board) {
                    // As the desktop menu: no game, and the menu says why.
                    core_.reset();
                    PageScript().call<void>("showMessage", std::string(kOutOfMemory) + ".");
                    return;
                  }
                  Apply(cmd::NewBoard{std::move(*board)});
                  Show();
                });
}

void GamePage::Show() {
  playing_ = true;
  Apply(cmd::Shown{});
  RefreshCard();
  pictureChanged_ = true;
  Element("game").call<void>("focus");
}

void GamePage::Apply(const Command& command) {
  if (core_) Follow(core_->Apply(command));
}

void GamePage::Follow(const Changes& changes) {
  canvas_->Follow(changes, *core_);
  if (changes.allCells || !changes.cells.empty() || changes.camera) pictureChanged_ = true;
  if (changes.card) RefreshCard();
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
  const ViewState& view = core_->View();
  std::string html;
  if (view.controls) {
    html = ControlsHtml();
  } else if (view.card) {
    html = LinesHtml(StatusLines(core_->Status()));
  }
  if (html == shownCard_) return;
  shownCard_ = html;
  val card = Element("card");
  card.set("innerHTML", html);
  card.set("hidden", html.empty());
  card["classList"].call<void>("toggle", std::string("controls"), view.controls);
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
  // No code of this box is longer: a longer text is turned down without copying all of it.
  const auto longest = static_cast<std::size_t>(core_->Board().Size().CellCount() / 5 + 100);
  Apply(cmd::PasteCode{text.substr(0, longest)});
}

EM_BOOL GamePage::OnMouseMove(int, const EmscriptenMouseEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  if (!page.playing_ || page.winMessage_) return EM_FALSE;
  const double border = CanvasBorder();
  const double x = event->targetX - border;
  const double y = event->targetY - border;
  const bool modifiers = event->shiftKey || event->ctrlKey || event->altKey || event->metaKey;
  // Only the right button held, and no modifier: the drag turns the box, a degree a pixel.
  if (event->buttons == 2 && !modifiers) {
    page.Apply(cmd::OrbitBy{x - page.lastMouseX_, y - page.lastMouseY_});
    page.lastMouseX_ = x;
    page.lastMouseY_ = y;
    return EM_TRUE;
  }
  page.Apply(cmd::PointerOver{page.canvas_->CubeAt(x, y)});
  return EM_FALSE;
}

EM_BOOL GamePage::OnMouseDown(int, const EmscriptenMouseEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  if (!page.playing_ || page.winMessage_) return EM_FALSE;
  const double border = CanvasBorder();
  if (event->button == 2) {
    page.lastMouseX_ = event->targetX - border;
    page.lastMouseY_ = event->targetY - border;
  } else if (event->button == 0) {
    // The move is at the cube the last pointer motion picked, not at a fresh pick here.
    page.Apply(cmd::Press{page.core_->View().hover});
  }
  // The canvas takes the keys from here on; the default would not focus it.
  Element("game").call<void>("focus");
  return EM_TRUE;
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

// Esc and Enter do nothing in the game (their rows send nothing); keys beyond the table are left
// to the page.
EM_BOOL GamePage::OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  if (!page.playing_ || page.winMessage_) return EM_FALSE;
  // Command on a Mac keyboard counts as Ctrl, as Qt counts it there (Cmd+Z, Cmd+C, Cmd+V).
  const CommandRow* row =
      RowForDomKey(event->key, event->code,
                   ModifiersOf(event->shiftKey, event->ctrlKey || event->metaKey, event->altKey));
  if (!row) return EM_FALSE;
  // The clipboard answers later; while the controls show, the key only hides them.
  if (std::holds_alternative<cmd::PasteCode>(row->command) && !page.core_->View().controls) {
    PageScript().call<void>("readClipboard");
    return EM_TRUE;
  }
  page.Apply(row->command);
  return EM_TRUE;
}

// The one owner of time: each animation frame ticks the clock and the preview, then draws if
// anything changed. A game whose random board is still being dealt is not drawn yet.
EM_BOOL GamePage::OnFrame(double timeMs, void* pagePointer) {
  auto& page = *static_cast<GamePage*>(pagePointer);
  const double seconds = page.lastFrameMs_ < 0.0 ? 0.0 : (timeMs - page.lastFrameMs_) / 1000.0;
  page.lastFrameMs_ = timeMs;
  if (!page.playing_) return EM_TRUE;
  if (seconds > 0.0) page.Apply(cmd::Tick{seconds});
  if (page.pictureChanged_) {
    page.pictureChanged_ = false;
    page.canvas_->Draw();
  }
  return EM_TRUE;
}

std::string GamePage::CubeAtJson(double cssX, double cssY) const {
  return JsonCell(canvas_ ? canvas_->CubeAt(cssX, cssY) : std::nullopt);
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
  const CameraPlace& camera = core.Camera();
  return "{\"size\":[" + std::to_string(size.x) + "," + std::to_string(size.y) + "," +
         std::to_string(size.z) + "],\"playing\":" + (playing_ ? "true" : "false") +
         ",\"lit\":" + std::to_string(core.Board().LitCount()) + ",\"lamps\":" + JsonString(lamps) +
         ",\"moves\":" + std::to_string(core.Session().MoveCount()) +
         ",\"hover\":" + JsonCell(view.hover) + ",\"preview\":[" + preview + "]" + ",\"cursor\":" + JsonCell(view.cursor) +
         ",\"peel\":{\"axis\":" + std::to_string(view.peel.axis) +
         ",\"fromHigh\":" + (view.peel.fromHigh ? "true" : "false") +
         ",\"layers\":" + std::to_string(view.peel.layers) + "}" +
         ",\"spacing\":" + JsonNumber(view.spacing) +
         ",\"ghosts\":" + (view.ghosts ? "true" : "false") +
         ",\"contrast\":" + (view.contrast ? "true" : "false") + ",\"hints\":\"" + hints +
         "\",\"hintMarks\":[" + marks + "],\"card\":" + (view.card ? "true" : "false") +
         ",\"controls\":" + (view.controls ? "true" : "false") + ",\"cardLines\":[" + lines +
         "],\"camera\":{\"offset\":[" + JsonNumber(camera.offset.x) + "," +
         JsonNumber(camera.offset.y) + "," + JsonNumber(camera.offset.z) +
         "],\"focalLength\":" + JsonNumber(camera.focalLength) +
         "},\"winMessage\":" + (winMessage_ ? "true" : "false") + "}";
}

}  // namespace cubeflip
