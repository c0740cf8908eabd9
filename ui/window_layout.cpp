/*
 * Builds the calculator's 300 by 385 pixel window in code: skin, title keys, displays, radix row,
 * keypad and register list. BuildControls() runs the other Build methods in turn, and as Qt stacks
 * later siblings above earlier ones, that order is also the stacking order. The tables at the top
 * hold the places, captions and colours of the keypad; both key loops store their widgets in
 * keys_, and the flat keys take their first face and enabled state from calc_. ApplySavedBounds()
 * stands apart from this and moves the window to a stored place if a screen still shows it.
 */
#include "ui/ta_form1.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

#include "ui/aligned_edit.h"
#include "ui/flat_key.h"
#include "ui/pictures.h"
#include "ui/push_key.h"
#include "ui/register_list.h"
#include "ui/tape_view.h"
#include "ui/toolkit_color.h"
#include "ui/windows1252.h"

using ovalith::Key;

namespace {

// ToolkitColor() reads red from the low byte, so the hexadecimal form looks reversed: 11395047 is
// 0xADDFE7, which gives red E7, green DF and blue AD. For the same reason 0x0000FF below is red
// and 0x800000 is navy.
constexpr uint32_t kBackground = 11395047;     // #E7DFAD
constexpr uint32_t kOperatorOn = 7909568;      // #C0B078
constexpr uint32_t kPressedFace = 11394023;    // #E7DBAD
constexpr uint32_t kFunctionFace = 10866654;   // #DECFA5
constexpr uint32_t kDigitFace = 7585759;       // #DFBF73
constexpr uint32_t kDigitHot = 8113127;        // #E7CB7B
constexpr uint32_t kQuitHoverCaption = 8716287; // #FFFF84
constexpr uint32_t kTitleFace = 15697498;      // #5A86EF
constexpr uint32_t kPaleYellow = 13565951;     // #FFFFCE
constexpr uint32_t kNavy = 0x800000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;

// Wingdings is not at hand: these stand at its codes 0xCA (the stay-on-top
// mark, an up triangle) and 0xE7 (a left arrow).
const char* const kSymbolFamily = "DejaVu Sans";
const char16_t kPinGlyph[] = u"\u25B2";
const char16_t kLeftArrowGlyph[] = u"\u2190";

// Sizes are character heights in pixels, as the window was designed at 96 dpi.
QFont PixelFont(const char* family, int pixels, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Changes one role in a copy of the widget's palette and sets the copy back, so calls for
// different roles add up, as with Base and then Text on one view. The colour applies to the
// active, inactive and disabled states alike.
void SetColour(QWidget* widget, QPalette::ColorRole role, uint32_t colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, ToolkitColor(colour));
    widget->setPalette(palette);
}

// One key of the flat kind. A null caption selects the left arrow glyph, and `family` is then
// ignored in favour of kSymbolFamily. There is no field for the resting face, because
// BuildKeypad() asks calc_ for it.
struct FlatKeySpec {
    Key key;
    int left, top, width, height;
    const char* caption;  // Windows-1252
    const char* family;
    int pixels;
    bool bold;
    uint32_t hoverFace;
    uint32_t hoverCaption;
};

// Keys stand on a grid of 40 by 24 pixels whose first column is at 12: the seventh column is at 12
// + 6 * 40 = 252. ENTER covers four rows, 4 * 20 + 3 * 4 = 92 pixels. The escaped captions are
// Windows-1252 bytes: F7 is the division sign, B1 plus-minus and D7 the multiplication sign. The
// hover face 33535 is 0x0082FF, shown as #FF8200.
const FlatKeySpec kFlatKeys[] = {
    {Key::BtnAND, 52, 235, 36, 20, "AND", "Verdana", 9, false, kOperatorOn, kNavy},
    {Key::BtnOR, 92, 235, 36, 20, "OR", "Verdana", 9, false, kOperatorOn, kNavy},
    {Key::BtnXOR, 132, 235, 36, 20, "XOR", "Verdana", 9, false, kOperatorOn, kNavy},
    {Key::BtnNOT, 172, 235, 36, 20, "NOT", "Verdana", 9, false, kOperatorOn, kNavy},
    {Key::BtnHex, 252, 259, 36, 20, "Hex", "Verdana", 9, false, kFunctionFace, kNavy},
    {Key::BtnEnter, 12, 283, 36, 92, "ENTER", "Tahoma", 11, false, kOperatorOn, kNavy},
    {Key::BtnDiv, 172, 283, 36, 20, "\xF7", "Arial", 16, true, kOperatorOn, kNavy},
    {Key::BtnEex, 212, 283, 36, 20, "\xB1", "Microsoft Sans Serif", 17, false, kFunctionFace, kNavy},
    {Key::BtnDec, 252, 283, 36, 20, "Dec", "Verdana", 9, false, kFunctionFace, kNavy},
    {Key::BtnMul, 172, 307, 36, 20, "\xD7", "Arial", 19, true, kOperatorOn, kNavy},
    {Key::BtnSTO, 212, 307, 36, 20, "M>S", "Verdana", 9, false, kFunctionFace, kNavy},
    {Key::BtnBin, 252, 307, 36, 20, "Bin", "Verdana", 9, false, kFunctionFace, kNavy},
    {Key::BtnMinus, 172, 331, 36, 20, "-", "Arial", 21, false, kOperatorOn, kNavy},
    {Key::BtnRCL, 212, 331, 36, 20, "M<R", "Verdana", 9, false, kFunctionFace, kNavy},
    {Key::BtnOct, 252, 331, 36, 20, "Oct", "Verdana", 9, false, kFunctionFace, kNavy},
    {Key::ButtonClr, 132, 355, 36, 20, "C", "Tahoma", 12, true, 33535, kNavy},
    {Key::BtnPlus, 172, 355, 36, 20, "+", "Arial", 21, false, kOperatorOn, kNavy},
    {Key::BtnBack, 212, 355, 36, 20, nullptr, "Wingdings", 11, false, kDigitFace, kNavy},
    {Key::BtnOn, 252, 355, 36, 20, "Quit", "Tahoma", 11, false, kRed, kQuitHoverCaption},
};

// Push keys share one size, 36 by 20, and one set of colours, so a row needs only the place and
// the caption. Captions are read as Latin-1.
struct PushKeySpec {
    Key key;
    int left, top;
    const char* caption;
};

// These places fill the gaps that kFlatKeys leaves in the same grid, so moving a key in one table
// means checking the other for an overlap.
const PushKeySpec kPushKeys[] = {
    {Key::Btn0, 92, 355, "0"},  {Key::Btn1, 52, 331, "1"},  {Key::Btn2, 92, 331, "2"},
    {Key::Btn3, 132, 331, "3"}, {Key::Btn4, 52, 307, "4"},  {Key::Btn5, 92, 307, "5"},
    {Key::Btn6, 132, 307, "6"}, {Key::Btn7, 52, 283, "7"},  {Key::Btn8, 92, 283, "8"},
    {Key::Btn9, 132, 283, "9"}, {Key::BtnA, 12, 259, "A"},  {Key::BtnB, 52, 259, "B"},
    {Key::BtnC, 92, 259, "C"},  {Key::BtnD, 132, 259, "D"}, {Key::BtnE, 172, 259, "E"},
    {Key::BtnF, 212, 259, "F"}, {Key::BtnComma, 52, 355, "."},
};

// The face is the same at rest, under the pointer and when pressed, so only the caption can change
// colour on hover. Keys are 22 pixels wide and callers place them 24 apart, which leaves a gap of
// 2.
FlatKey* MakeTitleKey(QWidget* parent, const char* name, int left, const QString& caption, const QFont& font,
                      uint32_t face, uint32_t hoverCaption)
{
    auto* key = new FlatKey(parent);
    key->setObjectName(QString::fromLatin1(name));
    key->setGeometry(left, 6, 22, 21);
    key->setText(caption);
    key->setFont(font);
    key->setBorderColor(ToolkitColor(kWhite));
    key->setFaceColor(ToolkitColor(face));
    key->setHoverFaceColor(ToolkitColor(face));
    key->setPressedFaceColor(ToolkitColor(face));
    key->setCaptionColor(ToolkitColor(kWhite));
    key->setHoverCaptionColor(ToolkitColor(hoverCaption));
    return key;
}

QLabel* MakePicture(QWidget* parent, const char* name, const char* resource, const QRect& place)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(place);
    picture->setPixmap(LoadPicture(resource));
    // The picture is stretched to the label's rectangle, so `place` decides the size shown,
    // whatever the size of the loaded pixmap.
    picture->setScaledContents(true);
    return picture;
}

} // namespace

