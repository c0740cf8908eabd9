// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's state is its own: outside the engine it is changed only
// through commands and read only through state(). The static_asserts hold the
// first half at compile time; the tests check the one error rule and the
// commands for what the user edits by hand.
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

static_assert(std::is_same_v<decltype(std::declval<const Calculator&>().state()), const CalculatorState&>,
              "state() hands out a read-only view");
static_assert(!std::is_convertible_v<Calculator&, CalculatorState&>, "no way round state() to a writable state");

// For every field: readable through state(), not reachable on the calculator
// itself, and not assignable through state().
#define READ_ONLY_FIELD(field)                                                         \
  template <class C>                                                                   \
  concept Reads_##field = requires(const C& c) {                                       \
    c.state().field;                                                                   \
  };                                                                                   \
  template <class C>                                                                   \
  concept Reaches_##field = requires(C & c) {                                          \
    c.field;                                                                           \
  };                                                                                   \
  template <class C>                                                                   \
  concept Assigns_##field = requires(C & c) {                                          \
    c.state().field = c.state().field;                                                 \
  };                                                                                   \
  static_assert(Reads_##field<Calculator>, #field " is read through state()");         \
  static_assert(!Reaches_##field<Calculator>, #field " is private to the calculator"); \
  static_assert(!Assigns_##field<Calculator>, #field " cannot be assigned through state()");

READ_ONLY_FIELD(X)
READ_ONLY_FIELD(Y)
READ_ONLY_FIELD(Z)
READ_ONLY_FIELD(T)
READ_ONLY_FIELD(LastX)
READ_ONLY_FIELD(MemoryRegisters)
READ_ONLY_FIELD(EntryState)
READ_ONLY_FIELD(PendingKey)
READ_ONLY_FIELD(PlacesInTenths)
READ_ONLY_FIELD(Radix)
READ_ONLY_FIELD(SuffixCut)
READ_ONLY_FIELD(RecallPending)
READ_ONLY_FIELD(FirstActivation)
READ_ONLY_FIELD(OperatorLatched)
READ_ONLY_FIELD(SilentEnter)
READ_ONLY_FIELD(StayOnTop)
READ_ONLY_FIELD(EntryLineText)
READ_ONLY_FIELD(CompanionLineText)
READ_ONLY_FIELD(keys)
READ_ONLY_FIELD(checkedRadio)
READ_ONLY_FIELD(radioButtonsEnabled)
READ_ONLY_FIELD(RadioCoverShown)
READ_ONLY_FIELD(PlacesBoxShown)
READ_ONLY_FIELD(ChosenPlaces)
READ_ONLY_FIELD(ExtendedView)
READ_ONLY_FIELD(windowHeight)
READ_ONLY_FIELD(frameBottomTop)
READ_ONLY_FIELD(tape)
READ_ONLY_FIELD(RegisterLines)
READ_ONLY_FIELD(EmptyRegisterLines)
READ_ONLY_FIELD(menuChecked)
READ_ONLY_FIELD(tapeFontPoints)
READ_ONLY_FIELD(tapeBold)
READ_ONLY_FIELD(registerFontPoints)
READ_ONLY_FIELD(registerBold)
READ_ONLY_FIELD(entryLineAlignment)
READ_ONLY_FIELD(focusRequest)
READ_ONLY_FIELD(refusedEntryText)
READ_ONLY_FIELD(bellRequest)

// Nor through the parts of a field, a key's state or the tape's own editing.
template <class C>
concept WritesParts = requires(C& c) {
  c.state().MemoryRegisters[0] = 0;
}
|| requires(C& c) { c.state().RegisterLines[0] = ""; }
|| requires(C& c) { c.state().keys[0].enabled = false; }
|| requires(C& c) { c.key(Key::Digit0).enabled = false; }
|| requires(C& c) { c.state().tape.Append(""); }
|| requires(C& c) { c.state().tape.EditLines(0, 0, {}); };
static_assert(!WritesParts<Calculator>, "no part of the state is writable from outside");

TEST(OneErrorRule, RunSwallowsOnlyTheCalculatorsOwnErrorAndKeepsWhatChanged) {
  Calculator calc = StartedCalculator("DEC");
  EXPECT_TRUE(Calculator::Run([&] { calc.ClickKey(Key::Digit7); }));
  EXPECT_FALSE(Calculator::Run([&] {
    calc.ClickKey(Key::Enter);
    throw CalcError(CalcError::Kind::Invalid, "stops here");
  }));
  EXPECT_EQ(calc.state().Y, 7);  // what ran before the error stays
  EXPECT_THROW(Calculator::Run([] { throw std::logic_error("a fault of the program"); }), std::logic_error);
}

TEST(UserEdits, TapeEditsReplaceLinesInPlace) {
  struct Case {
    size_t first, count;
    std::vector<std::string> lines;
    std::vector<std::string> tape;
  } cases[] = {
      {1, 1, {"B"}, {"a", "B", "c"}},
      {1, 0, {"x", "y"}, {"a", "x", "y", "b", "c"}},
      {0, 2, {}, {"c"}},
      {1, 2, {"z"}, {"a", "z"}},
      {0, 1, {"a1", "a2"}, {"a1", "a2", "b", "c"}},
      {3, 0, {"d"}, {"a", "b", "c", "d"}},
      {0, 3, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "+" + std::to_string(c.count));
    Calculator calc = StartedCalculator("DEC");
    calc.TapeEdited(0, 0, {"a", "b", "c"});
    const uint64_t generation = calc.state().tape.Generation();
    calc.TapeEdited(c.first, c.count, c.lines);
    EXPECT_EQ(calc.state().tape.Lines(), c.tape);
    EXPECT_EQ(calc.state().tape.Generation(), generation);  // an edit is no reload
  }
}

// A range outside the tape is the caller's fault: loud, never swallowed, and
// the tape stays as it was.
TEST(UserEdits, TapeEditOutsideTheTapeFailsLoudly) {
  for (const auto& [first, count] : {std::pair<size_t, size_t>{4, 0}, {3, 1}, {0, 4}, {2, SIZE_MAX}}) {
    SCOPED_TRACE(std::to_string(first) + "+" + std::to_string(count));
    Calculator calc = StartedCalculator("DEC");
    calc.TapeEdited(0, 0, {"a", "b", "c"});
    EXPECT_THROW(Calculator::Run([&] { calc.TapeEdited(first, count, {"x"}); }), std::out_of_range);
    EXPECT_EQ(calc.state().tape.Lines(), (std::vector<std::string>{"a", "b", "c"}));
  }
}

TEST(UserEdits, TypedTextsAndTheFocusRequest) {
  Calculator calc = StartedCalculator("HEX");
  calc.EntryLineTyped("1Ax");
  calc.CompanionLineTyped("typed");
  EXPECT_EQ(calc.state().EntryLineText, "1Ax");
  EXPECT_EQ(calc.state().CompanionLineText, "typed");
  KeyScript(calc).Play("5");  // the digit step ends in ResetKeypad, which pads and clears the focus
  EXPECT_EQ(calc.TakeFocusRequest(), FocusRequest::ClearFocus);
  EXPECT_EQ(calc.TakeFocusRequest(), FocusRequest::None);  // taken once
}

}  // namespace
}  // namespace ovalith::testing
