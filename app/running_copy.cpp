// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/running_copy.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/un.h>

namespace running_copy {

namespace {

// What a later start sends, and what the running copy answers.
constexpr char kRequest[] = "come forward\n";
constexpr char kAnswer[] = "ok\n";

// True when the connection is taken within `timeoutMs`.
bool Connects(QLocalSocket& socket, const QString& path, int timeoutMs) {
  socket.connectToServer(path);
  // A missing or stale socket fails at once; a running copy's backlog takes
  // the connection even while that copy is stopped.
  return socket.waitForConnected(timeoutMs);
}

}  // namespace

QString SocketPath(const ovalith::FileLocations& where) {
  // Qt's runtime folder: $XDG_RUNTIME_DIR when set, else a per-user
  // folder it makes with mode 0700.
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty() || !QDir().mkpath(runtime + QStringLiteral("/Ovalith"))) return {};
  // The folder names can be long; a socket's path must fit sun_path.
  const QByteArray keys = (ovalith::FileLocations::FolderKey(where.programDir) + u'\n' +
                           ovalith::FileLocations::FolderKey(where.currentDir))
                              .toUtf8();
  const QString name = QString::fromLatin1(QCryptographicHash::hash(keys, QCryptographicHash::Sha256).toHex().left(16));
  const QString path = runtime + QStringLiteral("/Ovalith/") + name + QStringLiteral(".socket");
  if (QFile::encodeName(path).size() >= static_cast<qsizetype>(sizeof(sockaddr_un{}.sun_path))) return {};
  return path;
}

Answer AskToComeForward(const QString& path, int timeoutMs) {
  if (path.isEmpty()) return Answer::None;
  QLocalSocket socket;
  if (!Connects(socket, path, timeoutMs)) return Answer::None;
  socket.write(kRequest);
  socket.flush();
  QByteArray answer;
  QDeadlineTimer deadline(timeoutMs);
  while (!answer.endsWith('\n') && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
    answer += socket.readAll();
  return answer == kAnswer ? Answer::Raised : Answer::Silent;
}

Listener::Listener(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {}

bool Listener::Listen() {
  if (path_.isEmpty() || server_) return false;
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (server_->hasPendingConnections()) AnswerOne();
  });
  if (server_->listen(path_)) return true;
  // Only the copy that holds the save lock listens, so a socket file here
  // belongs to a copy that is gone: nobody answers it.
  QLocalSocket probe;
  if (server_->serverError() == QAbstractSocket::AddressInUseError && !Connects(probe, path_, 0) &&
      QLocalServer::removeServer(path_) && server_->listen(path_))
    return true;
  delete server_;
  server_ = nullptr;
  return false;
}

void Listener::AnswerOne() {
  QLocalSocket* socket = server_->nextPendingConnection();
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  auto answer = [this, socket] {
    if (!socket->canReadLine()) return;
    const QByteArray request = socket->readLine();
    if (request == kRequest) {
      emit comeForward();
      socket->write(kAnswer);
      socket->flush();
    }
    socket->disconnectFromServer();
  };
  connect(socket, &QLocalSocket::readyRead, this, answer);
  answer();
}

}  // namespace running_copy