void TAForm1::BuildControls()
{
    // Tahoma is Verdana narrowed, as DejaVu Sans Condensed is DejaVu Sans:
    // "ENTER" and "Quit" then fit their keys where Tahoma itself is missing.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"));

    // The window has no system frame, so the title keys made in BuildTitleBar() take the place of
    // the usual buttons.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Ovalith"));
    setWindowIcon(LoadProgramIcon());
    setFixedSize(300, 385);
    setAutoFillBackground(true);
    SetColour(this, QPalette::Window, kBackground);
    setFont(PixelFont("Verdana", 11));

    // The skin lies beneath everything; presses on it reach the window.
    Image1 = MakePicture(this, "Image1", "skin.gif", QRect(0, 0, 300, 603));
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    BuildTitleBar();
    BuildDisplays();
    BuildRadixRow();
    BuildKeypad();
    BuildRegisterView();

    // Made last so that it lies above the skin and the other controls. Its 7 pixels end at 378 + 7
    // = 385, the window's bottom edge.
    Image3 = MakePicture(this, "Image3", "frame_bottom.gif", QRect(0, 378, 300, 7));
    Image3->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TAForm1::BuildTitleBar()
{
    ButtonTray = MakeTitleKey(this, "ButtonTray", 200, QStringLiteral("T"), PixelFont("Verdana", 12, true),
                              kTitleFace, kWhite);
    ButtonOnTop = MakeTitleKey(this, "ButtonOnTop", 224, QString::fromUtf16(kPinGlyph),
                               PixelFont(kSymbolFamily, 16, true), kTitleFace, kWhite);
    ButtonMin = MakeTitleKey(this, "ButtonMin", 248, QStringLiteral("-"), PixelFont("Courier New", 24, true),
                             kTitleFace, kWhite);
    // The byte D7 is the multiplication sign, used as a cross. This is the one title key whose
    // caption changes on hover, from white to yellow.
    ButtonX = MakeTitleKey(this, "ButtonX", 272, FromWindows1252("\xD7"), PixelFont("Courier", 21, true), kRed,
                           kYellow);
}

void TAForm1::BuildDisplays()
{
    Memo1 = new TapeView(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(12, 39, 276, 121);
    Memo1->setTape(&calc_.tape);
    SetColour(Memo1, QPalette::Base, kPaleYellow);
    SetColour(Memo1, QPalette::Text, kNavy);

    EditX = new AlignedEdit(this);
    EditX->setObjectName(QStringLiteral("EditX"));
    EditX->setGeometry(12, 166, 276, 23);
    // Fixes the height against later size changes by the style or a layout; umEdit1 below gets the
    // same.
    EditX->setFixedHeight(23);
    EditX->setFont(PixelFont("Arial", 15));
    SetColour(EditX, QPalette::Base, kYellow);
    EditX->setShownAlignment(Qt::AlignRight);
    EditX->setText(QStringLiteral("0"));

    umEdit1 = new AlignedEdit(this);
    umEdit1->setObjectName(QStringLiteral("umEdit1"));
    umEdit1->setGeometry(50, 191, 200, 22);
    umEdit1->setFixedHeight(22);
    umEdit1->setFont(PixelFont("Arial", 13));
    SetColour(umEdit1, QPalette::Base, kPaleYellow);
    umEdit1->setShownAlignment(Qt::AlignHCenter);
    umEdit1->setText(QStringLiteral("0"));

    // Focus parking: takes the focus so that no edit box or key holds it.
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(13, 194, 11, 10);
    Panel2->setFocusPolicy(Qt::StrongFocus);
}

void TAForm1::BuildRadixRow()
{
    // The row order sets the index in radioButtons: 0 is Hex, 1 Dec, 2 Bin and 3 Oct. The loop
    // runs to the size of radioButtons, so the table needs at least that many rows.
    static const struct {
        const char* name;
        int left, width;
        const char* caption;
    } kRadios[] = {
        {"RadioButton1", 47, 40, "Hex"},
        {"RadioButton2", 103, 40, "Dec"},
        {"RadioButton3", 159, 36, "Bin"},
        {"RadioButton4", 214, 40, "Oct"},
    };
    for (size_t i = 0; i < radioButtons.size(); ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(kRadios[i].caption), this);
        radio->setObjectName(QString::fromLatin1(kRadios[i].name));
        radio->setGeometry(kRadios[i].left, 215, kRadios[i].width, 17);
        radio->setFont(PixelFont("MS Sans Serif", 11));
        SetColour(radio, QPalette::WindowText, kNavy);
        radioButtons[i] = radio;
    }
    // Radio buttons with the same parent exclude one another, so checking another one later clears
    // Hex.
    radioButtons[0]->setChecked(true);

    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(274, 214, 14, 15);
    CheckBox1->setChecked(true);

    // Covers the radio buttons with their blank picture while radix choice is locked.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(44, 217, 209, 14);
    Panel1->setAutoFillBackground(true);
    // The place is relative to Panel1: 44 + 3 = 47 and 217 - 2 = 215 in the window, exactly the
    // corner of the first radio button. Panel1 clips the top two pixel rows.
    Image2 = MakePicture(Panel1, "Image2", "radio_cover.bmp", QRect(3, -2, 205, 15));
    // A child hidden explicitly stays hidden when its window is shown; without this the cover
    // would appear along with the window.
    Panel1->hide();

    RxSpinEdit1 = new QSpinBox(this);
    RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    RxSpinEdit1->setGeometry(252, 235, 36, 21);
    RxSpinEdit1->setRange(0, 9);
    RxSpinEdit1->setSingleStep(1);
    RxSpinEdit1->setValue(2);
    RxSpinEdit1->setFocusPolicy(Qt::ClickFocus);
    SetColour(RxSpinEdit1, QPalette::Base, kFunctionFace);
    // The spin box's inner editor is limited to one character, which matches the range 0 to 9. The
    // search gives null if there is no such child, hence the test.
    if (auto* text = RxSpinEdit1->findChild<QLineEdit*>())
        text->setMaxLength(1);
}

void TAForm1::BuildKeypad()
{
    for (const PushKeySpec& place : kPushKeys) {
        auto* key = new PushKey(this);
        key->setObjectName(QString::fromLatin1(ovalith::KeyName(place.key)));
        key->setGeometry(place.left, place.top, 36, 20);
        key->setText(QString::fromLatin1(place.caption));
        key->setTag(ovalith::KeyTag(place.key));
        // The point is small in its cell, so it gets a larger font than the digits.
        key->setFont(place.key == Key::BtnComma ? PixelFont("Courier New", 20) : PixelFont("Verdana", 12));
        key->setFaceColor(ToolkitColor(kDigitFace));
        key->setCaptionColor(ToolkitColor(kNavy));
        key->setHotFaceColor(ToolkitColor(kDigitHot));
        key->setHotCaptionColor(ToolkitColor(kNavy));
        key->setShowFocus(true);
        key->setWordWrap(true);
        // Slots are found by key, not by table row. A key listed in both tables would get two
        // widgets, and the slot would keep only the flat one, made second.
        keys_[static_cast<size_t>(ovalith::Index(place.key))] = key;
    }

    for (const FlatKeySpec& place : kFlatKeys) {
        auto* key = new FlatKey(this);
        key->setObjectName(QString::fromLatin1(ovalith::KeyName(place.key)));
        key->setGeometry(place.left, place.top, place.width, place.height);
        // Font and caption are chosen together: the arrow glyph needs a family that has it, while
        // size and weight still come from the row.
        if (place.caption) {
            key->setText(FromWindows1252(place.caption));
            key->setFont(PixelFont(place.family, place.pixels, place.bold));
        } else {
            key->setText(QString::fromUtf16(kLeftArrowGlyph));
            key->setFont(PixelFont(kSymbolFamily, place.pixels, place.bold));
        }
        key->setTag(ovalith::KeyTag(place.key));
        key->setBorderColor(ToolkitColor(kNavy));
        key->setPressedFaceColor(ToolkitColor(kPressedFace));
        key->setHoverFaceColor(ToolkitColor(place.hoverFace));
        key->setCaptionColor(ToolkitColor(kNavy));
        key->setHoverCaptionColor(ToolkitColor(place.hoverCaption));
        // The resting face and the enabled state belong to the calculator, so calc_ must hold its
        // starting state before the keypad is built.
        const ovalith::KeyState& state = calc_.key(place.key);
        key->setFaceColor(ToolkitColor(state.face));
        key->setKeyEnabled(state.enabled);
        keys_[static_cast<size_t>(ovalith::Index(place.key))] = key;
    }
}

void TAForm1::BuildRegisterView()
{
    MRegs = new RegisterList(this);
    MRegs->setObjectName(QStringLiteral("MRegs"));
    // The top, 385, equals the window's height, so the list lies just below the visible part until
    // the window grows. It ends at 385 + 214 = 599, within the skin's 603 pixels.
    MRegs->setGeometry(12, 385, 276, 214);
    SetColour(MRegs, QPalette::Base, kPaleYellow);
    SetColour(MRegs, QPalette::Text, kNavy);
}

// The arguments come as top, then left, the reverse of QRect and move(). The pair 0, 0 counts as
// no stored place, but a single zero is used as it stands.
void TAForm1::ApplySavedBounds(int top, int left)
{
    // Only the place is restored: the size follows the view. A place that no
    // screen shows any more (a monitor gone) is left to the window system, so
    // a frameless window is never stranded out of reach.
    if (top == 0 && left == 0)
        return;
    const QRect wanted(left, top, width(), height());
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Any overlap is enough, and the available area leaves out task bars and panels. On a
        // single screen with 1920 free columns from 0, a left of 1900 still shows 20 columns and
        // is accepted, while 1920 shows none and the window is not moved.
        if (screen->availableGeometry().intersects(wanted)) {
            move(left, top);
            return;
        }
    }
}
