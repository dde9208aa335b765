// Solver work and its answers as bytes, the only thing a Web Worker and the page can pass each
// other: the page writes work, the worker (solverworker.cpp) reads it and writes the answer back.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/solverwork.h"

namespace cubeflip {

// A random board that can always be won, dealt as the desktop deals it (PuzzleGrid::RandomizeGrid).
struct RandomDeal {
  GridSize size;
  std::uint32_t seed = 0;
};

std::vector<char> WriteWork(const SolverWork& work);
std::vector<char> WriteDeal(const RandomDeal& deal);

// What a message asks the worker for: exactly one of the two.
struct WorkRequest {
  std::optional<SolverWork> work;
  std::optional<RandomDeal> deal;
};
// None when the bytes are not a message of ours.
std::optional<WorkRequest> ReadRequest(const char* data, int size);

std::vector<char> WriteAnswer(const SolverAnswer& answer);
std::optional<SolverAnswer> ReadAnswer(const char* data, int size);
// A dealt board: one byte a cell in visiting order, 1 for lit.
std::vector<char> WriteDealtBoard(const std::vector<std::uint8_t>& board);
std::optional<std::vector<std::uint8_t>> ReadDealtBoard(const char* data, int size);

}  // namespace cubeflip
