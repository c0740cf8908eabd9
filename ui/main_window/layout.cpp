// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/ta_form1.h"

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

using ovalith::kColourBackground;
using ovalith::kColourClearFace;
using ovalith::kColourDigitFace;
using ovalith::kColourDigitHot;
using ovalith::kColourFunctionFace;
using ovalith::kColourNavy;
using ovalith::kColourOperatorOn;
using ovalith::kColourPaleYellow;
using ovalith::kColourPressedFace;
using ovalith::kColourQuitHoverCaption;
using ovalith::kColourRed;
using ovalith::kColourTitleFace;
using ovalith::kColourWhite;
using ovalith::kColourYellow;
using ovalith::Key;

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
    {Key::BtnAND, 52, 235, 36, 20, "AND", "Verdana", 9, false, kColourOperatorOn, kColourNavy},
    {Key::BtnOR, 92, 235, 36, 20, "OR", "Verdana", 9, false, kColourOperatorOn, kColourNavy},
    {Key::BtnXOR, 132, 235, 36, 20, "XOR", "Verdana", 9, false, kColourOperatorOn, kColourNavy},
    {Key::BtnNOT, 172, 235, 36, 20, "NOT", "Verdana", 9, false, kColourOperatorOn, kColourNavy},
    {Key::BtnHex, 252, 259, 36, 20, "Hex", "Verdana", 9, false, kColourFunctionFace, kColourNavy},
    {Key::BtnEnter, 12, 283, 36, 92, "ENTER", "Tahoma", 11, false, kColourOperatorOn, kColourNavy},
    {Key::BtnDiv, 172, 283, 36, 20, "\xF7", "Arial", 16, true, kColourOperatorOn, kColourNavy},
    {Key::BtnSign, 212, 283, 36, 20, "\xB1", "Microsoft Sans Serif", 17, false, kColourFunctionFace, kColourNavy},
    {Key::BtnDec, 252, 283, 36, 20, "Dec", "Verdana", 9, false, kColourFunctionFace, kColourNavy},
    {Key::BtnMul, 172, 307, 36, 20, "\xD7", "Arial", 19, true, kColourOperatorOn, kColourNavy},
    {Key::BtnSTO, 212, 307, 36, 20, "M>S", "Verdana", 9, false, kColourFunctionFace, kColourNavy},
    {Key::BtnBin, 252, 307, 36, 20, "Bin", "Verdana", 9, false, kColourFunctionFace, kColourNavy},
    {Key::BtnMinus, 172, 331, 36, 20, "-", "Arial", 21, false, kColourOperatorOn, kColourNavy},
    {Key::BtnRCL, 212, 331, 36, 20, "M<R", "Verdana", 9, false, kColourFunctionFace, kColourNavy},
    {Key::BtnOct, 252, 331, 36, 20, "Oct", "Verdana", 9, false, kColourFunctionFace, kColourNavy},
    {Key::ButtonClr, 132, 355, 36, 20, "C", "Tahoma", 12, true, kColourClearFace, kColourNavy},
    {Key::BtnPlus, 172, 355, 36, 20, "+", "Arial", 21, false, kColourOperatorOn, kColourNavy},
    {Key::BtnBack, 212, 355, 36, 20, nullptr, "Wingdings", 11, false, kColourDigitFace, kColourNavy},
    {Key::BtnQuit, 252, 355, 36, 20, "Quit", "Tahoma", 11, false, kColourRed, kColourQuitHoverCaption},
};

struct PushKeyPlace {
  Key key;
  int left, top;
  const char* caption;
};

const PushKeyPlace kPushKeys[] = {
    {Key::Btn0, 92, 355, "0"},     {Key::Btn1, 52, 331, "1"},  {Key::Btn2, 92, 331, "2"},  {Key::Btn3, 132, 331, "3"},
    {Key::Btn4, 52, 307, "4"},     {Key::Btn5, 92, 307, "5"},  {Key::Btn6, 132, 307, "6"}, {Key::Btn7, 52, 283, "7"},
    {Key::Btn8, 92, 283, "8"},     {Key::Btn9, 132, 283, "9"}, {Key::BtnA, 12, 259, "A"},  {Key::BtnB, 52, 259, "B"},
    {Key::BtnC, 92, 259, "C"},     {Key::BtnD, 132, 259, "D"}, {Key::BtnE, 172, 259, "E"}, {Key::BtnF, 212, 259, "F"},
    {Key::BtnComma, 52, 355, "."},
};

