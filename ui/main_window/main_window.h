// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>
#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/calculator.h"
#include "saving/files_keeper.h"
#include "ui/main_window/dispatcher.h"
#include "ui/main_window/spoken_names.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QCloseEvent;
class QLabel;
class QMenu;
class QMouseEvent;
class QMoveEvent;
class QRadioButton;
class QSpinBox;
class QSystemTrayIcon;
class QTimer;

namespace ovalith {

class AlignedEdit;
class FlatKey;
class KeyboardMap;
class PushKey;
class RegisterList;
class TapeView;

// The main window, "AForm1": builds the controls, forwards every event to the
// calculator inside one dispatch, then shows the calculator's state.
// It holds no calculator rule of its own.
// Key releases go to the keyboard map, which sees each one before the focused
// control does.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // `keeper` keeps the calculator's files: the window forwards its start,
  // each change and its close to it, and shows its saving status.
  explicit MainWindow(std::unique_ptr<FilesKeeper> keeper, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The calculator, for its commands and its read-only state.
  const Calculator& calculator() const { return calc_; }

  // The one door for commands: runs one event's command on the calculator
  // through its one error rule (its own error stops the command silently
  // and what it changed stays); then the widgets show the calculator's
  // state and the session's journal gets what changed.
  void Dispatch(const std::function<void(Calculator&)>& command);

  // Closes the window and ends the run, saving as a close does; asked for by
  // a termination signal. Waits for a running handler (a modal box) first.
  void EndRun();

  // Saves the state files and the settings once for the current state; the
  // session's end and the application's quit call it.
  void SaveAll();

  // False when another copy holds the files' folders: this one saves nothing.
  bool Saving() const { return keeper_->Saving(); }

  // Out of the tray, no longer minimised, raised and activated where the
  // desktop allows: asked for by a later start of the program.
  // `token`: the desktop's activation token of that start, if any.
  void BringForward(const QByteArray& token = {});

 signals:
  // Just after the first frame: the parts it did not show are built.
  void latePartsBuilt();
  // A copy that ran without saving now saves: the copy that held its
  // files has ended.
  void savingTakenOver();
  // The bell rang: the calculator refused the entry line's text.
  void bellRung();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Init();
  // Dispatch for the window's own handlers, which name calc_ themselves.
  void Dispatch(const std::function<void()>& handler);
  // One command under the error rule, then the state shown and recorded.
  void RunCommand(const std::function<void()>& handler);

  // Layout: every control at its place.
  void BuildControls();
  void BuildTitleBar();
  void BuildDisplays();
  void BuildRadixRow();
  void BuildKeypad();
  // The register list lies below the keypad and shows only in the taller
  // window; it is built when that is shown, or else just after the first
  // frame.
  void BuildRegisterView();
  bool RegisterViewWanted() const;
  void BindControls();
  void ApplySavedBounds(int top, int left);
  // What the title says of saving, beside the skin's title text.
  void ShowSavingStatus(SavingStatus status);
  // The files' keeper asks the window for these.
  FilesKeeperHost KeeperHost();
  WindowPlace Place() const;
  void SavingTakenOver();

  // Parts the first frame does not show (popup menus, tray icon, the
  // register list of the shorter window), built just after it is painted;
  // anything that needs them first builds them.
  void BuildLateParts();
  void WatchMenuHosts();
  void WatchMenuHost(QWidget* control);

  // Popup menus.
  void BuildMenus();
  // Each item's click runs the calculator's handler for it.
  struct MenuEntry {
    MenuItem item;
    const char* name;
    const char* caption;
  };
  QMenu* BuildMenu(const char* name, const std::vector<MenuEntry>& items);
  void AttachMenu(QWidget* control, QMenu* menu);

  // Start and end of the run.
  void WindowCreated();
  void WindowActivated();
  void ShowDivisionByZero();

  // Window behaviours. WindowMouseDown asks the window system to move the
  // window with the pointer, which has travelled that far since the press;
  // false where it cannot.
  bool WindowMouseDown(QPoint travelled);
  // The controls that take their own presses (and so never move the window).
  bool TakesItsOwnPresses(const QWidget* control) const;
  void HideToTrayClick();
  void TrayIconClick();
  void StayOnTopClick();
  void MinimiseClick();
  void CloseClick();
  void ExtendedViewClick(bool checked);
  void ApplyStayOnTop(bool onTop);

  // Showing the calculator's state, each item only where it changed.
  void Refresh();
  void RefreshKeys();
  void RefreshTexts();
  void MarkRefusedEntry(bool marked);
  void RefreshRadixRow();
  void RefreshTape();
  void RefreshRegisters();
  void RefreshMenus();
  void RefreshFonts();
  void RefreshView();
  void ApplyFocusRequest();

  Calculator calc_;
  std::unique_ptr<FilesKeeper> keeper_;
  SavingStatus shownStatus_ = SavingStatus::Saving;

  // The controls, by the part of the window they make up.
  struct Skin {
    QLabel* picture = nullptr;            // the skin picture
    QLabel* radioCoverPicture = nullptr;  // the radix cover
    QLabel* frameBottom = nullptr;        // the bottom frame
    QWidget* radioCover = nullptr;
    QWidget* focusPark = nullptr;
  } skin_;
  struct TitleBar {
    FlatKey* hideToTray = nullptr;
    FlatKey* stayOnTop = nullptr;
    FlatKey* minimise = nullptr;
    FlatKey* close = nullptr;
  } titleBar_;
  struct Displays {
    TapeView* tape = nullptr;
    AlignedEdit* entryLine = nullptr;
    AlignedEdit* companionLine = nullptr;
    RegisterList* registerList = nullptr;
  } displays_;
  struct RadixRow {
    std::array<QRadioButton*, 4> radioButtons{};
    QCheckBox* extendedView = nullptr;
    QSpinBox* decimalPlaces = nullptr;
  } radixRow_;
  std::array<QAbstractButton*, kKeyCount> keys_{};
  struct Menus {
    QMenu* tapeMenu = nullptr;       // the tape's
    QMenu* alignmentMenu = nullptr;  // the entry line's
    QMenu* registerMenu = nullptr;   // the register list's
    std::array<QAction*, kMenuItemCount> items{};
  } menus_;
  // Controls (and their viewports) whose context menu is one of ours.
  std::vector<std::pair<QObject*, QMenu*>> menuHosts_;
  QSystemTrayIcon* trayIcon = nullptr;
  KeyboardMap* keyboardMap_ = nullptr;
  // Commands one at a time; what comes during one waits for it.
  Dispatcher dispatcher_;
  SpokenNames spokenNames_;

  // The register list's top, just below the shorter window's bottom edge.
  static constexpr int kRegisterListTop = 385;
  // The skin's title bar: the rows that hold the title and its keys.
  static constexpr int kTitleBarHeight = 33;
  std::vector<std::string> shownRegisters_;

  // A press on the background: where pointer and window were, and whether
  // the window already follows the pointer by itself.
  struct WindowDrag {
    QPoint pointerStart;
    QPoint windowStart;
    bool followsPointer = false;
  };
  std::optional<WindowDrag> drag_;
  bool stayOnTopShown_ = false;
  // The place the settings file gave (0,0: none).
  QPoint placeRead_;
  // The entry line shows a refused text; its palette before the mark.
  bool entryMarked_ = false;
  QPalette entryPalette_;
  bool latePartsScheduled_ = false;
  bool latePartsBuilt_ = false;
  // The first activation's handler ran as the window was first shown.
  bool firstActivationAtShow_ = false;
  // Ending by a signal or with the session: no box may hold the close up.
  bool closingQuietly_ = false;
};

}  // namespace ovalith
