// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>

#include "persistence/file_locations.h"

class QSocketNotifier;

namespace ovalith {

// One running copy per set of files: the copy that saves listens on a local
// socket named after the folder of its files; a later start on the same files
// asks it to bring its window forward and ends instead of opening a second
// window.
//
// The socket lives in the abstract namespace, named by the user's id and the
// folder's key: it needs no runtime folder, fits whatever the paths' length,
// leaves no file behind a killed copy, and copies started with different
// environments or from different folders find each other. Both ends check the
// other's user id, so another user can neither ask nor answer.
namespace running_copy {

// The socket's name for the files of `where`.
QByteArray SocketName(const FileLocations& where);

enum class Answer {
  None,    // nobody of this user listens
  Raised,  // the running copy brings its window forward
  Silent,  // somebody listens but did not answer in time
};

// Connects to `name`, asks the copy there to come forward (with the
// desktop's activation token, where the start was given one) and waits up to
// `timeoutMs` for its answer.
Answer AskToComeForward(const QByteArray& name, const QByteArray& token, int timeoutMs);

// The activation token this start was given: XDG_ACTIVATION_TOKEN on
// Wayland, DESKTOP_STARTUP_ID on X11; empty without one.
QByteArray ActivationTokenOfThisStart();

// The running copy's end: answers each later start and emits comeForward.
// A request is a line of a few bytes; a connection that sends more, or
// nothing within a second, is dropped, and only a few are served at once.
class Listener : public QObject {
  Q_OBJECT

 public:
  explicit Listener(QByteArray name, QObject* parent = nullptr);
  ~Listener() override;

  // Starts listening. False when it cannot (the name is taken).
  bool Listen();
  const QByteArray& name() const { return name_; }

 signals:
  void comeForward(const QByteArray& token);

 private:
  void AcceptAll();

  QByteArray name_;
  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  int open_ = 0;
};

}  // namespace running_copy

}  // namespace ovalith
