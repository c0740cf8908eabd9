// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"
#include "core/number_text.h"

namespace ovalith {
namespace {

// The low 32 bits of x cut toward zero to a signed 64-bit integer.
uint32_t Low32(Extended x) { return static_cast<uint32_t>(static_cast<uint64_t>(TruncToInt64(x))); }

uint32_t And(uint32_t a, uint32_t b) { return a & b; }
uint32_t Or(uint32_t a, uint32_t b) { return a | b; }
uint32_t Xor(uint32_t a, uint32_t b) { return a ^ b; }

}  // namespace

void Calculator::RunBitwise(const char* prefix, uint32_t (*op)(uint32_t, uint32_t)) {
  if (OperatorLatched) return;
  TakeTypedEntry();
  OperatorLatched = true;
  AppendTape(prefix + EntryTapeText());
  // Both operands are taken before DropStack overwrites X.
  const uint32_t a = Low32(X);
  const uint32_t b = Low32(Y);
  const uint32_t r = op(a, b);
  LastX = DropStack();
  // The result is unsigned, so it is never negative: -1 AND -1 gives 4294967295.
  X = static_cast<Extended>(r);
  EntryLineText = FormatInRadix(X);
  EntryState = EntryMode::Lift;
  ResetKeypad();
  AppendTape(EntryTapeText());
}

void Calculator::AndClick() { RunBitwise("AND ", And); }
void Calculator::OrClick() { RunBitwise("OR ", Or); }
void Calculator::XorClick() { RunBitwise("XOR ", Xor); }

// Works on X alone: the operator latch is neither checked nor set, and the stack does not move.
void Calculator::NotClick() {
  TakeTypedEntry();
  AppendTape("NOT " + EntryTapeText());
  const auto n = TryReadGeneral15AsInt32(X);
  // Thrown before X or the entry line gets a result, but the operand is already on the tape.
  if (!n) throw CalcError(CalcError::Kind::Conversion, "NOT needs a whole 32-bit value");
  // The mask follows the size of the value, so only that width is inverted: 0x5A gives 0xA5, and
  // 0x1234 gives 0xEDCB.
  int32_t mask = 0;
  if (*n >= 0 && *n <= 0xFF) {
    mask = 0xFF;
  } else if (*n >= 0x100 && *n <= 0xFFFF) {
    mask = 0xFFFF;
  } else if (*n >= 0x10000 && *n <= 0xFFFFFF) {
    mask = 0xFFFFFF;
  } else if (*n >= 0x1000000 && *n <= 0xFFFFFFF) {
    mask = 0xFFFFFFF;
  }
  const int32_t r = *n ^ mask;
  EntryLineText = FormatInRadix(r);
  X = r;
  EntryState = EntryMode::Lift;
  ResetKeypad();
  AppendTape(EntryTapeText());
}

}  // namespace ovalith
