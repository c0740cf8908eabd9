// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/main_window.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include "ui/controls/aligned_edit.h"
#include "ui/platform/font_families.h"
#include "ui/controls/register_list.h"
#include "ui/controls/tape_view.h"

namespace ovalith {

namespace {

// One flat look for the three menus: Tahoma 11 (%1 is the family to ask for),
// system colours, the selected item framed and filled in the highlight colour
// with its text kept in the menu-text colour, a 24-pixel icon column, no
// gradient.
const char* const kMenuStyle =
    "QMenu { font-family: \"%1\"; font-size: 11px; background-color: palette(button);"
    " color: palette(window-text); border: 1px solid palette(mid); }"
    "QMenu::item { padding: 3px 18px 3px 24px; border: 1px solid transparent; }"
    "QMenu::item:selected { background-color: palette(highlight); border: 1px solid palette(highlight);"
    " color: palette(window-text); }"
    "QMenu::item:disabled { color: palette(mid); }"
    "QMenu::indicator { width: 13px; height: 13px; left: 5px; }";

}  // namespace

QMenu* MainWindow::BuildMenu(const char* name, const std::vector<MenuEntry>& items) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QString::fromLatin1(name));
  menu->setStyleSheet(QString::fromLatin1(kMenuStyle).arg(InstalledFamily("Tahoma")));
  for (const MenuEntry& entry : items) {
    QAction* action = menu->addAction(QString::fromLatin1(entry.caption));
    action->setObjectName(QString::fromLatin1(entry.name));
    const MenuItem item = entry.item;
    connect(action, &QAction::triggered, this, [this, item] { Dispatch([this, item] { calc_.MenuItemClick(item); }); });
    menus_.items[static_cast<size_t>(item)] = action;
  }
  return menu;
}

void MainWindow::BuildMenus() {
  menus_.tapeMenu = BuildMenu("PopupMenu1", {{kClearTape, "Clear1", "Clear"},
                                             {kFont8, "Font81", "Font 8"},
                                             {kFont9, "Font101", "Font 9"},
                                             {kFont12, "Font121", "Font 12"},
                                             {kBoldTape, "Bold1", "Bold"},
                                             {kRadixSuffix, "Symbol1", "Symbol"}});
  menus_.alignmentMenu =
      BuildMenu("PopupMenu2",
                {{kAlignRight, "Right1", "Right"}, {kAlignCenter, "Center1", "Center"}, {kAlignLeft, "Left1", "Left"}});
  menus_.registerMenu = BuildMenu("PopupMenu3", {{kClearRegisters, "Clear2", "Clear"}});

  // The commands carry no mark; the others show the calculator's marks.
  for (QAction* item : menus_.items) {
    if (item && item != menus_.items[kClearTape] && item != menus_.items[kClearRegisters]) item->setCheckable(true);
  }

  AttachMenu(displays_.tape, menus_.tapeMenu);
  AttachMenu(displays_.entryLine, menus_.alignmentMenu);
  AttachMenu(displays_.companionLine, menus_.alignmentMenu);
  AttachMenu(displays_.registerList, menus_.registerMenu);
}

void MainWindow::WatchMenuHosts() {
  for (QWidget* control : {static_cast<QWidget*>(displays_.tape), static_cast<QWidget*>(displays_.entryLine),
                           static_cast<QWidget*>(displays_.companionLine)})
    WatchMenuHost(control);
}

void MainWindow::WatchMenuHost(QWidget* control) {
  // A context menu asked for before the menus exist builds them first.
  control->installEventFilter(this);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) area->viewport()->installEventFilter(this);
}

void MainWindow::AttachMenu(QWidget* control, QMenu* menu) {
  // A right click arrives at a scroll area's viewport, the menu key at the
  // focused control itself: both open our menu instead of the edit menu.
  control->installEventFilter(this);
  menuHosts_.emplace_back(control, menu);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
    area->viewport()->installEventFilter(this);
    menuHosts_.emplace_back(area->viewport(), menu);
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu) {
    BuildLateParts();
    for (const auto& [host, menu] : menuHosts_) {
      if (host == watched) {
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ovalith
