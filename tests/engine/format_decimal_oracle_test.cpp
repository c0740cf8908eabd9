// SPDX-License-Identifier: GPL-3.0-or-later
// FormatDecimal against a reference built from exact arithmetic: the value's
// exact decimal expansion comes from GMP, is rounded to 18 significant digits,
// and the text rules are applied again here without using the code under test.
#include <gmp.h>
#include <mpfr.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/display_format.h"

namespace ovalith {
namespace {

// |x| = 0.d1 d2 ... d18 * 10^exponent, d1 != 0, rounded half to even.
struct Reference18 {
  // For zero the digits stay empty and the exponent stays 0, so a reader must test this flag
  // before indexing the digits.
  bool zero = true;
  bool negative = false;
  // Holds exactly 18 characters for a nonzero value, zero-padded on the right when the exact
  // expansion is shorter.
  std::string digits;
  long exponent = 0;
};

// x must be finite. The significand is scaled to a whole number, so its decimal digits are exact
// and the one rounding is the step to 18 digits.
Reference18 ExactDigits18(Extended x) {
  Reference18 r;
  if (x == 0) return r;
  r.zero = false;
  r.negative = x < 0;

  mpfr_t f;
  // 64 bits match the significand of Extended, so the copy loses nothing; the check on the next
  // line fails the test if it ever does.
  mpfr_init2(f, 64);
  if (mpfr_set_ld(f, x, MPFR_RNDN) != 0) ADD_FAILURE() << "mpfr_set_ld was not exact";
  mpz_t n, scale, q, rem;
  mpz_inits(n, scale, q, rem, nullptr);
  const mpfr_exp_t k = mpfr_get_z_2exp(n, f);  // x = n * 2^k exactly
  mpfr_clear(f);
  mpz_abs(n, n);

  // n becomes |x| * 10^fractionDigits, an integer.
  long fractionDigits = 0;
  if (k >= 0) {
    mpz_mul_2exp(n, n, static_cast<mp_bitcnt_t>(k));
  } else {
    // With k negative, n * 2^k * 10^-k equals n * 5^-k, so multiplying by a power of five gives a
    // whole number with -k decimals. For 3, n is 3 * 2^62 and k is -62; the product is 3 * 10^62.
    mpz_ui_pow_ui(scale, 5, static_cast<unsigned long>(-k));
    mpz_mul(n, n, scale);
    fractionDigits = -k;
  }
  char* all = mpz_get_str(nullptr, 10, n);
  const long length = static_cast<long>(std::strlen(all));
  void (*freefunc)(void*, size_t);
  // GMP allocated the string, so it must go back through GMP's own free function, which also takes
  // the block size including the terminator.
  mp_get_memory_functions(nullptr, nullptr, &freefunc);
  freefunc(all, std::strlen(all) + 1);
  // For 3 the integer has 63 digits, 62 of them decimals, which gives exponent 1: 0.3 * 10^1.
  r.exponent = length - fractionDigits;

  if (length > 18) {
    mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(length - 18));
    mpz_tdiv_qr(q, rem, n, scale);
    // Comparing twice the remainder with the divisor tells below, at or above half without a
    // fraction; an exact half goes up only when q is odd.
    mpz_mul_2exp(rem, rem, 1);
    const int cmp = mpz_cmp(rem, scale);
    if (cmp > 0 || (cmp == 0 && mpz_odd_p(q))) mpz_add_ui(q, q, 1);
    mpz_ui_pow_ui(scale, 10, 18);
    // Rounding up eighteen nines gives 10^18, which has 19 digits. Writing it as 10^17 with the
    // exponent one higher keeps the length at 18.
    if (mpz_cmp(q, scale) == 0) {
      mpz_ui_pow_ui(q, 10, 17);
      ++r.exponent;
    }
  } else {
    mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(18 - length));
    mpz_mul(q, n, scale);
  }
  char buf[32];
  gmp_snprintf(buf, sizeof buf, "%Zd", q);
  r.digits = buf;
  mpz_clears(n, scale, q, rem, nullptr);
  return r;
}

// Builds the text from the right. The comma is added only when another digit follows a full group,
// so "123" stays as it is and "1234567" becomes "1,234,567".
std::string GroupedByThree(const std::string& digits) {
  std::string reversed;
  int inGroup = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (inGroup == 3) {
      reversed.push_back(',');
      inGroup = 0;
    }
    reversed.push_back(*it);
    ++inGroup;
  }
  return std::string(reversed.rbegin(), reversed.rend());
}

