// The solver's work, or a random deal, for a request read from bytes.
#include "solverrequest.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>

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

}  // namespace

// The page cancels work by ending the worker (or by dropping the answer), so nothing here is ever
// cancelled.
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

}  // namespace cubeflip
