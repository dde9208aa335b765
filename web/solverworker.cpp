// The page's solver as a Web Worker of its own (the browser edition has no threads): one request a
// message, the par, hints, a level's deal or a random deal, answered with its result, so the page
// never waits for the solver.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <vector>

#include "core/solverwork.h"
#include "puzzle/grid.h"
#include "workmessage.h"

namespace cubeflip {
namespace {

// A board already fits in the page's memory: its copy here is not held to the budget again.
constexpr StorageBudget kBoardCopyBudget{1, std::numeric_limits<std::uint64_t>::max()};

std::vector<std::uint8_t> Deal(const RandomDeal& deal) {
  PuzzleGrid board;
  board.SetGridSize(deal.size, kBoardCopyBudget);
  board.RandomizeGrid(deal.seed, CancelToken::Never());
  return board.Board();
}

// The answer's bytes, or none when the request could not be read or carried out. The page cancels
// work by ending this worker, so nothing here is ever cancelled.
std::vector<char> AnswerRequest(const char* data, int size) {
  const std::optional<WorkRequest> request = ReadRequest(data, size);
  if (!request) return {};
  if (request->work) return WriteAnswer(CarryOut(*request->work, CancelToken::Never()));
  try {
    return WriteDealtBoard(Deal(*request->deal));
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace
}  // namespace cubeflip

extern "C" EMSCRIPTEN_KEEPALIVE void cubeflip_work(char* data, int size) {
  std::vector<char> answer = cubeflip::AnswerRequest(data, size);
  emscripten_worker_respond(answer.data(), static_cast<int>(answer.size()));
}
