// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace ovalith {

// The names and descriptions a screen reader speaks for the window's
// controls. Giving a name makes Qt build and cache the control's accessible
// interface and send out a change notice, some milliseconds for the whole
// window; so the names are collected while the window is built and given
// just after its first frame. Names added after that are given at once.
class SpokenNames {
 public:
  void Add(QWidget* widget, const QString& name, const QString& description = {});
  void NameAll();

 private:
  struct Entry {
    QPointer<QWidget> widget;
    QString name;
    QString description;
  };
  static void Name(const Entry& entry);

  std::vector<Entry> pending_;
  bool given_ = false;
};

}  // namespace ovalith
