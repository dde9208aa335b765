// Times writing a random board of an N x N x N box as a code and reading it back, best of three
// each: `bench_code [N ...]` (100 unless given).
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bestof.h"
#include "puzzle/boardcode.h"

namespace {

using benchsupport::BestMilliseconds;

int Measure(int n) {
  const cubeflip::GridSize box{n, n, n};
  std::vector<std::uint8_t> board(static_cast<std::size_t>(box.CellCount()));
  std::mt19937 random(static_cast<std::uint32_t>(n));
  for (std::uint8_t& cell : board) cell = random() % 2;

  std::string code;
  const double encodeMs = BestMilliseconds([&] { code = cubeflip::EncodeBoardCode(box, board); });
  cubeflip::BoardCodeReading reading;
  const double decodeMs = BestMilliseconds([&] { reading = cubeflip::DecodeBoardCode(code, box); });
  if (reading.board != board) {
    std::fprintf(stderr, "N=%d: the code did not read back (%s)\n", n, reading.message.c_str());
    return 1;
  }
  std::printf("code N=%d encode_ms=%.2f decode_ms=%.2f\n", n, encodeMs, decodeMs);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int n = 1; n < argc; ++n) {
    char* end = nullptr;
    const long size = std::strtol(argv[n], &end, 10);
    if (*end != '\0' || size < 1 || size > 1000) {
      std::fprintf(stderr, "not a size: %s (expected e.g. 100)\n", argv[n]);
      return 2;
    }
    sizes.push_back(static_cast<int>(size));
  }
  if (sizes.empty()) sizes.push_back(100);
  for (const int n : sizes) {
    if (Measure(n) != 0) return 1;
  }
  return 0;
}