FlatKey* MakeTitleKey(QWidget* parent, SpokenNames& spokenNames, const char* name, const char* spokenName, int left,
                      const QString& caption, const QFont& font, uint32_t face, uint32_t hoverCaption) {
  auto* key = new FlatKey(parent);
  key->setObjectName(QString::fromLatin1(name));
  spokenNames.add(key, QString::fromLatin1(spokenName));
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

void TAForm1::BuildControls() {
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
  skin_.Image1 = skin;
  skin_.Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

  BuildTitleBar();
  BuildDisplays();
  BuildRadixRow();
  BuildKeypad();

  skin_.Image3 = MakePicture(this, "Image3", "frame_bottom.gif", QRect(0, 378, 300, 7));
  skin_.Image3->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TAForm1::BuildTitleBar() {
  titleBar_.ButtonTray = MakeTitleKey(this, spokenNames_, "ButtonTray", "Hide to tray", 200, QStringLiteral("T"),
                                      PixelFont("Verdana", 12, true), kColourTitleFace, kColourWhite);
  titleBar_.ButtonOnTop =
      MakeTitleKey(this, spokenNames_, "ButtonOnTop", "Stay on top", 224, QString::fromUtf16(kPinGlyph),
                   PixelFont(kSymbolFamily, 16, true), kColourTitleFace, kColourWhite);
  titleBar_.ButtonMin = MakeTitleKey(this, spokenNames_, "ButtonMin", "Minimise", 248, QStringLiteral("-"),
                                     PixelFont("Courier New", 24, true), kColourTitleFace, kColourWhite);
  titleBar_.ButtonX = MakeTitleKey(this, spokenNames_, "ButtonX", "Close", 272, FromWindows1252("\xD7"),
                                   PixelFont("Courier", 21, true), kColourRed, kColourYellow);
}

void TAForm1::BuildDisplays() {
  displays_.Memo1 = new TapeView(this);
  displays_.Memo1->setObjectName(QStringLiteral("Memo1"));
  displays_.Memo1->setGeometry(12, 39, 276, 121);
  spokenNames_.add(displays_.Memo1, QStringLiteral("Tape"));
  spokenNames_.add(displays_.Memo1->verticalScrollBar(), QStringLiteral("Tape scroll bar"));
  spokenNames_.add(displays_.Memo1->horizontalScrollBar(), QStringLiteral("Tape sideways scroll bar"));
  // The user's edits go into the calculator's tape as every command does.
  displays_.Memo1->setTape(&calc_.state().tape, [this](size_t first, size_t count, std::vector<std::string> lines) {
    Dispatch([&] { calc_.Memo1Edited(first, count, std::move(lines)); });
  });
  SetColour(displays_.Memo1, QPalette::Base, kColourPaleYellow);
  SetColour(displays_.Memo1, QPalette::Text, kColourNavy);

  displays_.EditX = new AlignedEdit(this);
  displays_.EditX->setObjectName(QStringLiteral("EditX"));
  displays_.EditX->setGeometry(12, 166, 276, 23);
  spokenNames_.add(displays_.EditX, QStringLiteral("Entry line"));
  displays_.EditX->setFixedHeight(23);
  displays_.EditX->setFont(PixelFont("Arial", 15));
  SetColour(displays_.EditX, QPalette::Base, kColourYellow);
  displays_.EditX->setShownAlignment(Qt::AlignRight);
  displays_.EditX->setText(QStringLiteral("0"));

  displays_.umEdit1 = new AlignedEdit(this);
  displays_.umEdit1->setObjectName(QStringLiteral("umEdit1"));
  displays_.umEdit1->setGeometry(50, 191, 200, 22);
  spokenNames_.add(displays_.umEdit1, QStringLiteral("Companion line"), QStringLiteral("The entry in the other radix"));
  displays_.umEdit1->setFixedHeight(22);
  displays_.umEdit1->setFont(PixelFont("Arial", 13));
  SetColour(displays_.umEdit1, QPalette::Base, kColourPaleYellow);
  displays_.umEdit1->setShownAlignment(Qt::AlignHCenter);
  displays_.umEdit1->setText(QStringLiteral("0"));

  // Focus parking: takes the focus so that no edit box or key holds it.
  skin_.Panel2 = new QWidget(this);
  skin_.Panel2->setObjectName(QStringLiteral("Panel2"));
  skin_.Panel2->setGeometry(13, 194, 11, 10);
  skin_.Panel2->setFocusPolicy(Qt::StrongFocus);
  // The keyboard drives the keypad while the focus rests here.
  spokenNames_.add(skin_.Panel2, QStringLiteral("Keypad"));
}

void TAForm1::BuildRadixRow() {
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
    spokenNames_.add(radio, QString::fromLatin1(kRadios[i].spokenName));
    radio->setGeometry(kRadios[i].left, 215, kRadios[i].width, 17);
    radio->setFont(PixelFont("MS Sans Serif", 11));
    SetColour(radio, QPalette::WindowText, kColourNavy);
    radixRow_.radioButtons[i] = radio;
  }
  radixRow_.radioButtons[0]->setChecked(true);

  radixRow_.CheckBox1 = new QCheckBox(this);
  radixRow_.CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  radixRow_.CheckBox1->setGeometry(274, 214, 14, 15);
  spokenNames_.add(radixRow_.CheckBox1, QStringLiteral("Extended view"),
                   QStringLiteral("Shows the register list below the keypad"));
  radixRow_.CheckBox1->setChecked(true);

  // Covers the radio buttons with their blank picture while radix choice is locked.
  skin_.Panel1 = new QWidget(this);
  skin_.Panel1->setObjectName(QStringLiteral("Panel1"));
  skin_.Panel1->setGeometry(44, 217, 209, 14);
  skin_.Panel1->setAutoFillBackground(true);
  skin_.Image2 = MakePicture(skin_.Panel1, "Image2", "radio_cover.bmp", QRect(3, -2, 205, 15));
  skin_.Panel1->hide();

  radixRow_.RxSpinEdit1 = new QSpinBox(this);
  radixRow_.RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
  radixRow_.RxSpinEdit1->setGeometry(252, 235, 36, 21);
  spokenNames_.add(radixRow_.RxSpinEdit1, QStringLiteral("Decimal places"));
  radixRow_.RxSpinEdit1->setRange(0, 9);
  radixRow_.RxSpinEdit1->setSingleStep(1);
  radixRow_.RxSpinEdit1->setValue(2);
  radixRow_.RxSpinEdit1->setFocusPolicy(Qt::ClickFocus);
  SetColour(radixRow_.RxSpinEdit1, QPalette::Base, kColourFunctionFace);
  if (auto* text = radixRow_.RxSpinEdit1->findChild<QLineEdit*>()) text->setMaxLength(1);
}

void TAForm1::BuildKeypad() {
  for (const PushKeyPlace& place : kPushKeys) {
    auto* key = new PushKey(this);
    key->setObjectName(QString::fromLatin1(ovalith::KeyName(place.key)));
    spokenNames_.add(key, AccessibleKeyName(place.key), AccessibleKeyDescription(place.key));
    key->setGeometry(place.left, place.top, 36, 20);
    key->setText(QString::fromLatin1(place.caption));
    key->setFont(CaptionFont(place.key == Key::BtnComma ? PixelFont("Courier New", 20) : PixelFont("Verdana", 12),
                             key->text(), this));
    key->setFaceColor(ColourFromBgr(kColourDigitFace));
    key->setCaptionColor(ColourFromBgr(kColourNavy));
    key->setHotFaceColor(ColourFromBgr(kColourDigitHot));
    key->setHotCaptionColor(ColourFromBgr(kColourNavy));
    key->setShowFocus(true);
    key->setWordWrap(true);
    keys_[static_cast<size_t>(ovalith::Index(place.key))] = key;
  }

  for (const FlatKeyPlace& place : kFlatKeys) {
    auto* key = new FlatKey(this);
    key->setObjectName(QString::fromLatin1(ovalith::KeyName(place.key)));
    spokenNames_.add(key, AccessibleKeyName(place.key), AccessibleKeyDescription(place.key));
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
    const ovalith::KeyState& state = calc_.state().key(place.key);
    key->setFaceColor(ColourFromBgr(ovalith::FaceColour(state.face)));
    key->setKeyEnabled(state.enabled);
    keys_[static_cast<size_t>(ovalith::Index(place.key))] = key;
  }
}

bool TAForm1::RegisterViewWanted() const { return latePartsBuilt_ || calc_.state().windowHeight > kRegisterListTop; }

void TAForm1::BuildRegisterView() {
  if (displays_.MRegs) return;
  displays_.MRegs = new RegisterList(this);
  displays_.MRegs->setObjectName(QStringLiteral("MRegs"));
  displays_.MRegs->setGeometry(12, kRegisterListTop, 276, 214);
  spokenNames_.add(displays_.MRegs, QStringLiteral("Register list"));
  spokenNames_.add(displays_.MRegs->verticalScrollBar(), QStringLiteral("Register list scroll bar"));
  spokenNames_.add(displays_.MRegs->horizontalScrollBar(), QStringLiteral("Register list sideways scroll bar"));
  SetColour(displays_.MRegs, QPalette::Base, kColourPaleYellow);
  SetColour(displays_.MRegs, QPalette::Text, kColourNavy);
  WatchMenuHost(displays_.MRegs);
  // A control added to a window already on the screen shows only when told.
  if (isVisible()) displays_.MRegs->show();
}

// Beside the skin's title text, before the well of the title keys; the
// window's own title says it in the task bar.
void TAForm1::ShowSavingStatus(ovalith::SavingStatus status) {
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
  if (status == ovalith::SavingStatus::Saving) {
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

void TAForm1::ApplySavedBounds(int top, int left) {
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
