// The page's solver as a Web Worker of its own (the browser edition has no threads): one piece of
// solver work a message, carried out as the desktop's worker carries it out, and answered with
// its result, so the page never waits for the solver.
#include <emscripten/emscripten.h>

#include <optional>
#include <vector>

#include "core/solverwork.h"
#include "workmessage.h"

namespace cubeflip {
namespace {

// The answer's bytes, or none when the request could not be read or answered: the page takes that
// as the work failed. The page cancels work by ending this worker, so nothing here is cancelled.
std::vector<char> AnswerRequest(const char* data, int size) {
  try {
    const std::optional<SolverWork> work = ReadWork(data, size);
    if (!work) return {};
    return WriteAnswer(CarryOut(*work, CancelToken::Never()));
  } catch (...) {
    return {};
  }
}

}  // namespace
}  // namespace cubeflip

extern "C" EMSCRIPTEN_KEEPALIVE void cubeflip_work(char* data, int size) {
  std::vector<char> answer = cubeflip::AnswerRequest(data, size);
  emscripten_worker_respond(answer.data(), static_cast<int>(answer.size()));
}
