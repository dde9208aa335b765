// The browser page's program: the menu's size fields read and checked as the desktop menu reads
// them, its messages shown in the page, and the game played on the page's canvas (gamepage.h).
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "core/codebox.h"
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

// A new game on `size`, in place of any game before, shown in the page once it begins (a large
// box's once it is set up, unless the player cancels); then `begun`. A refusal shows its message in
// the menu and leaves the game as it was.
void StartGame(GridSize size, Pattern pattern, std::string statusLine,
               std::function<void()> begun = {}) {
  const auto started = [statusLine = std::move(statusLine), begun = std::move(begun)] {
    ShowText("message", "");
    ShowText("game-status", statusLine);
    val::global("cubeflipPage").call<void>("showGame");
    // The game takes its events once it shows, which follows this call.
    if (begun) {
      emscripten_async_call(
          [](void* then) {
            const std::unique_ptr<std::function<void()>> call(
                static_cast<std::function<void()>*>(then));
            (*call)();
          },
          new std::function<void()>(begun), 0);
    }
  };
  try {
    cubeflip::PageGame().Start(size, pattern, started);
  } catch (const std::bad_alloc&) {
    ShowText("message", std::string(cubeflip::kOutOfMemory) + ".");
  } catch (const std::exception& error) {
    ShowText("message", std::string(error.what()) + ".");
  }
}

// The desktop menu's start: the fields read Z first, then the box checked as the game takes it.
void StartFromMenu(Pattern pattern) {
  const cubeflip::SizeTextsValue sizes =
      cubeflip::ConvertSizeTexts(FieldText("size-x"), FieldText("size-y"), FieldText("size-z"));
  if (!sizes.size) {
    ShowText("message", sizes.message + ".");
    return;
  }
  StartGame(*sizes.size, pattern, cubeflip::NewGameLine(*sizes.size, pattern == Pattern::kRandom));
}

// A board or level code, from the page's link or its code box: read as a paste by the game being
// played; before any game, a game on the code's box begins with it, or the menu says why the code
// opens none.
void OpenCode(const std::string& text) {
  if (Game().Playing()) {
    Game().Paste(text);
    return;
  }
  const cubeflip::CodeBox opened = cubeflip::BoxACodeOpens(text);
  if (!opened.box) {
    ShowText("message", opened.message + ".");
    return;
  }
  StartGame(*opened.box, Pattern::kAllLit,
            std::string("A board from a code, ").append(cubeflip::BoxText(*opened.box)).append("."),
            [text] { Game().Paste(text); });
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
  // The page's link's code, or the code box's Go.
  emscripten::function("openCode", +[](std::string text) { OpenCode(text); });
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
