// The page's solver as a Web Worker of its own (the browser edition has no threads): one request a
// message, answered with its result, so the page never waits for the solver.
#include <emscripten/emscripten.h>

#include <vector>

#include "solverrequest.h"

extern "C" EMSCRIPTEN_KEEPALIVE void cubeflip_work(char* data, int size) {
  std::vector<char> answer = cubeflip::AnswerRequest(data, size);
  emscripten_worker_respond(answer.data(), static_cast<int>(answer.size()));
}