// The display rules: D decimals, eleven significant digits at most, halves
// of the 18-digit form away from zero, scientific form beyond 11 integer digits.
std::string ReferenceText(const Reference18& v, int places) {
  long e = v.exponent;
  std::string kept;
  if (!v.zero) {
    // Counts the digits kept before rounding. A negative count means the value is below a tenth of
    // the last place, so it shows as zero. With 0.5 and no places the count is 0, and the first
    // digit alone decides.
    long n = e + places;
    if (n >= 0) {
      if (n > 11) n = 11;
      uint64_t head = 0, limit = 1;
      for (long i = 0; i < n; ++i) {
        head = head * 10 + static_cast<uint64_t>(v.digits[static_cast<size_t>(i)] - '0');
        limit *= 10;
      }
      if (v.digits[static_cast<size_t>(n)] >= '5') ++head;
      // A carry out of the top digit leaves a one followed by zeros: 99999999999.5 gives a head of
      // 10^11, so e rises from 11 to 12 and the scientific form below applies.
      if (head == limit) {
        kept = "1";
        ++e;
      } else if (head != 0) {
        kept = std::to_string(head);
      }
      while (!kept.empty() && kept.back() == '0') kept.pop_back();
    }
  }
  // The sign depends on the rounded digits, so -0.004 at two places reads "0.00" without a minus.
  const bool countsAsZero = kept.empty();
  const bool minus = v.negative && !countsAsZero;

  if (!countsAsZero && e > 11) {
    std::string s = minus ? "-" : "";
    s += kept.substr(0, 1);
    if (kept.size() > 1) s += "." + kept.substr(1);
    return s + "E" + std::to_string(e - 1);
  }
  std::string s = minus ? "-" : "";
  if (e <= 0) {
    s += "0";
  } else {
    std::string integer;
    // Trailing zeros were stripped from the kept digits, so they are put back here: 1000 is kept
    // as "1" with e = 4.
    for (long i = 0; i < e; ++i)
      integer.push_back(i < static_cast<long>(kept.size()) ? kept[static_cast<size_t>(i)] : '0');
    s += GroupedByThree(integer);
  }
  if (places > 0) {
    std::string fraction;
    // Zeros between the point and the first digit: 0.0000001 has e = -6, so six zeros precede the
    // 1.
    if (e < 0) fraction.assign(static_cast<size_t>(-e), '0');
    for (size_t i = static_cast<size_t>(std::max(e, 0L)); i < kept.size(); ++i) fraction.push_back(kept[i]);
    while (static_cast<int>(fraction.size()) < places) fraction.push_back('0');
    // This shortens the text only for values that round to zero, whose run of leading zeros can be
    // longer than the places asked for.
    fraction.resize(static_cast<size_t>(places));
    s += "." + fraction;
  }
  return s;
}

// The hexadecimal form is exact, so a reported value can be fed back bit for bit.
std::string Hex(Extended x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%La", x);
  return buf;
}

// Compares both texts at each of the ten place settings, computing the exact digits once per
// value. Only the first 25 mismatches are printed, but all are counted, so a test must still check
// failures() at its end.
class Checker {
 public:
  void Check(Extended x) {
    const Reference18 ref = ExactDigits18(x);
    for (int d = 0; d <= 9; ++d) {
      const std::string expected = ReferenceText(ref, d);
      const std::string actual = FormatDecimal(x, d);
      ++checked_;
      if (expected != actual && ++failures_ <= 25) {
        ADD_FAILURE() << "x=" << Hex(x) << " (18 digits " << ref.digits << " e" << ref.exponent << ") D=" << d
                      << " expected \"" << expected << "\" got \"" << actual << "\"";
      }
    }
  }
  long checked() const { return checked_; }
  long failures() const { return failures_; }

 private:
  long checked_ = 0;
  long failures_ = 0;
};

