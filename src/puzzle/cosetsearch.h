// The lightest member of a coset v + span(basis) over GF(2): the fewest presses among all the
// press patterns that clear the same board.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/bitmatrix.h"
#include "puzzle/cancel.h"

namespace cubeflip {

// Replaces `bits` by the member of bits + span(basis) with the fewest ones found. Tries every
// member (a Gray-code walk, one basis row XORed in a step) when the basis has at most 24 rows and
// the walk costs at most about half a second; returns true then, as the result is a minimum.
// Otherwise descends greedily, adding one basis row and then two that lower the count, within a
// bounded amount of work, and returns false. Throws WorkCancelled soon after `cancel` is cancelled.
bool MakeLightestInCoset(std::vector<std::uint64_t>& bits, const BitMatrix& basis,
                         const CancelToken& cancel);

// Whether MakeLightestInCoset tries every member of a coset of a basis this large.
bool WalksEveryMember(int basisRows, int words);

// Whether no member of bits + span(basis) has fewer ones than `bits`, stopping at the first
// lighter member: by the same walk, or where |bits| is small, faster, by pairing combinations of
// the two halves of the basis that agree on a block of places. None where WalksEveryMember does
// not hold, so the answer is exact exactly where MakeLightestInCoset's is.
std::optional<bool> IsLightestInCoset(const std::vector<std::uint64_t>& bits,
                                      const BitMatrix& basis);

}  // namespace cubeflip
