// What the page's tests and benchmarks read of the game, and the slow set-up they ask for, bound
// for the page's script only in a build with them (CUBEFLIP_PAGE_PROBES): the game's state, the
// cell at a point, the layer map's square of a cell, the command of a key and the command table's
// keys, none of which changes the game; and the page's drawing made to fail.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/commandtable.h"
#include "gamepage.h"
#include "support/failingplatform.h"
#include "view/layermap.h"
#include "view/statuscard.h"
#include "webkeys.h"

namespace {

using namespace cubeflip;
using emscripten::val;

// The game's state spells out each lamp up to this many.
constexpr std::int64_t kLampsShownUpTo = 1000;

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

// The cell the canvas shows at these CSS pixels, as JSON (null for none).
std::string CubeAtJson(const GamePage& page, double cssX, double cssY) {
  return JsonCell(page.CubeAt(cssX, cssY));
}

// The layer map's square of a cell, in CSS pixels of the picture, as JSON (null for none).
std::string MapSquareJson(const GamePage& page, CellIndex cell) {
  if (!page.Driver().HasGame()) return "null";
  const std::optional<Rect> square = SquareOf(page.Driver().Core().Map(), cell);
  if (!square) return "null";
  return "[" + JsonNumber(square->x) + "," + JsonNumber(square->y) + "," +
         JsonNumber(square->width) + "," + JsonNumber(square->height) + "]";
}

// The board's lit count and moves, hover, cursor, peel, marks, camera, the card's lines, the win
// message's state and the level picker (its rows while it shows), as JSON.
std::string StateJson(const GamePage& page) {
  const GameDriver& driver = page.Driver();
  if (!driver.HasGame()) return "null";
  const GameCore& core = driver.Core();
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
      pickerRows += std::string(pickerRows.empty() ? "" : ",") +
                    "{\"title\":" + JsonString(row.title) + ",\"par\":" + JsonString(row.par) +
                    ",\"result\":" + JsonString(row.result) +
                    ",\"stars\":" + std::to_string(row.stars) + "}";
    }
  }
  const CameraPlace& camera = core.Camera();
  return "{\"size\":[" + std::to_string(size.x) + "," + std::to_string(size.y) + "," +
         std::to_string(size.z) + "],\"playing\":" + (driver.Playing() ? "true" : "false") +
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
         "},\"framed\":" + (camera.framed ? "true" : "false") +
         ",\"winMessage\":" + (driver.WinMessageShown() ? "true" : "false") +
         ",\"picker\":{\"shown\":" + (view.picker ? "true" : "false") + ",\"rows\":[" + pickerRows +
         "]}}";
}

}  // namespace

EMSCRIPTEN_BINDINGS(cubeflip_page_probes) {
  emscripten::function("gameState", +[] { return StateJson(PageGame()); });
  emscripten::function("cubeAt", +[](double x, double y) { return CubeAtJson(PageGame(), x, y); });
  emscripten::function("mapSquare",
                       +[](int i, int j, int k) { return MapSquareJson(PageGame(), {i, j, k}); });
  emscripten::function("commandForKey", +[](std::string key, std::string code, unsigned modifiers) {
    const CommandRow* row = RowForDomKey(key, code, modifiers);
    return row ? std::string(row->name) : std::string();
  });
  // Every keyboard row of the command table as JSON: [{key, code, modifiers, name}, ...].
  emscripten::function("commandTableKeys", +[] {
    val rows = val::array();
    for (const CommandRow& row : CommandTable()) {
      if (IsPointerInput(row.input)) continue;
      const DomKey dom = DomKeyOf(row.input, row.modifiers);
      val entry = val::object();
      entry.set("key", dom.key);
      entry.set("code", dom.code);
      entry.set("modifiers", row.modifiers);
      entry.set("name", std::string(row.name));
      rows.call<void>("push", entry);
    }
    return val::global("JSON").call<std::string>("stringify", rows);
  });
  // The page's drawing made to fail `draws` times in a row, and its frames `frames` times: the
  // driver talks to the page through a front end that fails so, and forwards the rest.
  emscripten::function("failDrawing", +[](int draws, int frames) {
    static testsupport::FailingPlatform failing(PageGame().Driver().Platform());
    failing.drawsToFail = draws;
    failing.framesToFail = frames;
    PageGame().Driver().UsePlatform(failing);
  });
  // A large box set up on a small one, slowly: slices of `cellsPerSlice` cells from
  // `slicedFromCells` cells on.
  emscripten::function("setSetUpPaceForTests", +[](double slicedFromCells, double cellsPerSlice) {
    PageGame().SetSetUpPaceForTests({static_cast<std::int64_t>(slicedFromCells),
                                     static_cast<std::int64_t>(cellsPerSlice)});
  });
}
