// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/main_window.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>

#include <cstdlib>

#include "ui/colours.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/aligned_edit.h"
#include "ui/controls/flat_key.h"
#include "ui/platform/font_families.h"
#include "ui/platform/pictures.h"
#include "ui/controls/push_key.h"
#include "ui/controls/register_list.h"
#include "ui/controls/skin_picture.h"
#include "ui/controls/tape_view.h"
#include "ui/main_window/window_placement.h"
#include "ui/platform/windows1252.h"

namespace ovalith {

namespace {

// Wingdings is not at hand: these stand at its codes 0xCA (the stay-on-top
// mark, an up triangle) and 0xE7 (a left arrow).
const char* const kSymbolFamily = "DejaVu Sans";
const char16_t kPinGlyph[] = u"\u25B2";
const char16_t kLeftArrowGlyph[] = u"\u2190";

// Sizes are character heights in pixels at 96 dpi.
QFont PixelFont(const char* family, int pixels, bool bold = false) {
  QFont font(InstalledFamily(family));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Whether text in `font` is drawn by the loaded font `loaded`: the same face
// at the same size, weight and slant.
bool SameFace(const QFont& font, const QFontInfo& loaded) {
  return font.family() == loaded.family() && font.pixelSize() == loaded.pixelSize() &&
         font.weight() == loaded.weight() && font.style() == loaded.style();
}

// The font of a key's caption. A caption of one character is one plain
// glyph: there is nothing to kern or join, so the text shaper is left out,
// which spares loading the face's layout tables at the first paint. That
// takes a font engine of its own, though; where the window lays out text in
// the same face anyway (its own font, or the application's, in which the
// edit boxes lay out their first text), the caption keeps the usual font and
// shares that engine. Longer captions are shaped as any text, since kerning
// moves their letters.
QFont CaptionFont(QFont font, const QString& caption, const QWidget* window) {
  if (caption.size() == 1 && !SameFace(font, QFontInfo(window->font())) &&
      !SameFace(font, QFontInfo(QGuiApplication::font())))
    font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

void SetColour(QWidget* widget, QPalette::ColorRole role, uint32_t colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, ColourFromBgr(colour));
  widget->setPalette(palette);
}

struct FlatKeyPlace {
  Key key;
  int left, top, width, height;
  const char* caption;  // Windows-1252
  const char* family;
  int pixels;
  bool bold;
  uint32_t hoverFace;
  uint32_t hoverCaption;
};

const FlatKeyPlace kFlatKeys[] = {
    {Key::And, 52, 235, 36, 20, "AND", "Verdana", 9, false, kColourOperatorOn, kColourNavy},
    {Key::Or, 92, 235, 36, 20, "OR", "Verdana", 9, false, kColourOperatorOn, kColourNavy},
    {Key::Xor, 132, 235, 36, 20, "XOR", "Verdana", 9, false, kColourOperatorOn, kColourNavy},
    {Key::Not, 172, 235, 36, 20, "NOT", "Verdana", 9, false, kColourOperatorOn, kColourNavy},
    {Key::Hex, 252, 259, 36, 20, "Hex", "Verdana", 9, false, kColourFunctionFace, kColourNavy},
    {Key::Enter, 12, 283, 36, 92, "ENTER", "Tahoma", 11, false, kColourOperatorOn, kColourNavy},
    {Key::Divide, 172, 283, 36, 20, "\xF7", "Arial", 16, true, kColourOperatorOn, kColourNavy},
    {Key::Sign, 212, 283, 36, 20, "\xB1", "Microsoft Sans Serif", 17, false, kColourFunctionFace, kColourNavy},
    {Key::Dec, 252, 283, 36, 20, "Dec", "Verdana", 9, false, kColourFunctionFace, kColourNavy},
    {Key::Multiply, 172, 307, 36, 20, "\xD7", "Arial", 19, true, kColourOperatorOn, kColourNavy},
    {Key::Store, 212, 307, 36, 20, "M>S", "Verdana", 9, false, kColourFunctionFace, kColourNavy},
    {Key::Bin, 252, 307, 36, 20, "Bin", "Verdana", 9, false, kColourFunctionFace, kColourNavy},
    {Key::Subtract, 172, 331, 36, 20, "-", "Arial", 21, false, kColourOperatorOn, kColourNavy},
    {Key::Recall, 212, 331, 36, 20, "M<R", "Verdana", 9, false, kColourFunctionFace, kColourNavy},
    {Key::Oct, 252, 331, 36, 20, "Oct", "Verdana", 9, false, kColourFunctionFace, kColourNavy},
    {Key::Clear, 132, 355, 36, 20, "C", "Tahoma", 12, true, kColourClearFace, kColourNavy},
    {Key::Add, 172, 355, 36, 20, "+", "Arial", 21, false, kColourOperatorOn, kColourNavy},
    {Key::Backspace, 212, 355, 36, 20, nullptr, "Wingdings", 11, false, kColourDigitFace, kColourNavy},
    {Key::Quit, 252, 355, 36, 20, "Quit", "Tahoma", 11, false, kColourRed, kColourQuitHoverCaption},
};

struct PushKeyPlace {
  Key key;
  int left, top;
  const char* caption;
};

const PushKeyPlace kPushKeys[] = {
    {Key::Digit0, 92, 355, "0"},  {Key::Digit1, 52, 331, "1"},  {Key::Digit2, 92, 331, "2"},
    {Key::Digit3, 132, 331, "3"}, {Key::Digit4, 52, 307, "4"},  {Key::Digit5, 92, 307, "5"},
    {Key::Digit6, 132, 307, "6"}, {Key::Digit7, 52, 283, "7"},  {Key::Digit8, 92, 283, "8"},
    {Key::Digit9, 132, 283, "9"}, {Key::DigitA, 12, 259, "A"},  {Key::DigitB, 52, 259, "B"},
    {Key::DigitC, 92, 259, "C"},  {Key::DigitD, 132, 259, "D"}, {Key::DigitE, 172, 259, "E"},
    {Key::DigitF, 212, 259, "F"}, {Key::Point, 52, 355, "."},
};

FlatKey* MakeTitleKey(QWidget* parent, SpokenNames& spokenNames, const char* name, const char* spokenName, int left,
                      const QString& caption, const QFont& font, uint32_t face, uint32_t hoverCaption) {
  auto* key = new FlatKey(parent);
  key->setObjectName(QString::fromLatin1(name));
  spokenNames.Add(key, QString::fromLatin1(spokenName));
  key->setGeometry(left, 6, 22, 21);
  key->setText(caption);
  key->setFont(CaptionFont(font, caption, parent));
  key->setBorderColor(ColourFromBgr(kColourWhite));
  key->setFaceColor(ColourFromBgr(face));
  key->setHoverFaceColor(ColourFromBgr(face));
  key->setPressedFaceColor(ColourFromBgr(face));
  key->setCaptionColor(ColourFromBgr(kColourWhite));
  key->setHoverCaptionColor(ColourFromBgr(hoverCaption));
  return key;
}

QLabel* MakePicture(QWidget* parent, const char* name, const char* resource, const QRect& place) {
  auto* picture = new QLabel(parent);
  picture->setObjectName(QString::fromLatin1(name));
  picture->setGeometry(place);
  picture->setPixmap(LoadScreenPicture(resource));
  picture->setScaledContents(true);
  return picture;
}

}  // namespace

void MainWindow::BuildControls() {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
  setWindowTitle(QStringLiteral("Ovalith"));
  InstallAccessibleKinds();
  setFixedSize(300, 385);
  setAutoFillBackground(true);
  SetColour(this, QPalette::Window, kColourBackground);
  setFont(PixelFont("Verdana", 11));

  // The skin lies beneath everything; presses on it reach the window.
  auto* skin = new SkinPicture(this);
  skin->setObjectName(QStringLiteral("Image1"));
  skin->setGeometry(0, 0, 300, 603);
  skin->setScaledContents(true);
  skin->setPieces(LoadScreenPieces("skin.gif"));
  skin_.picture = skin;
  skin_.picture->setAttribute(Qt::WA_TransparentForMouseEvents);

  BuildTitleBar();
  BuildDisplays();
  BuildRadixRow();
  BuildKeypad();

  skin_.frameBottom = MakePicture(this, "Image3", "frame_bottom.gif", QRect(0, 378, 300, 7));
  skin_.frameBottom->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MainWindow::BuildTitleBar() {
  titleBar_.hideToTray = MakeTitleKey(this, spokenNames_, "ButtonTray", "Hide to tray", 200, QStringLiteral("T"),
                                      PixelFont("Verdana", 12, true), kColourTitleFace, kColourWhite);
  titleBar_.stayOnTop =
      MakeTitleKey(this, spokenNames_, "ButtonOnTop", "Stay on top", 224, QString::fromUtf16(kPinGlyph),
                   PixelFont(kSymbolFamily, 16, true), kColourTitleFace, kColourWhite);
  titleBar_.minimise = MakeTitleKey(this, spokenNames_, "ButtonMin", "Minimise", 248, QStringLiteral("-"),
                                    PixelFont("Courier New", 24, true), kColourTitleFace, kColourWhite);
  titleBar_.close = MakeTitleKey(this, spokenNames_, "ButtonX", "Close", 272, FromWindows1252("\xD7"),
                                 PixelFont("Courier", 21, true), kColourRed, kColourYellow);
}

void MainWindow::BuildDisplays() {
  displays_.tape = new TapeView(this);
  displays_.tape->setObjectName(QStringLiteral("Memo1"));
  displays_.tape->setGeometry(12, 39, 276, 121);
  spokenNames_.Add(displays_.tape, QStringLiteral("Tape"));
  spokenNames_.Add(displays_.tape->verticalScrollBar(), QStringLiteral("Tape scroll bar"));
  spokenNames_.Add(displays_.tape->horizontalScrollBar(), QStringLiteral("Tape sideways scroll bar"));
  // The user's edits go into the calculator's tape as every command does,
  // but at once even while another command runs: the view builds each edit
  // on the tape it shows, so an edit that waited in the dispatcher's queue
  // would be built on a tape without the edits typed before it.
  displays_.tape->setTape(&calc_.state().tape, [this](size_t first, size_t count, std::vector<std::string> lines) {
    auto edit = [this, first, count, lines = std::move(lines)] { calc_.TapeEdited(first, count, lines); };
    if (dispatcher_.busy()) {
      RunCommand(edit);
    } else {
      Dispatch(edit);
    }
  });
  SetColour(displays_.tape, QPalette::Base, kColourPaleYellow);
  SetColour(displays_.tape, QPalette::Text, kColourNavy);

  displays_.entryLine = new AlignedEdit(this);
  displays_.entryLine->setObjectName(QStringLiteral("EditX"));
  displays_.entryLine->setGeometry(12, 166, 276, 23);
  spokenNames_.Add(displays_.entryLine, QStringLiteral("Entry line"));
  displays_.entryLine->setFixedHeight(23);
  displays_.entryLine->setFont(PixelFont("Arial", 15));
  SetColour(displays_.entryLine, QPalette::Base, kColourYellow);
  displays_.entryLine->setShownAlignment(Qt::AlignRight);
  displays_.entryLine->setText(QStringLiteral("0"));

  displays_.companionLine = new AlignedEdit(this);
  displays_.companionLine->setObjectName(QStringLiteral("umEdit1"));
  displays_.companionLine->setGeometry(50, 191, 200, 22);
  spokenNames_.Add(displays_.companionLine, QStringLiteral("Companion line"),
                   QStringLiteral("The entry in the other radix"));
  displays_.companionLine->setFixedHeight(22);
  displays_.companionLine->setFont(PixelFont("Arial", 13));
  SetColour(displays_.companionLine, QPalette::Base, kColourPaleYellow);
  displays_.companionLine->setShownAlignment(Qt::AlignHCenter);
  displays_.companionLine->setText(QStringLiteral("0"));

  // Focus parking: takes the focus so that no edit box or key holds it.
  skin_.focusPark = new QWidget(this);
  skin_.focusPark->setObjectName(QStringLiteral("Panel2"));
  skin_.focusPark->setGeometry(13, 194, 11, 10);
  skin_.focusPark->setFocusPolicy(Qt::StrongFocus);
  // The keyboard drives the keypad while the focus rests here.
  spokenNames_.Add(skin_.focusPark, QStringLiteral("Keypad"));
}

void MainWindow::BuildRadixRow() {
  static const struct {
    const char* name;
    int left, width;
    const char* caption;
    const char* spokenName;
  } kRadios[] = {
      // Each as wide as the room up to the next control, so that a caption
      // in a face wider than the one the row was drawn for still fits whole.
      {"RadioButton1", 47, 54, "Hex", "Hexadecimal"},
      {"RadioButton2", 103, 54, "Dec", "Decimal"},
      {"RadioButton3", 159, 53, "Bin", "Binary"},
      {"RadioButton4", 214, 40, "Oct", "Octal"},
  };
  for (size_t i = 0; i < radixRow_.radioButtons.size(); ++i) {
    auto* radio = new QRadioButton(QString::fromLatin1(kRadios[i].caption), this);
    radio->setObjectName(QString::fromLatin1(kRadios[i].name));
    spokenNames_.Add(radio, QString::fromLatin1(kRadios[i].spokenName));
    radio->setGeometry(kRadios[i].left, 215, kRadios[i].width, 17);
    radio->setFont(PixelFont("MS Sans Serif", 11));
    SetColour(radio, QPalette::WindowText, kColourNavy);
    radixRow_.radioButtons[i] = radio;
  }
  radixRow_.radioButtons[0]->setChecked(true);

  radixRow_.extendedView = new QCheckBox(this);
  radixRow_.extendedView->setObjectName(QStringLiteral("CheckBox1"));
  radixRow_.extendedView->setGeometry(274, 214, 14, 15);
  spokenNames_.Add(radixRow_.extendedView, QStringLiteral("Extended view"),
                   QStringLiteral("Shows the register list below the keypad"));
  radixRow_.extendedView->setChecked(true);

  // Covers the radio buttons with their blank picture while radix choice is locked.
  skin_.radioCover = new QWidget(this);
  skin_.radioCover->setObjectName(QStringLiteral("Panel1"));
  skin_.radioCover->setGeometry(44, 217, 209, 14);
  skin_.radioCover->setAutoFillBackground(true);
  skin_.radioCoverPicture = MakePicture(skin_.radioCover, "Image2", "radio_cover.bmp", QRect(3, -2, 205, 15));
  skin_.radioCover->hide();

  radixRow_.decimalPlaces = new QSpinBox(this);
  radixRow_.decimalPlaces->setObjectName(QStringLiteral("RxSpinEdit1"));
  radixRow_.decimalPlaces->setGeometry(252, 235, 36, 21);
  spokenNames_.Add(radixRow_.decimalPlaces, QStringLiteral("Decimal places"));
  radixRow_.decimalPlaces->setRange(0, 9);
  radixRow_.decimalPlaces->setSingleStep(1);
  radixRow_.decimalPlaces->setValue(2);
  radixRow_.decimalPlaces->setFocusPolicy(Qt::ClickFocus);
  SetColour(radixRow_.decimalPlaces, QPalette::Base, kColourFunctionFace);
  if (auto* text = radixRow_.decimalPlaces->findChild<QLineEdit*>()) text->setMaxLength(1);
}

void MainWindow::BuildKeypad() {
  for (const PushKeyPlace& place : kPushKeys) {
    auto* key = new PushKey(this);
    key->setObjectName(QString::fromLatin1(KeyName(place.key)));
    spokenNames_.Add(key, AccessibleKeyName(place.key), AccessibleKeyDescription(place.key));
    key->setGeometry(place.left, place.top, 36, 20);
    key->setText(QString::fromLatin1(place.caption));
    key->setFont(CaptionFont(place.key == Key::Point ? PixelFont("Courier New", 20) : PixelFont("Verdana", 12),
                             key->text(), this));
    key->setFaceColor(ColourFromBgr(kColourDigitFace));
    key->setCaptionColor(ColourFromBgr(kColourNavy));
    key->setHotFaceColor(ColourFromBgr(kColourDigitHot));
    key->setHotCaptionColor(ColourFromBgr(kColourNavy));
    key->setShowFocus(true);
    key->setWordWrap(true);
    keys_[static_cast<size_t>(Index(place.key))] = key;
  }

  for (const FlatKeyPlace& place : kFlatKeys) {
    auto* key = new FlatKey(this);
    key->setObjectName(QString::fromLatin1(KeyName(place.key)));
    spokenNames_.Add(key, AccessibleKeyName(place.key), AccessibleKeyDescription(place.key));
    key->setGeometry(place.left, place.top, place.width, place.height);
    if (place.caption) {
      key->setText(FromWindows1252(place.caption));
      key->setFont(CaptionFont(PixelFont(place.family, place.pixels, place.bold), key->text(), this));
    } else {
      key->setText(QString::fromUtf16(kLeftArrowGlyph));
      key->setFont(CaptionFont(PixelFont(kSymbolFamily, place.pixels, place.bold), key->text(), this));
    }
    key->setBorderColor(ColourFromBgr(kColourNavy));
    key->setPressedFaceColor(ColourFromBgr(kColourPressedFace));
    key->setHoverFaceColor(ColourFromBgr(place.hoverFace));
    key->setCaptionColor(ColourFromBgr(kColourNavy));
    key->setHoverCaptionColor(ColourFromBgr(place.hoverCaption));
    const KeyState& state = calc_.state().key(place.key);
    key->setFaceColor(ColourFromBgr(FaceColour(state.face)));
    key->setKeyEnabled(state.enabled);
    keys_[static_cast<size_t>(Index(place.key))] = key;
  }
}

bool MainWindow::RegisterViewWanted() const { return latePartsBuilt_ || calc_.state().windowHeight > kRegisterListTop; }

void MainWindow::BuildRegisterView() {
  if (displays_.registerList) return;
  displays_.registerList = new RegisterList(this);
  displays_.registerList->setObjectName(QStringLiteral("MRegs"));
  displays_.registerList->setGeometry(12, kRegisterListTop, 276, 214);
  spokenNames_.Add(displays_.registerList, QStringLiteral("Register list"));
  spokenNames_.Add(displays_.registerList->verticalScrollBar(), QStringLiteral("Register list scroll bar"));
  spokenNames_.Add(displays_.registerList->horizontalScrollBar(), QStringLiteral("Register list sideways scroll bar"));
  SetColour(displays_.registerList, QPalette::Base, kColourPaleYellow);
  SetColour(displays_.registerList, QPalette::Text, kColourNavy);
  WatchMenuHost(displays_.registerList);
  // A control added to a window already on the screen shows only when told.
  if (isVisible()) displays_.registerList->show();
}

// Beside the skin's title text, before the well of the title keys; the
// window's own title says it in the task bar.
void MainWindow::ShowSavingStatus(SavingStatus status) {
  if (status == shownStatus_) return;
  shownStatus_ = status;
  delete findChild<QLabel*>(QStringLiteral("NotSavingNote"));
  struct Shown {
    const char* note;
    const char* why;
  };
  static const Shown kShown[] = {
      {"", ""},
      {"(not saving)",
       "Another Ovalith uses the files of this folder. This window does not save its tape, registers or "
       "settings until that one ends."},
      {"(saving fails)",
       "Ovalith cannot write its files (a full disk, a folder it may not write). It tries again at the next "
       "save; its journal keeps the session where it can."},
      {"(no journal)",
       "Ovalith keeps no journal of this session: its folder can be changed by other users, a file there is "
       "not its own, or it cannot be written. The files are still saved when the window closes."},
  };
  const Shown& shown = kShown[static_cast<int>(status)];
  if (status == SavingStatus::Saving) {
    setWindowTitle(QStringLiteral("Ovalith"));
    return;
  }
  setWindowTitle(QStringLiteral("Ovalith ") + QLatin1String(shown.note));
  auto* note = new QLabel(QLatin1String(shown.note), this);
  note->setObjectName(QStringLiteral("NotSavingNote"));
  note->setGeometry(102, 8, 92, 17);
  note->setFont(PixelFont("Verdana", 11));
  SetColour(note, QPalette::WindowText, kColourWhite);
  note->setToolTip(QLatin1String(shown.why));
  note->show();
}

void MainWindow::ApplySavedBounds(int top, int left) {
  // Written back where the window system cannot say where the window is.
  placeRead_ = QPoint(left, top);
  // Only the place is restored: the size follows the view. A frameless
  // window is never stranded out of reach: a place whose title bar no
  // screen shows whole (a monitor gone or smaller, another scale) is
  // brought inside the screen that shows most of the window.
  if (top == 0 && left == 0) return;
  // No screen lies that far out, and the sums below must not overflow.
  constexpr int kFarthest = 32767;
  if (std::abs(top) > kFarthest || std::abs(left) > kFarthest) return;
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens.append(screen->availableGeometry());
  if (const auto place = ReachablePlace(QRect(left, top, width(), height()), kTitleBarHeight, screens)) move(*place);
}

}  // namespace ovalith
