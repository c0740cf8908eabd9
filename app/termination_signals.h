// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace ovalith {

// Turns SIGTERM, SIGINT, SIGHUP and SIGQUIT into a Qt signal on the event loop, so the
// program ends as a close does and saves its work instead of dying mid-run.
// A signal handler may only write to a pipe; the loop reads it. One instance
// at a time; the default handlers come back when it goes.
class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

 signals:
  void requested();

 private:
  void onReadable();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace ovalith