// The reference itself reproduces the published examples.
TEST(FormatDecimalOracle, ReferenceMatchesExamples) {
  // FormatDecimal is not called here, so a mistake in the reference shows up by itself.
  // 1234567890.125 at two places would need twelve digits; the limit of eleven leaves one decimal,
  // and a zero fills the second.
  struct Case {
    Extended x;
    int places;
    const char* text;
  } cases[] = {
      {0, 2, "0.00"},
      {0, 0, "0"},
      {1000, 0, "1,000"},
      {-1234567.891L, 2, "-1,234,567.89"},
      {-0.004L, 2, "0.00"},
      {0.125L, 2, "0.13"},
      {-0.5L, 0, "-1"},
      {0.0000001L, 9, "0.000000100"},
      {1234567890.125L, 2, "1,234,567,890.10"},
      {99999999999.4L, 0, "99,999,999,999"},
      {99999999999.5L, 0, "1E11"},
      {123456789012.0L, 2, "1.2345678901E11"},
      {-5e20L, 3, "-5E20"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReferenceText(ExactDigits18(c.x), c.places), c.text);
}

TEST(FormatDecimalOracle, RandomValues) {
  std::mt19937_64 rng(0x0ba11e7);
  std::uniform_int_distribution<int> binaryExponent(-40, 66);  // about 1e-12 to 1e20
  Checker checker;
  for (int i = 0; i < 100000; ++i) {
    // Setting the top bit normalizes the significand, so the drawn exponent alone fixes the binade
    // and the other 63 bits are random.
    const uint64_t significand = rng() | (uint64_t{1} << 63);
    Extended x = std::ldexp(static_cast<Extended>(significand), binaryExponent(rng) - 63);
    if (rng() & 1) x = -x;
    checker.Check(x);
  }
  EXPECT_EQ(checker.failures(), 0) << "of " << checker.checked();
}

// Values at and around the points where a digit decides: k + 0.5 * 10^-D,
// both exactly nearest and straddling the 18-digit rounding of the value.
TEST(FormatDecimalOracle, RoundingBoundaries) {
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> wiggle(-12.0, 12.0);
  Checker checker;
  // b must be positive, since the steps run towards infinity and towards zero. Three steps move
  // the value by less than one unit of its 18th digit; the random factor, up to 12e-18, is wide
  // enough to cross that rounding.
  auto around = [&](Extended b) {
    Extended up = b, down = b;
    checker.Check(b);
    checker.Check(-b);
    for (int s = 0; s < 3; ++s) {
      up = std::nextafter(up, std::numeric_limits<Extended>::infinity());
      down = std::nextafter(down, Extended{0});
      checker.Check(up);
      checker.Check(down);
    }
    for (int s = 0; s < 4; ++s) {
      const Extended v = b * (1 + static_cast<Extended>(wiggle(rng)) * 1e-18L);
      checker.Check(v);
      checker.Check(-v);
    }
  };
  // For d = 2 and a pick of 12 the point is 0.125, where the text changes from 0.12 to 0.13.
  for (int d = 0; d <= 9; ++d) {
    const Extended unit = std::pow(Extended{10}, static_cast<Extended>(-d));
    for (int digits = 1; digits <= 12; ++digits) {
      const uint64_t top = static_cast<uint64_t>(std::pow(10.0, digits));
      std::uniform_int_distribution<uint64_t> pick(0, top - 1);
      for (int i = 0; i < 60; ++i) around((static_cast<Extended>(pick(rng)) + 0.5L) * unit);
      around((static_cast<Extended>(top - 1) + 0.5L) * unit);  // 99...9.5 carries a digit more
    }
  }
  // Just below and at the powers of ten.
  for (int p = -12; p <= 20; ++p) around(std::pow(Extended{10}, static_cast<Extended>(p)));
  // Eleven nines and a half, the last step before the scientific form.
  for (int d = 0; d <= 9; ++d) around(99999999999.0L + 0.5L * std::pow(Extended{10}, static_cast<Extended>(-d)));
  EXPECT_EQ(checker.failures(), 0) << "of " << checker.checked();
}

// Integers beyond 2^64 and fractions far below 1e-12 take other paths.
TEST(FormatDecimalOracle, WideMagnitudes) {
  std::mt19937_64 rng(77);
  std::uniform_int_distribution<int> binaryExponent(-16440, 16383);
  Checker checker;
  for (int i = 0; i < 3000; ++i) {
    const uint64_t significand = rng() | (uint64_t{1} << 63);
    Extended x = std::ldexp(static_cast<Extended>(significand), binaryExponent(rng) - 63);
    if (x == 0 || std::isinf(x)) continue;
    if (rng() & 1) x = -x;
    checker.Check(x);
  }
  // Just below a power of two the significand is all ones and the spacing halves. At b = 64 the
  // pair is 2^64 and 2^64 - 1.
  for (int b = -130; b <= 140; ++b) {
    checker.Check(std::ldexp(Extended{1}, b));
    checker.Check(std::nextafter(std::ldexp(Extended{1}, b), Extended{0}));
  }
  // The ends of the range: the largest value needs a four-digit exponent, while the smallest
  // normal and denormal values must read as plain zero at every setting.
  checker.Check(std::numeric_limits<Extended>::max());
  checker.Check(std::numeric_limits<Extended>::min());
  checker.Check(std::numeric_limits<Extended>::denorm_min());
  EXPECT_EQ(checker.failures(), 0) << "of " << checker.checked();
}

}  // namespace
}  // namespace ovalith
