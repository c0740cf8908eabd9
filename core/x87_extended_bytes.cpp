// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/x87_extended_bytes.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace ovalith {

static_assert(std::endian::native == std::endian::little, "the file holds the value little-endian");
static_assert(sizeof(Extended) >= 10, "Extended must hold the 10-byte x87 value");

ExtendedBytes ExtendedToBytes(Extended value) {
  ExtendedBytes bytes{};
  std::memcpy(bytes.data(), &value, bytes.size());
  return bytes;
}

std::optional<Extended> ExtendedFromBytes(const ExtendedBytes& bytes) {
  const unsigned exponent = bytes[8] | ((bytes[9] & 0x7Fu) << 8);
  const bool integerBit = (bytes[7] & 0x80u) != 0;
  // Unnormals, pseudo-infinities and pseudo-NaNs: the x87 unit treats them as
  // invalid operands, so they are no number at all.
  if (exponent != 0 && !integerBit) return std::nullopt;
  Extended value = 0;
  std::memcpy(&value, bytes.data(), bytes.size());
  if (std::isnan(value)) return std::nullopt;
  return value;
}

}  // namespace ovalith
