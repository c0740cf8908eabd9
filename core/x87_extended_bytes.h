// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/extended.h"

namespace ovalith {

// The 10 bytes of an x87 extended value as it lies in memory: bytes 0-7 the
// significand with its explicit integer bit, bytes 8-9 the sign and the
// exponent, little-endian.
using ExtendedBytes = std::array<uint8_t, 10>;

ExtendedBytes ExtendedToBytes(Extended value);

// The value of 10 bytes; nothing for a NaN or for a pattern the x87 unit
// rejects (a non-zero exponent without the integer bit).
std::optional<Extended> ExtendedFromBytes(const ExtendedBytes& bytes);

}  // namespace ovalith
