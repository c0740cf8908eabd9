// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <limits>

#include "core/x87_extended_bytes.h"
#include "persistence_test_support.h"

namespace ovalith::test {
namespace {

// Takes ints so that values above 0x7F, such as 0xC0, can be listed without a narrowing error
// where char is signed. Appending one at a time keeps the zero bytes, at which a C string would
// end.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

std::string BytesOf(Extended value) {
  const ExtendedBytes b = ExtendedToBytes(value);
  return std::string(b.begin(), b.end());
}

using ParmFileTest = PersistenceTest;

// The bytes are the x87 format, low byte first: eight of significand, then two of sign and
// exponent with bias 16383. For 3 = 1.5 * 2^1 the significand's top byte is 0xC0 and the exponent
// 16384 = 0x4000, stored as 00 40.
TEST_F(ParmFileTest, SpinValueIsWrittenAsTenBytesInTheCurrentFolder) {
  const struct {
    int spin;
    std::string bytes;
  } cases[] = {
      {0, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {2, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x40})},
      {3, Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40})},
      {9, Bytes({0, 0, 0, 0, 0, 0, 0, 0x90, 0x02, 0x40})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spin);
    Calculator calc;
    calc.SetDecimalPlaces(c.spin);
    ASSERT_TRUE(SaveState(calc));
    EXPECT_EQ(ReadBytes(CurrentFile("parm.hxx")), c.bytes);
    EXPECT_FALSE(QFile::exists(ProgramFile("parm.hxx")));
  }
}

// Ties tell half-to-even from half-up: 2.5 gives 2 and 0.5 gives 0, while 3.5 gives 4. Infinities
// end at the limits 0 and 9.
TEST_F(ParmFileTest, ValueIsLimitedToNineAndRoundedHalfToEven) {
  const struct {
    std::string bytes;
    int spin;
  } cases[] = {
      {Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0x02, 0x40}), 9},  // 12
      {Bytes({0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0x40}), 2},  // 2.5
      {BytesOf(3.5L), 4},
      {BytesOf(0.5L), 0},
      {BytesOf(8.6L), 9},
      {BytesOf(4.4999L), 4},
      {BytesOf(-1), 0},
      {BytesOf(-0.0L), 0},
      {BytesOf(std::numeric_limits<Extended>::infinity()), 9},
      {BytesOf(-std::numeric_limits<Extended>::infinity()), 0},
      {BytesOf(std::numeric_limits<Extended>::denorm_min()), 0},
      {BytesOf(5) + "trailing bytes are ignored", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spin);
    WriteBytes(CurrentFile("parm.hxx"), c.bytes);
    // A new calculator for each case, so the places start at 2 again.
    Calculator calc;
    ReadParm(calc);
    EXPECT_EQ(calc.state().ChosenPlaces, c.spin);
    // The change handler runs only when the value differs from the spin box's
    // starting 2.
    EXPECT_EQ(calc.state().PlacesInTenths, c.spin == 2 ? 0 : static_cast<Extended>(c.spin) / 10);
  }
}

TEST_F(ParmFileTest, ShortOrInvalidFileEndsTheStepAndKeepsTwoPlaces) {
  const std::string cases[] = {
      "",
      BytesOf(3).substr(0, 9),
      Bytes({0, 0, 0, 0, 0, 0, 0, 0x40, 0x00, 0x40}),  // integer bit missing: no number on x87
      BytesOf(std::numeric_limits<Extended>::quiet_NaN()),
  };
  for (const auto& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    WriteBytes(CurrentFile("parm.hxx"), bytes);
    Calculator calc;
    // The read throws before ReadParm reaches SetDecimalPlaces, which is why the places keep their
    // starting value.
    EXPECT_THROW(ReadParm(calc), FileError);
    EXPECT_EQ(calc.state().ChosenPlaces, 2);
  }
}

TEST_F(ParmFileTest, OnlyTheCurrentFolderIsRead) {
  WriteBytes(ProgramFile("parm.hxx"), BytesOf(7));
  Calculator calc;
  // With no file in the current folder this neither throws nor picks up the 7 beside the program.
  ReadParm(calc);
  EXPECT_EQ(calc.state().ChosenPlaces, 2);

  WriteBytes(CurrentFile("parm.hxx"), BytesOf(5));
  ReadParm(calc);
  EXPECT_EQ(calc.state().ChosenPlaces, 5);
}

TEST_F(ParmFileTest, ShortFileAtStartUpLeavesTwoPlaces) {
  WriteBytes(CurrentFile("parm.hxx"), BytesOf(6).substr(0, 4));
  WriteBytes(ProgramFile("Ovalith.ini"), "[AForm1]\r\nRadioButton2.Checked=TRUE\r\n");
  Calculator calc;
  StartUp(calc);
  EXPECT_EQ(calc.state().ChosenPlaces, 2);
  EXPECT_EQ(calc.state().EntryLineText, "0.00");
  // StartUp catches the FileError inside the creation step, so the activation after it still runs.
  EXPECT_FALSE(calc.state().FirstActivation);
}

}  // namespace
}  // namespace ovalith::test
