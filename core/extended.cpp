// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/extended.h"

#include <cfenv>
#include <cmath>

namespace ovalith {
namespace {

// Does the calculator's arithmetic so that failures arrive as CalcError instead of infinities or
// NaNs passed on unnoticed. The four Checked functions go through one routine that clears the
// floating-point flags, runs the operation and tests the flags; TruncToInt64 checks the range
// itself.
enum class Op { Add, Sub, Mul, Div };

// The operation runs on volatile operands so the compiler can neither fold it
// nor move it across the flag test.
Extended Checked(Op op, Extended a, Extended b) {
  volatile Extended va = a;
  volatile Extended vb = b;
  // The flags are sticky: without this, an earlier operation's error would be blamed on this one.
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile Extended r = 0;
  switch (op) {
    case Op::Add: r = va + vb; break;
    case Op::Sub: r = va - vb; break;
    case Op::Mul: r = va * vb; break;
    case Op::Div: r = va / vb; break;
  }
  const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  // 0/0 raises invalid and ends here, while 1/0 raises divide-by-zero and goes on to the next
  // test.
  if (raised & FE_INVALID) throw CalcError(CalcError::Kind::Invalid, "invalid floating point operation");
  if (raised & FE_DIVBYZERO) throw CalcError(CalcError::Kind::DivideByZero, "floating point division by zero");
  if (raised & FE_OVERFLOW) throw CalcError(CalcError::Kind::Overflow, "floating point overflow");
  return r;
}

}  // namespace

Extended CheckedAdd(Extended a, Extended b) { return Checked(Op::Add, a, b); }
Extended CheckedSub(Extended a, Extended b) { return Checked(Op::Sub, a, b); }
Extended CheckedMul(Extended a, Extended b) { return Checked(Op::Mul, a, b); }
Extended CheckedDiv(Extended a, Extended b) { return Checked(Op::Div, a, b); }

int64_t TruncToInt64(Extended x) {
  const Extended whole = std::trunc(x);
  // Written as a negation so that NaN, which fails every comparison, also throws.
  if (!(std::fabs(whole) < 9223372036854775808.0L)) {
    throw CalcError(CalcError::Kind::Invalid, "value out of 64-bit integer range");
  }
  return static_cast<int64_t>(whole);
}

}  // namespace ovalith
