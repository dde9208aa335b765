// The page's solver as a Web Worker of its own (the browser edition has no threads): one piece of
// solver work a message, carried out as the desktop's worker carries it out, and answered with
// its result, so the page never waits for the solver. The page cancels work by ending this worker,
// so nothing here is cancelled.
#include <emscripten/emscripten.h>

#include <vector>

#include "workmessage.h"

extern "C" EMSCRIPTEN_KEEPALIVE void cubeflip_work(char* data, int size) {
  std::vector<char> answer = cubeflip::AnswerWorkMessage(data, size);
  emscripten_worker_respond(answer.data(), static_cast<int>(answer.size()));
}
