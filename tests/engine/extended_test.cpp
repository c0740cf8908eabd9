// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/extended.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>

namespace ovalith {
namespace {

TEST(Extended, IsTheX87EightyBitFormat) {
  EXPECT_EQ(std::numeric_limits<Extended>::digits, 64);
  EXPECT_GE(sizeof(Extended), 10u);
  const Extended three = 3.0L;
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &three, sizeof bytes);
  const unsigned char expected[10] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x40};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;

  // The explicit integer bit and the 15-bit exponent: 1.0 is 8000...0 / 3FFF.
  const Extended one = 1.0L;
  unsigned char oneBytes[sizeof(Extended)];
  std::memcpy(oneBytes, &one, sizeof oneBytes);
  EXPECT_EQ(oneBytes[7], 0x80);
  EXPECT_EQ(oneBytes[8], 0xFF);
  EXPECT_EQ(oneBytes[9], 0x3F);
}

TEST(Extended, RoundsToNearestWithTiesToEven) {
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  const Extended halfUlp = std::ldexp(Extended{1}, -64);  // half a unit in the last place of 1
  // Ties go to the even neighbour: 1 + 1/2 ulp stays 1, 1 + 3/2 ulp goes to 1 + 2 ulp.
  EXPECT_EQ(CheckedAdd(1, halfUlp), 1);
  EXPECT_EQ(CheckedAdd(1, 3 * halfUlp), 1 + 4 * halfUlp);
  // Not a tie: just above half an ulp rounds up (the FPU keeps all 64 bits).
  EXPECT_EQ(CheckedAdd(1, 2 * halfUlp), 1 + 2 * halfUlp);
  EXPECT_EQ(CheckedAdd(1, halfUlp + std::ldexp(Extended{1}, -100)), 1 + 2 * halfUlp);
  EXPECT_EQ(CheckedSub(1, halfUlp / 2), 1);  // below 1 the ulp halves: a tie there too
  EXPECT_EQ(CheckedSub(-1, 3 * halfUlp), -1 - 4 * halfUlp);
  // Products and quotients round in full extended precision.
  EXPECT_EQ(CheckedMul(1 + 2 * halfUlp, 1 + 2 * halfUlp), 1 + 4 * halfUlp);
  EXPECT_NE(CheckedDiv(1, 3), static_cast<Extended>(1.0 / 3.0));
}

TEST(Extended, CheckedOperationsRaiseOnInvalidDivideByZeroOverflow) {
  struct Case {
    Extended (*op)(Extended, Extended);
    Extended a, b;
    CalcError::Kind kind;
  };
  const Extended big = 1e4000L;
  const Extended inf = std::numeric_limits<Extended>::infinity();
  const Extended max = std::numeric_limits<Extended>::max();
  const Case cases[] = {
      {CheckedMul, big, big, CalcError::Kind::Overflow},  {CheckedAdd, max, max, CalcError::Kind::Overflow},
      {CheckedSub, -max, max, CalcError::Kind::Overflow}, {CheckedDiv, big, 1e-4000L, CalcError::Kind::Overflow},
      {CheckedDiv, 0, 0, CalcError::Kind::Invalid},       {CheckedMul, inf, 0, CalcError::Kind::Invalid},
      {CheckedSub, inf, inf, CalcError::Kind::Invalid},   {CheckedDiv, 1, 0, CalcError::Kind::DivideByZero},
      {CheckedDiv, -5, 0, CalcError::Kind::DivideByZero},
  };
  for (const Case& c : cases) {
    try {
      c.op(c.a, c.b);
      ADD_FAILURE() << "no error for " << static_cast<double>(c.a) << ", " << static_cast<double>(c.b);
    } catch (const CalcError& e) {
      EXPECT_EQ(e.kind(), c.kind) << e.what();
    }
  }
}

TEST(Extended, UnderflowAndInexactPassSilently) {
  EXPECT_EQ(CheckedMul(1e-4000L, 1e-4000L), 0);
  const Extended denormal = CheckedDiv(std::numeric_limits<Extended>::min(), 1024);
  EXPECT_GT(denormal, 0);
  EXPECT_LT(denormal, std::numeric_limits<Extended>::min());
  EXPECT_NO_THROW(CheckedDiv(1, 3));
  EXPECT_NO_THROW(CheckedAdd(1e30L, 1e-30L));
  EXPECT_EQ(CheckedAdd(1e30L, 1e-30L), 1e30L);
  EXPECT_EQ(CheckedSub(5, 5), 0);
  EXPECT_EQ(CheckedDiv(std::numeric_limits<Extended>::max(), 1), std::numeric_limits<Extended>::max());
}

// A flag left raised by earlier code must not fail a later clean operation.
TEST(Extended, StaleFlagsDoNotLeakIntoTheNextOperation) {
  std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
  EXPECT_EQ(CheckedAdd(2, 3), 5);
  EXPECT_THROW(CheckedDiv(1, 0), CalcError);
  EXPECT_EQ(CheckedMul(2, 3), 6);
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace ovalith
