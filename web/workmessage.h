// Solver work and its answers as bytes, the only thing a Web Worker and the page can pass each
// other: the page writes work, the worker (solverworker.cpp) reads it and writes the answer back.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/solverwork.h"

namespace cubeflip {

std::vector<char> WriteWork(const SolverWork& work);
// None when the bytes are not a message of ours.
std::optional<SolverWork> ReadWork(const char* data, int size);

std::vector<char> WriteAnswer(const SolverAnswer& answer);
std::optional<SolverAnswer> ReadAnswer(const char* data, int size);

// The worker's answer to a work message: the solver's answer, or the failure answer of work whose
// board does not fit its box; empty when the bytes are not work of ours or no answer could be made,
// which the page takes as the work failed.
std::vector<char> AnswerWorkMessage(const char* data, int size);

}  // namespace cubeflip
