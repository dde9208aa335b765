// One request to the solver, carried out from its bytes to the answer's bytes: in the solver's Web
// Worker, or on the page's own thread where the page cannot start workers.
#pragma once

#include <vector>

namespace cubeflip {

// The answer's bytes (workmessage.h), or none when the request could not be read or carried out.
std::vector<char> AnswerRequest(const char* data, int size);

}  // namespace cubeflip
