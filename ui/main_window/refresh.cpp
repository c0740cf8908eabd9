// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/colours.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "ui/controls/aligned_edit.h"
#include "ui/controls/flat_key.h"
#include "ui/platform/font_families.h"
#include "ui/controls/push_key.h"
#include "ui/controls/register_list.h"
#include "ui/controls/tape_view.h"
#include "ui/platform/windows1252.h"

namespace ovalith {

namespace {

// Right leaves the switch by `break` and shares the final return, so a value outside the three
// named ones also comes out right-aligned. Only the horizontal flag is given.
Qt::Alignment ToQt(Alignment alignment) {
  switch (alignment) {
    case Alignment::Left: return Qt::AlignLeft;
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Right: break;
  }
  return Qt::AlignRight;
}

// The comparison is made on the decoded text. Skipping an equal text matters because `setText`
// moves the cursor to the end and drops the selection and the undo history, which would disturb
// the user after commands that leave the line alone.
void SetTextIfChanged(QLineEdit* edit, const std::string& text) {
  const QString shown = FromWindows1252(text);
  if (edit->text() != shown) edit->setText(shown);
}

// A size of zero or less leaves the widget's font alone, since Qt needs a point size above zero.
// The family is compared by its `InstalledFamily` name, the same name that is set below. The new
// font starts from that family alone, so of the old font's attributes only size and weight are
// given again.
void SetFontIfChanged(QWidget* widget, const char* family, int points, bool bold) {
  if (points <= 0) return;
  const QFont current = widget->font();
  const QString installed = InstalledFamily(family);
  if (current.pointSize() == points && current.bold() == bold && current.family() == installed) return;
  QFont font(installed);
  font.setPointSize(points);
  font.setBold(bold);
  widget->setFont(font);
}

}  // namespace

// `RunCommand` calls this after the handler, also when the handler's exception was caught and
// reported. The order counts: `RefreshRegisters` may build the register list, which `RefreshFonts`
// then gives its font in the same pass. The focus goes last, because disabling or hiding a control
// in an earlier step can move it.
void MainWindow::Refresh() {
  RefreshKeys();
  RefreshTexts();
  RefreshRadixRow();
  RefreshTape();
  RefreshRegisters();
  RefreshMenus();
  RefreshFonts();
  RefreshView();
  ApplyFocusRequest();
}

void MainWindow::RefreshKeys() {
  for (int i = 0; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    const KeyState& state = calc_.state().key(k);
    const QColor face = ColourFromBgr(FaceColour(state.face));
    QAbstractButton* widget = keys_[static_cast<size_t>(i)];
    // The casts are unchecked: `keys_` must hold a `PushKey` exactly where `IsPushKey` says so,
    // and a `FlatKey` elsewhere.
    if (IsPushKey(k)) {
      auto* key = static_cast<PushKey*>(widget);
      if (key->faceColor() != face) key->setFaceColor(face);
      if (key->isEnabled() != state.enabled) key->setEnabled(state.enabled);
    } else {
      auto* key = static_cast<FlatKey*>(widget);
      if (key->faceColor() != face) key->setFaceColor(face);
      key->setKeyEnabled(state.enabled);
    }
  }
}

void MainWindow::RefreshTexts() {
  SetTextIfChanged(displays_.entryLine, calc_.state().EntryLineText);
  SetTextIfChanged(displays_.companionLine, calc_.state().CompanionLineText);
  // After the texts, because `setText` would drop the selection that the mark makes.
  MarkRefusedEntry(calc_.state().EntryLineMarked());
  // Once for each refusal.
  if (calc_.TakeBellRequest()) {
    QApplication::beep();
    emit bellRung();
  }
  const Qt::Alignment alignment = ToQt(calc_.state().entryLineAlignment);
  if (displays_.entryLine->shownAlignment() != alignment) displays_.entryLine->setShownAlignment(alignment);
}

void MainWindow::MarkRefusedEntry(bool marked) {
  // Text the calculator could not read stands selected in the error colour,
  // focused or not, until it changes.
  AlignedEdit* edit = displays_.entryLine;
  // Only a change of the mark goes on. A second pass while marked would store the red palette in
  // `entryPalette_`, and unmarking would then bring red back.
  if (marked == entryMarked_) return;
  entryMarked_ = marked;
  QPalette palette = edit->palette();
  if (marked) {
    entryPalette_ = palette;
    // `setColor` without a colour group sets the active, inactive and disabled groups alike, so
    // the mark looks the same without the focus.
    palette.setColor(QPalette::Text, ColourFromBgr(kColourRed));
    palette.setColor(QPalette::Highlight, ColourFromBgr(kColourRed));
    palette.setColor(QPalette::HighlightedText, ColourFromBgr(kColourWhite));
    edit->setPalette(palette);
    edit->selectAll();
  } else {
    edit->setPalette(entryPalette_);
  }
}

void MainWindow::RefreshRadixRow() {
  // Exclusivity is off during each change, so checking one button does not uncheck another, whose
  // signals are not blocked here. Going from button 2 to button 0, the pass at 0 checks it and the
  // pass at 2 unchecks the old one.
  for (int i = 0; i < static_cast<int>(radixRow_.radioButtons.size()); ++i) {
    QRadioButton* radio = radixRow_.radioButtons[static_cast<size_t>(i)];
    const bool checked = Index(calc_.state().checkedRadio) == static_cast<size_t>(i);
    if (radio->isChecked() != checked) {
      const QSignalBlocker blocker(radio);
      // An exclusive group refuses to uncheck its checked button directly.
      radio->setAutoExclusive(false);
      radio->setChecked(checked);
      radio->setAutoExclusive(true);
    }
    if (radio->isEnabled() != calc_.state().radioButtonsEnabled) radio->setEnabled(calc_.state().radioButtonsEnabled);
  }
  // `isVisibleTo` tells whether the control would show if the window did. Plain `isVisible` is
  // false for all controls while the window is hidden.
  if (skin_.radioCover->isVisibleTo(this) != calc_.state().RadioCoverShown)
    skin_.radioCover->setVisible(calc_.state().RadioCoverShown);
  if (radixRow_.decimalPlaces->isVisibleTo(this) != calc_.state().PlacesBoxShown)
    radixRow_.decimalPlaces->setVisible(calc_.state().PlacesBoxShown);
  if (radixRow_.decimalPlaces->value() != calc_.state().ChosenPlaces) {
    // Without the blocker, `setValue` would emit `valueChanged` just as a user's change does.
    const QSignalBlocker blocker(radixRow_.decimalPlaces);
    radixRow_.decimalPlaces->setValue(calc_.state().ChosenPlaces);
  }
}

void MainWindow::RefreshTape() {
  // The view draws straight from the calculator's tape; it only needs to
  // know that lines were appended or the tape was replaced.
  displays_.tape->refreshFromTape();
}

void MainWindow::RefreshRegisters() {
  if (!displays_.registerList) {
    // `shownRegisters_` stays as it was here, so lines that arrive before the list exists still
    // count as changed once it is built.
    if (!RegisterViewWanted()) return;
    BuildRegisterView();
  }
  const std::vector<std::string>& lines = calc_.state().RegisterLines;
  if (lines == shownRegisters_) return;
  // With an equal count only the differing lines are replaced: if the second of three changed, the
  // one call is `setLine(1, ...)`. Another count replaces the whole list.
  if (lines.size() == shownRegisters_.size()) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] != shownRegisters_[i])
        displays_.registerList->setLine(static_cast<int>(i), FromWindows1252(lines[i]));
    }
  } else {
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) shown.append(FromWindows1252(line));
    displays_.registerList->setLines(shown);
  }
  // The copy is kept undecoded, as the calculator holds it, and must match what the list shows:
  // the next pass compares against it, not against the widget.
  shownRegisters_ = lines;
}

