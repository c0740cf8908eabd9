// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include "persistence/file_locations.h"

class QLocalServer;

// One running copy per pair of folders: the copy that saves listens on a
// local socket named after its folders; a later start on the same folders
// asks it to bring its window forward and ends instead of opening a second
// window.
namespace running_copy {

// The socket for the folders of `where`, in the user's runtime folder
// ($XDG_RUNTIME_DIR, or a per-user folder of mode 0700 under /tmp); empty
// when there is none.
QString SocketPath(const ovalith::FileLocations& where);

enum class Answer {
  None,    // nobody listens (or only a stale socket file is left)
  Raised,  // the running copy brings its window forward
  Silent,  // somebody listens but did not answer in time
};

// Connects to `path`, asks the copy there to come forward and waits up to
// `timeoutMs` for its answer.
Answer AskToComeForward(const QString& path, int timeoutMs);

// The running copy's end: answers each later start and emits comeForward.
class Listener : public QObject {
  Q_OBJECT

 public:
  explicit Listener(QString path, QObject* parent = nullptr);

  // Starts listening; a socket file that nobody answers on (left by a
  // killed copy) is removed first. False when it cannot listen.
  bool Listen();

 signals:
  void comeForward();

 private:
  void AnswerOne();

  QString path_;
  QLocalServer* server_ = nullptr;
};

}  // namespace running_copy
