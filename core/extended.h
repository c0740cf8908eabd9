// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace ovalith {

// The calculator value: the x87 80-bit extended format (64-bit significand with
// an explicit integer bit, 15-bit exponent). g++ on x86-64 gives exactly that.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must have a 64-bit significand (x87 extended)");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::min_exponent == -16381,
              "Extended must have a 15-bit exponent biased by 16383");
static_assert(std::numeric_limits<Extended>::is_iec559, "Extended must be IEEE-style");

// Every failure a handler can meet (a text that is not a number, an overflow,
// an invalid operation). Handlers let it escape; the window swallows it.
class CalcError : public std::runtime_error {
 public:
  enum class Kind { Conversion, Overflow, Invalid, DivideByZero };
  CalcError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Arithmetic with the floating-point exceptions invalid, divide-by-zero and
// overflow turned into CalcError; underflow and inexact pass silently.
Extended CheckedAdd(Extended a, Extended b);
Extended CheckedSub(Extended a, Extended b);
Extended CheckedMul(Extended a, Extended b);
Extended CheckedDiv(Extended a, Extended b);

// x cut toward zero to a signed 64-bit integer; a whole part of 2^63 or more
// in magnitude (or no number at all) does not fit and raises CalcError.
int64_t TruncToInt64(Extended x);

}  // namespace ovalith
