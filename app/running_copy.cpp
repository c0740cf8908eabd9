// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/running_copy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace ovalith {

namespace running_copy {

namespace {

// What a later start sends, and what the running copy answers.
constexpr char kRequest[] = "come forward";
constexpr char kAnswer[] = "ok\n";
// A request with the longest token there is; anything longer is no request.
constexpr qsizetype kMaxRequest = 512;
constexpr int kMaxOpenConnections = 8;
constexpr int kConnectionTimeoutMs = 1000;

socklen_t AbstractAddress(const QByteArray& name, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const size_t size = std::min<size_t>(static_cast<size_t>(name.size()), sizeof address.sun_path - 1);
  // A leading zero byte puts the name in the abstract namespace.
  std::memcpy(address.sun_path + 1, name.constData(), size);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
}

bool PeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Waits up to the deadline for `events` on `fd`.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
  for (;;) {
    pollfd wanted{fd, events, 0};
    const int n = ::poll(&wanted, 1, static_cast<int>(deadline.remainingTime()));
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

}  // namespace

QByteArray SocketName(const FileLocations& where) {
  const QByteArray key = FileLocations::FolderKey(where.programDir).toUtf8();
  return "ovalith/" + QByteArray::number(::getuid()) + '/' +
         QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
}

QByteArray ActivationTokenOfThisStart() {
  QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
  if (token.isEmpty()) token = qgetenv("DESKTOP_STARTUP_ID");
  // One line of printable text, or none.
  for (char c : token)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f) return {};
  if (token.size() > kMaxRequest - 64) return {};
  return token;
}

Answer AskToComeForward(const QByteArray& name, const QByteArray& token, int timeoutMs) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return Answer::None;
  sockaddr_un address{};
  const socklen_t size = AbstractAddress(name, address);
  Answer answer = Answer::None;
  const QDeadlineTimer deadline(timeoutMs);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
    // A full backlog: a copy is there but does not take connections.
    if (errno == EAGAIN) answer = Answer::Silent;
    ::close(fd);
    return answer;
  }
  // The name may be taken by another user's program: it is nobody.
  if (!PeerIsThisUser(fd)) {
    ::close(fd);
    return Answer::None;
  }
  answer = Answer::Silent;
  QByteArray request = QByteArray(kRequest) + (token.isEmpty() ? QByteArray() : ' ' + token) + '\n';
  while (!request.isEmpty() && WaitFor(fd, POLLOUT, deadline)) {
    const ssize_t n = ::send(fd, request.constData(), static_cast<size_t>(request.size()), MSG_NOSIGNAL);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    request.remove(0, n);
  }
  // The answer is three bytes; nothing more is ever read.
  QByteArray reply;
  bool closed = false;
  while (request.isEmpty() && !reply.endsWith('\n') && reply.size() < 8 && WaitFor(fd, POLLIN, deadline)) {
    char buffer[8];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer - static_cast<size_t>(reply.size()), 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    closed = n <= 0;
    if (n <= 0) break;
    reply.append(buffer, n);
  }
  ::close(fd);
  if (reply == kAnswer) return Answer::Raised;
  // Closed unanswered (the copy serves too many at once): ask again.
  return closed && reply.isEmpty() ? Answer::None : answer;
}

Listener::Listener(QByteArray name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

Listener::~Listener() {
  if (fd_ >= 0) ::close(fd_);
}

bool Listener::Listen() {
  if (fd_ >= 0) return true;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  const socklen_t size = AbstractAddress(name_, address);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &Listener::AcceptAll);
  return true;
}

void Listener::AcceptAll() {
  for (;;) {
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    if (open_ >= kMaxOpenConnections || !PeerIsThisUser(fd)) {
      ::close(fd);
      continue;
    }
    ++open_;
    // One connection: its bytes until a line end, closed at the answer, at
    // too many bytes, at its end or after its time.
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    auto* timer = new QTimer(notifier);
    auto* received = new QByteArray;
    auto close = [this, fd, notifier, timer, received] {
      timer->stop();
      notifier->setEnabled(false);
      notifier->deleteLater();
      delete received;
      ::close(fd);
      --open_;
    };
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, notifier, close);
    connect(notifier, &QSocketNotifier::activated, notifier, [this, fd, received, close] {
      char buffer[256];
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
      if (n <= 0) return close();
      received->append(buffer, n);
      const qsizetype end = received->indexOf('\n');
      if (end < 0) {
        if (received->size() > kMaxRequest) close();
        return;
      }
      const QByteArray line = received->left(end);
      if (line == kRequest || line.startsWith(QByteArray(kRequest) + ' ')) {
        ::send(fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        const QByteArray token = line.mid(static_cast<qsizetype>(sizeof kRequest));
        close();
        emit comeForward(token);
        return;
      }
      close();
    });
    timer->start(kConnectionTimeoutMs);
  }
}

}  // namespace running_copy

}  // namespace ovalith
