// The browser page's program: the menu's size fields read and checked as the desktop menu reads
// them, its messages shown in the page, and the game played on the page's canvas (gamepage.h).
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <string>

#include "gamepage.h"
#include "puzzle/gridsize.h"
#include "sizetext/sizetext.h"
#include "view/statuscard.h"
#include "webkeys.h"

namespace {

using cubeflip::GridSize;
using emscripten::val;

using Pattern = cubeflip::GamePage::Pattern;

val Element(const char* id) {
  return val::global("document").call<val>("getElementById", std::string(id));
}

std::string FieldText(const char* id) {
  return Element(id)["value"].as<std::string>();
}

void ShowText(const char* id, const std::string& text) {
  Element(id).set("textContent", text);
}

// The canvas fitted to the window (the desktop game view's size where it has room) with a drawing
// buffer of its CSS size in device pixels, so the picture is sharp on dense screens; sized at once,
// so the page's layout holds before the canvas's context is made, which then follows resizes.
void SizeCanvas() {
  GameCanvas::FitElement("#game");
}

// What the page's script asks of the game.
cubeflip::GameDriver& Game() {
  return cubeflip::PageGame().Driver();
}

// The desktop menu's start: the fields read Z first, then the box checked as the game takes it; a
// refusal shows the message the desktop shows in its box, in the page, and leaves the game as it
// was.
void StartFromMenu(Pattern pattern) {
  const cubeflip::SizeTextsValue sizes =
      cubeflip::ConvertSizeTexts(FieldText("size-x"), FieldText("size-y"), FieldText("size-z"));
  if (!sizes.size) {
    ShowText("message", sizes.message + ".");
    return;
  }
  const GridSize size = *sizes.size;
  // A large box's game takes the page's place once it is set up, unless the player cancels.
  const auto started = [size, pattern] {
    ShowText("message", "");
    ShowText("game-status", cubeflip::NewGameLine(size, pattern == Pattern::kRandom));
  };
  try {
    cubeflip::PageGame().Start(size, pattern, started);
  } catch (const std::bad_alloc&) {
    ShowText("message", std::string(cubeflip::kOutOfMemory) + ".");
    return;
  } catch (const std::exception& error) {
    ShowText("message", std::string(error.what()) + ".");
    return;
  }
}

EM_BOOL OnNewGame(int, const EmscriptenMouseEvent*, void*) {
  StartFromMenu(Pattern::kAllLit);
  return EM_TRUE;
}

EM_BOOL OnRandomGame(int, const EmscriptenMouseEvent*, void*) {
  StartFromMenu(Pattern::kRandom);
  return EM_TRUE;
}

EM_BOOL OnCancelSetUp(int, const EmscriptenMouseEvent*, void*) {
  cubeflip::PageGame().CancelSetUp();
  return EM_TRUE;
}

}  // namespace

int main() {
  SizeCanvas();
  emscripten_set_click_callback("#new-game", nullptr, EM_FALSE, OnNewGame);
  emscripten_set_click_callback("#random-game", nullptr, EM_FALSE, OnRandomGame);
  emscripten_set_click_callback("#cancel-setup", nullptr, EM_FALSE, OnCancelSetUp);
  // The menu answers from here on: the page's tests wait for this mark, which says how long after
  // the page's start it came.
  const double readyMs = val::global("performance").call<double>("now");
  Element("menu").call<void>("setAttribute", std::string("data-ready-ms"),
                             std::to_string(static_cast<int>(readyMs)));
  // A canvas that cannot be made now is tried again at the first game, which shows why.
  emscripten_async_call(
      [](void*) {
        try {
          cubeflip::PageGame().MakeCanvas();
        } catch (const std::exception&) {
        }
      },
      nullptr, 0);
  return 0;
}

// The page's script reaches the game through these.
EMSCRIPTEN_BINDINGS(cubeflip_page) {
  emscripten::function("pasteCode", +[](std::string text) { Game().Paste(text); });
  emscripten::function("closeWinMessage", +[] { Game().CloseWinMessage(); });
  emscripten::function("leftFullView", +[] { Game().FullViewEnded(); });
  // The button bar's buttons, in the table's order, as JSON: [{row, label, name, keys, key, code,
  // modifiers}, ...], the last three the key a browser with a US layout reports for the row; the
  // page makes a button of each that sends its row through pressCommandButton(row).
  emscripten::function("commandTableButtons", +[] {
    val buttons = val::array();
    const auto table = cubeflip::CommandTable();
    for (std::size_t at = 0; at < table.size(); ++at) {
      const cubeflip::CommandRow& row = table[at];
      if (row.button.empty()) continue;
      val entry = val::object();
      entry.set("row", at);
      entry.set("label", std::string(row.button));
      entry.set("name", std::string(row.name));
      entry.set("keys", std::string(row.documentedAs));
      const cubeflip::DomKey dom = cubeflip::DomKeyOf(row.input, row.modifiers);
      entry.set("key", dom.key);
      entry.set("code", dom.code);
      entry.set("modifiers", row.modifiers);
      buttons.call<void>("push", entry);
    }
    return val::global("JSON").call<std::string>("stringify", buttons);
  });
  emscripten::function("pressCommandButton", +[](std::size_t row) { Game().PressRow(row); });
  // A row of the level picker, by its place in the list showPicker was given.
  emscripten::function("pickLevel", +[](std::size_t step) { Game().PickLevel(step); });
}
