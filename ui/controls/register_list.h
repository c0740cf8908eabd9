// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace ovalith {

// The register list: read-only lines without wrapping, I-beam pointer.
class RegisterList : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit RegisterList(QWidget* parent = nullptr);

  void setLines(const QStringList& lines);
  // Replaces the text of one line; an index past the last line does nothing.
  void setLine(int index, const QString& text);
};

}  // namespace ovalith
