// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include <QFileInfo>

#include "persistence_test_support.h"

namespace ovalith::test {
namespace {

using FormSettingsTest = PersistenceTest;

// These are the exact bytes of a first save, so key order and CR LF ends count. There is no
// umEdit1.Text line because the companion line is empty in that run. The size tests below also use
// this text as a valid base that they pad to a chosen length.
const char kSampleFile[] =
    "[AForm1]\r\n"
    "Top=120\r\n"
    "Left=640\r\n"
    "Width=300\r\n"
    "Height=385\r\n"
    "RadioButton1.Checked=TRUE\r\n"
    "RadioButton2.Checked=FALSE\r\n"
    "RadioButton3.Checked=FALSE\r\n"
    "RadioButton4.Checked=FALSE\r\n"
    "EditX.Text=00x\r\n"
    "CheckBox1.Checked=FALSE\r\n"
    "Clear1.Checked=FALSE\r\n"
    "Font81.Checked=TRUE\r\n"
    "Font101.Checked=FALSE\r\n"
    "Font121.Checked=FALSE\r\n"
    "Bold1.Checked=FALSE\r\n"
    "Symbol1.Checked=FALSE\r\n"
    "Clear2.Checked=FALSE\r\n"
    "Right1.Checked=TRUE\r\n"
    "Center1.Checked=FALSE\r\n"
    "Left1.Checked=FALSE\r\n";

// The order is top, left, width, height, the same values as the first four keys of kSampleFile, so
// LoadFormSettings on that text must give a top of 120.
constexpr FormBounds kSampleBounds{120, 640, 300, 385};

TEST_F(FormSettingsTest, NewFileAfterARunInHexadecimal) {
  Calculator calc;
  StartUp(calc);
  calc.WindowActivated();
  // Both texts decide lines of the expected file: "00x" becomes EditX.Text, and the empty
  // companion line accounts for the missing umEdit1.Text. If one of them changes, this stops the
  // test before the long byte comparison.
  ASSERT_EQ(calc.state().EntryLineText, "00x");
  ASSERT_EQ(calc.state().CompanionLineText, "");
  ASSERT_TRUE(SaveSettings(calc, kSampleBounds));
  EXPECT_EQ(ReadBytes(ProgramFile("Ovalith.ini")), kSampleFile);
}

// The settings file holds a few short keys; one over 1 MiB counts as
// unreadable: the defaults are used, the file is never saved over, and the
// settings go to the per-user folder as the other files do. Nothing writes a
// file over the reader's cap.
TEST_F(FormSettingsTest, FileOverTheSizeCapIsUnreadableAndKept) {
  const QString path = ProgramFile("Ovalith.ini");
  for (const qint64 size : {qint64{1} << 20, (qint64{1} << 20) + 1}) {
    SCOPED_TRACE(size);
    // Both sizes use the same folders, so a per-user copy left by one pass would spoil the
    // existence check of the next.
    QFile::remove(UserFile("Ovalith.ini"));
    std::string bytes = kSampleFile;
    // The 3 stands for the ";" and the CR LF, which brings the file to exactly `size` bytes. As a
    // comment line, the padding sets no key.
    bytes += ";" + std::string(static_cast<size_t>(size) - bytes.size() - 3, 'x') + "\r\n";
    WriteBytes(path, bytes);
    const bool fits = size == qint64{1} << 20;
    EXPECT_EQ(LoadFormSettings(where_).bounds.top, fits ? 120 : 0);
    Calculator calc;
    // For the file exactly at the cap, the new bounds are shorter than the old ones (50 for 120,
    // 60 for 640), so they do not push it over.
    EXPECT_TRUE(SaveSettings(calc, {50, 60, 300, 385}));
    EXPECT_EQ(QFileInfo::exists(UserFile("Ovalith.ini")), !fits);
    if (!fits) {
      EXPECT_EQ(ReadBytes(path), bytes);
    }
    // This holds in both passes, but from different files: the program folder's own file when it
    // fits, the per-user copy when the other is too large to read.
    EXPECT_EQ(LoadFormSettings(where_).bounds.top, 50);
  }
  // A file that a save would push over the cap is kept as it is.
  std::string bytes = kSampleFile;
  // The 8 is "Extra=" (6 bytes) plus CR LF, so the file is exactly 1 MiB: still readable, with no
  // room to grow.
  bytes += "Extra=" + std::string(static_cast<size_t>((qint64{1} << 20) - bytes.size() - 8), 'x') + "\r\n";
  WriteBytes(path, bytes);
  Calculator calc;
  // Two seven-digit numbers replace 120 and 640, adding 8 bytes to a file with none to spare.
  // Unlike a file that was already too large, this one makes the save report failure.
  EXPECT_FALSE(SaveSettings(calc, {1234567, 7654321, 300, 385}));
  EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(FormSettingsTest, SavedSettingsComeBack) {
  Calculator first;
  first.CheckRadixRadio(RadixCode::Bin);
  first.EntryLineTyped("101b");
  // 0xF8 followed by nothing is not valid UTF-8, so this text only comes back if it is handled as
  // bytes from end to end.
  first.CompanionLineTyped("17\xF8");
  // Only the menu marks are set here. The other fields stay at their defaults, which must restore
  // nothing: the radix and the two texts set above are expected unchanged at the end.
  SavedControls marks;
  // Font 8 and right alignment are marked by default, as kSampleFile shows, so they are cleared
  // before other marks of the same groups are set.
  marks.menuChecked.fill(false);
  marks.menuChecked[kFont12] = marks.menuChecked[kBoldTape] = marks.menuChecked[kRadixSuffix] = true;
  marks.menuChecked[kAlignCenter] = true;
  first.RestoreControls(marks);
  first.SetExtendedView(false);
  ASSERT_TRUE(SaveSettings(first, {-5, 2000, 300, 610}));

  Calculator second;
  const FormBounds bounds = LoadSettings(second);
  EXPECT_EQ(bounds.top, -5);
  EXPECT_EQ(bounds.left, 2000);
  EXPECT_EQ(bounds.width, 300);
  EXPECT_EQ(bounds.height, 610);
  EXPECT_EQ(second.state().checkedRadio, RadixCode::Bin);
  EXPECT_EQ(second.state().ShownRadixCaption(), "Bin");
  EXPECT_EQ(second.state().EntryLineText, "101b");
  EXPECT_EQ(second.state().CompanionLineText, "17\xF8");
  EXPECT_EQ(second.state().menuChecked, first.state().menuChecked);
  EXPECT_FALSE(second.state().ExtendedView);
}

TEST_F(FormSettingsTest, DecimalRadixRunsDuringLoadAndAgainAtTheFirstActivation) {
  WriteBytes(ProgramFile("Ovalith.ini"), "[AForm1]\r\nRadioButton1.Checked=FALSE\r\nRadioButton2.Checked=TRUE\r\n");
  Calculator calc;
  // Only a radix change sets the radix; hexadecimal beforehand shows the
  // load's run of the decimal change.
  calc.ClickKey(Key::Hex);
  ASSERT_EQ(calc.state().checkedRadio, RadixCode::Hex);
  LoadSettings(calc);
  EXPECT_EQ(calc.state().checkedRadio, RadixCode::Dec);
  EXPECT_EQ(calc.state().ShownRadixCaption(), "Dec");
  EXPECT_EQ(calc.state().Radix, RadixCode::Dec);

  calc.WindowCreated();
  ReadParm(calc);
  calc.WindowActivated();
  // A number being keyed shows the restore's run: only a radix change ends it.
  calc.ClickKey(Key::Digit0);
  ASSERT_EQ(calc.state().EntryState, EntryMode::Keying);
  RestoreState(calc);
  EXPECT_EQ(calc.state().EntryState, EntryMode::Lift);
  EXPECT_EQ(calc.state().ShownRadixCaption(), "Dec");
  EXPECT_EQ(calc.state().Radix, RadixCode::Dec);
  // The keyed 0 is shown with two decimal places, the number used when there is no parm.hxx.
  EXPECT_EQ(calc.state().EntryLineText, "0.00");
  EXPECT_TRUE(calc.state().SuffixCut);
}

// Only the exact spellings TRUE and FALSE count: "true" does not mark font 12, and "True" leaves
// the default mark on font 8. Empty texts leave the "0" already shown, and unchecking hexadecimal
// without checking another radix leaves it selected.
TEST_F(FormSettingsTest, ValuesThatRestoreNothing) {
  WriteBytes(ProgramFile("Ovalith.ini"),
             "[AForm1]\r\n"
             "Font121.Checked=true\r\n"
             "Font81.Checked=True\r\n"
             "EditX.Text=\r\n"
             "umEdit1.Text=\r\n"
             "RadioButton1.Checked=FALSE\r\n"
             "RadioButton3.Checked=yes\r\n");
  Calculator calc;
  LoadSettings(calc);
  EXPECT_FALSE(calc.state().menuChecked[kFont12]);
  EXPECT_TRUE(calc.state().menuChecked[kFont8]);
  EXPECT_EQ(calc.state().EntryLineText, "0");
  EXPECT_EQ(calc.state().CompanionLineText, "0");
  EXPECT_EQ(calc.state().checkedRadio, RadixCode::Hex);
  // A radix change would have left EntryMode::Lift, as in the decimal test above.
  EXPECT_EQ(calc.state().EntryState, EntryMode::Replace);  // no radix change ran
}

TEST_F(FormSettingsTest, ExtendedViewIsSavedButEveryRunStartsInTheNormalView) {
  WriteBytes(ProgramFile("Ovalith.ini"), "[AForm1]\r\nHeight=610\r\nCheckBox1.Checked=TRUE\r\n");
  Calculator calc;
  const FormBounds bounds = LoadSettings(calc);
  EXPECT_EQ(bounds.height, 610);
  EXPECT_TRUE(calc.state().ExtendedView);
  // The order matters: the load still reports the saved view, and it is WindowCreated that puts
  // back the normal view and its height of 385.
  calc.WindowCreated();
  EXPECT_FALSE(calc.state().ExtendedView);
  EXPECT_EQ(calc.state().windowHeight, 385);
}

TEST_F(FormSettingsTest, BoundsReadAsIntegersOrZero) {
  // Section and key names match in any case, and Top=99 belongs to another section. "$78" is
  // hexadecimal, 7 * 16 + 8 = 120; blanks around 640 are ignored; "3OO" has letters O instead of
  // zeros, so it reads as 0, like the missing Height.
  WriteBytes(ProgramFile("Ovalith.ini"), "[Other]\r\nTop=99\r\n[aform1]\r\ntop=$78\r\nLEFT = 640 \r\nWidth=3OO\r\n");
  Calculator calc;
  const FormBounds bounds = LoadSettings(calc);
  EXPECT_EQ(bounds.top, 120);
  EXPECT_EQ(bounds.left, 640);
  EXPECT_EQ(bounds.width, 0);
  EXPECT_EQ(bounds.height, 0);
}

TEST_F(FormSettingsTest, ExistingKeysAreReplacedInPlaceAndOtherLinesKept) {
  WriteBytes(ProgramFile("Ovalith.ini"),
             "[Other]\r\n"
             "Name=\xE9t\xE9\r\n"
             "[aform1]\r\n"
             "umEdit1.Text=1F\r\n"
             "height=610\r\n"
             "Custom=kept\r\n"
             "Top=5\r\n"
             "[Last]\r\n"
             "Key=1\r\n");
  Calculator calc;
  StartUp(calc);
  calc.WindowActivated();
  ASSERT_TRUE(SaveSettings(calc, kSampleBounds));
  // Found keys keep their place and spelling ("height" stays lower case), while missing ones are
  // added at the end of their own section, before [Last]. The 0xE9 bytes show that foreign lines
  // are not decoded.
  EXPECT_EQ(ReadBytes(ProgramFile("Ovalith.ini")),
            "[Other]\r\n"
            "Name=\xE9t\xE9\r\n"
            "[aform1]\r\n"
            "umEdit1.Text=1F\r\n"
            "height=385\r\n"
            "Custom=kept\r\n"
            "Top=120\r\n"
            "Left=640\r\n"
            "Width=300\r\n"
            "RadioButton1.Checked=TRUE\r\n"
            "RadioButton2.Checked=FALSE\r\n"
            "RadioButton3.Checked=FALSE\r\n"
            "RadioButton4.Checked=FALSE\r\n"
            "EditX.Text=00x\r\n"
            "CheckBox1.Checked=FALSE\r\n"
            "Clear1.Checked=FALSE\r\n"
            "Font81.Checked=TRUE\r\n"
            "Font101.Checked=FALSE\r\n"
            "Font121.Checked=FALSE\r\n"
            "Bold1.Checked=FALSE\r\n"
            "Symbol1.Checked=FALSE\r\n"
            "Clear2.Checked=FALSE\r\n"
            "Right1.Checked=TRUE\r\n"
            "Center1.Checked=FALSE\r\n"
            "Left1.Checked=FALSE\r\n"
            "[Last]\r\n"
            "Key=1\r\n");
}

TEST_F(FormSettingsTest, LineEndsInATextDoNotSplitTheLine) {
  Calculator calc;
  // Written as it is, this text would end the EditX.Text line and open a section named Evil. Only
  // the CR and LF are dropped; the brackets stay.
  calc.EntryLineTyped("12\r\n[Evil]\nx");
  ASSERT_TRUE(SaveSettings(calc, {}));
  Calculator back;
  LoadSettings(back);
  EXPECT_EQ(back.state().EntryLineText, "12[Evil]x");
}

// A section line that lost its "]" is closed at the line's end: the keys under
// it are read, and the file no longer grows on each save.
TEST_F(FormSettingsTest, SectionNameWithoutBracketIsRepaired) {
  WriteBytes(ProgramFile("Ovalith.ini"), "[Other\r\nA=1\r\n[AForm1\r\nTop=77\r\nLeft=88\r\n");
  std::optional<std::string> saved;
  // The first run repairs the file; the two after it must reproduce the same bytes. Each run saves
  // the bounds it loaded, so no difference can come from them.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    Calculator calc;
    const FormBounds bounds = StartUp(calc);
    EXPECT_EQ(bounds.top, 77);
    EXPECT_EQ(bounds.left, 88);
    ASSERT_TRUE(SaveSettings(calc, bounds));
    const auto bytes = ReadBytes(ProgramFile("Ovalith.ini"));
    ASSERT_TRUE(bytes);
    // The first CR in the file must be part of a CR LF pair, so the repaired first line has no
    // stray CR before its end.
    EXPECT_EQ(bytes->find('\r', 0), bytes->find("\r\n"));
    EXPECT_TRUE(bytes->starts_with("[Other]\r\nA=1\r\n[AForm1]\r\nTop=77\r\nLeft=88\r\n")) << *bytes;
    if (saved) {
      EXPECT_EQ(bytes, saved);
    }
    saved = bytes;
  }
}

// Lines the parser would read back differently from how it wrote them are
// repaired or dropped, so the file settles after one save.
TEST_F(FormSettingsTest, OddLinesSettleAfterOneSave) {
  // Each pair is an input and the expected start of the saved file. Keys before the first section
  // are dropped, and so is a byte order mark. In the third case the empty section name goes too,
  // so C=4 falls under [Other]. In the last, text after "]" is cut, while "A=1=2" stays whole.
  const std::pair<const char*, const char*> cases[] = {
      {"\xEF\xBB\xBF[Other\r\nA=1\r\n", "[Other]\r\nA=1\r\n[AForm1]\r\n"},
      {"stray=1\r\n\xEF\xBB\xBFkey=2\r\n[Other]\r\n  B = 2 \r\n", "[Other]\r\nB=2\r\n[AForm1]\r\n"},
      {"[Other]\r\nA=1\x0C\r\nno equals sign\r\n=3\r\n[]\r\nC=4\r\n", "[Other]\r\nC=4\r\n[AForm1]\r\n"},
      {"; kept\r\n[Other]x\r\nA=1=2\r\n", "; kept\r\n[Other]\r\nA=1=2\r\n[AForm1]\r\n"},
  };
  // One run of the window: the file into the controls, the controls out again.
  const auto run = [](std::string_view bytes) {
    const FormSettings settings = ParseFormSettings(bytes);
    Calculator calc;
    calc.RestoreControls(settings.controls);
    return FormSettingsBytes(calc.ControlsToSave(), settings.bounds, bytes);
  };
  for (const auto& [input, start] : cases) {
    SCOPED_TRACE(input);
    const auto once = run(input);
    ASSERT_TRUE(once);
    // Only the start is compared, up to the section header, as the keys after it come from the
    // calculator's own state. The next check compares the whole file.
    EXPECT_TRUE(once->starts_with(start)) << *once;
    EXPECT_EQ(run(*once), once);
  }
}

}  // namespace
}  // namespace ovalith::test