// Entries are null until `BuildMenus` has run, and the two clear commands are not checkable; both
// are passed over. A click flips a checkable item before its command runs, and this sets it back
// to the calculator's mark. No blocker is needed: `setChecked` emits `toggled`, while `BuildMenu`
// connects `triggered`.
void MainWindow::RefreshMenus() {
  for (size_t i = 0; i < menus_.items.size(); ++i) {
    QAction* item = menus_.items[i];
    if (item && item->isCheckable() && item->isChecked() != calc_.state().menuChecked[i])
      item->setChecked(calc_.state().menuChecked[i]);
  }
}

void MainWindow::RefreshFonts() {
  // The menu sets sizes in points; the typefaces stay.
  SetFontIfChanged(displays_.tape, "Courier New", calc_.state().tapeFontPoints, calc_.state().tapeBold);
  if (displays_.registerList)
    SetFontIfChanged(displays_.registerList, "Verdana", calc_.state().registerFontPoints, calc_.state().registerBold);
}

void MainWindow::RefreshView() {
  if (radixRow_.extendedView->isChecked() != calc_.state().ExtendedView) {
    const QSignalBlocker blocker(radixRow_.extendedView);
    radixRow_.extendedView->setChecked(calc_.state().ExtendedView);
  }
  if (skin_.frameBottom->y() != calc_.state().frameBottomTop) skin_.frameBottom->move(0, calc_.state().frameBottomTop);
  // A height of zero or less is ignored. `setFixedSize` sets minimum and maximum together, so the
  // user cannot resize the window by its edges.
  if (height() != calc_.state().windowHeight && calc_.state().windowHeight > 0)
    setFixedSize(300, calc_.state().windowHeight);

  // The stay-on-top key's glyph is yellow while the window stays on top.
  const QColor glyph = ColourFromBgr(calc_.state().StayOnTop ? kColourYellow : kColourWhite);
  if (titleBar_.stayOnTop->captionColor() != glyph) titleBar_.stayOnTop->setCaptionColor(glyph);

  const bool onTop = calc_.state().StayOnTop;
  if (stayOnTopShown_ != onTop) {
    // Noted before the call, so that a refresh reached from inside it would not apply the same
    // change again.
    stayOnTopShown_ = onTop;
    ApplyStayOnTop(onTop);
  }
}

// With `None` the focus stays where it is, so an ordinary refresh does not take it from the
// control in use.
void MainWindow::ApplyFocusRequest() {
  const FocusRequest request = calc_.TakeFocusRequest();
  switch (request) {
    case FocusRequest::FocusPark: skin_.focusPark->setFocus(Qt::OtherFocusReason); break;
    case FocusRequest::ClearFocus:
      // The window itself takes the focus, so that no control holds it;
      // with none at all, activation would hand it to the first edit box.
      setFocus(Qt::OtherFocusReason);
      break;
    case FocusRequest::None: break;
  }
}

}  // namespace ovalith
