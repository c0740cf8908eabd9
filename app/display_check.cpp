// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_check.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#ifdef OVALITH_XCB
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <thread>
#include <xcb/xcb.h>
#endif

namespace ovalith {

namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray category;  // null for a message without a category
  QString text;

  QMessageLogContext context() const {
    return QMessageLogContext(nullptr, 0, nullptr, category.isNull() ? nullptr : category.constData());
  }
};

// What the X libraries write straight to stderr while the toolkit connects
// (a server's refusal such as "Authorization required, but no authorization
// protocol specified"): kept in a file in memory and passed on afterwards, so
// that a report of a failure still starts with its plain line.
class StderrCapture {
 public:
  void start() {
    std::fflush(stderr);
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    file_ = memfd_create("ovalith-stderr", MFD_CLOEXEC);
    if (saved_ < 0 || file_ < 0 || dup2(file_, STDERR_FILENO) < 0) closeFiles();  // stderr stays as it was
  }

  // How much has been written to stderr since start().
  qint64 written() const { return file_ < 0 ? 0 : lseek(file_, 0, SEEK_CUR); }

  // Forgets what was written after the first `kept` bytes.
  void forgetAfter(qint64 kept) {
    if (file_ >= 0 && ftruncate(file_, kept) == 0) lseek(file_, kept, SEEK_SET);
  }

  // Puts the real stderr back; returns what was written to it meanwhile.
  QByteArray stop() {
    if (saved_ < 0) return {};
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    QByteArray text(qsizetype(lseek(file_, 0, SEEK_END)), Qt::Uninitialized);
    const ssize_t read = pread(file_, text.data(), size_t(text.size()), 0);
    text.truncate(read > 0 ? qsizetype(read) : 0);
    closeFiles();
    return text;
  }

 private:
  void closeFiles() {
    for (int* fd : {&saved_, &file_}) {
      if (*fd >= 0) close(*fd);
      *fd = -1;
    }
  }

  int saved_ = -1;
  int file_ = -1;
};

QtMessageHandler previousHandler = nullptr;
// The toolkit's own threads may send messages while the main thread connects.
std::mutex heldMutex;
std::vector<HeldMessage> heldMessages;
StderrCapture stderrCapture;

#ifdef OVALITH_XCB
xcb_connection_t* heldConnection = nullptr;

// The platform asked for (-platform, else QT_QPA_PLATFORM; empty where
// neither names one) and the X display (-display, else DISPLAY).
struct PlatformRequest {
  QByteArray platform;
  QByteArray display;
};

PlatformRequest RequestedPlatform(int argc, char** argv) {
  PlatformRequest request{qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY")};
  for (int i = 1; i + 1 < argc; ++i) {
    const char* option = argv[i][0] == '-' && argv[i][1] == '-' ? argv[i] + 1 : argv[i];
    if (std::strcmp(option, "-platform") == 0)
      request.platform = argv[++i];
    else if (std::strcmp(option, "-display") == 0)
      request.display = argv[++i];
  }
  return request;
}

bool InWaylandSession() { return !qgetenv("WAYLAND_DISPLAY").isEmpty() || qgetenv("XDG_SESSION_TYPE") == "wayland"; }

// Whether a server of this machine listens for the display: its socket is there.
bool LocalServerListens(const QByteArray& display) {
  char* host = nullptr;
  int number = 0;
  if (!xcb_parse_display(display.constData(), &host, &number, nullptr)) return false;
  const bool local = !host || !*host || std::strcmp(host, "unix") == 0;
  std::free(host);
  struct stat socket;
  const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
  return local && stat(path.constData(), &socket) == 0 && S_ISSOCK(socket.st_mode);
}

// Opens a connection to the X server that stays until the toolkit has its
// own. An X server started without -noreset resets when its last client
// leaves, and drops the connections it is still setting up then: a start
// just as the only other client left found "no usable display". While this
// connection stands the server has a client and cannot reset. A connection
// that fails while the server's socket is there is tried again, over about a
// second in all; not a refusal, whose reason the X library has written (and
// writes again when the toolkit is refused).
void HoldX11Connection(const QByteArray& display) {
  using std::chrono::milliseconds;
  for (const milliseconds pause : {milliseconds(20), milliseconds(40), milliseconds(80), milliseconds(160),
                                   milliseconds(300), milliseconds(400), milliseconds(0)}) {
    const qint64 writtenBefore = stderrCapture.written();
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    if (!xcb_connection_has_error(connection)) {
      heldConnection = connection;
      return;
    }
    xcb_disconnect(connection);
    if (stderrCapture.written() != writtenBefore) {
      stderrCapture.forgetAfter(writtenBefore);
      return;
    }
    if (!LocalServerListens(display)) return;
    std::this_thread::sleep_for(pause);
  }
}
#endif

// Names what the toolkit was told to connect to, so the line says where it looked.
QString DisplayNames() {
  QStringList names;
  for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
    if (qEnvironmentVariableIsSet(variable))
      names << QString::fromLatin1(variable) + QLatin1Char('=') + qEnvironmentVariable(variable);
  }
  return names.isEmpty() ? QStringLiteral("DISPLAY is not set") : names.join(QStringLiteral(", "));
}

// Text as lines that each end in a newline, without empty ones.
QString Lines(const QString& text) {
  QString lines;
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) lines += line + QLatin1Char('\n');
  return lines;
}

// One message as the toolkit itself would print it ("qt.qpa.xcb: could not
// connect to display :5").
QString Formatted(const HeldMessage& message) {
  return Lines(qFormatLogMessage(message.type, message.context(), message.text));
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::lock_guard<std::mutex> lock(heldMutex);
  heldMessages.push_back({type, QByteArray(context.category), text});
  if (type != QtFatalMsg) return;
  // The plain line first; under it the toolkit's own reason: what the X
  // libraries wrote, what the toolkit said on the way, its fatal message.
  QString report = "ovalith: cannot open the window: no usable display (" + DisplayNames() + ")\n";
  report += Lines(QString::fromLocal8Bit(stderrCapture.stop()));
  for (const HeldMessage& message : heldMessages) report += Formatted(message);
  std::fputs(report.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  // The half-built application object must not run its destructors.
  _exit(1);
}

}  // namespace

DisplayCheck::DisplayCheck(int argc, char** argv) {
  heldMessages.clear();
  previousHandler = qInstallMessageHandler(HoldMessage);
  stderrCapture.start();
#ifdef OVALITH_XCB
  const PlatformRequest request = RequestedPlatform(argc, argv);
  if (request.platform.isEmpty() && InWaylandSession()) {
    // A Wayland session that has an X server as well (XWayland, as GNOME's
    // and Plasma's sessions do) gets the X11 platform: stay on top, the
    // saved place, the keyboard map's pointer and the tray work there as on
    // X11, and no Wayland compositor grants them to an ordinary window.
    // Natively on Wayland where no X server answers.
    if (!request.display.isEmpty()) HoldX11Connection(request.display);
    qputenv("QT_QPA_PLATFORM", heldConnection ? "xcb" : "wayland;xcb");
  } else if (request.platform.isEmpty() || request.platform.split(';').constFirst().split(':').constFirst() == "xcb") {
    if (!request.display.isEmpty()) HoldX11Connection(request.display);
  }
#else
  Q_UNUSED(argc);
  Q_UNUSED(argv);
#endif
}

DisplayCheck::~DisplayCheck() { passed(); }

void DisplayCheck::passed() {
  if (!active_) return;
  active_ = false;
#ifdef OVALITH_XCB
  // The toolkit's own connection stands now, and the server keeps a client.
  if (heldConnection) xcb_disconnect(heldConnection);
  heldConnection = nullptr;
#endif
  qInstallMessageHandler(previousHandler);
  const std::lock_guard<std::mutex> lock(heldMutex);
  const QByteArray written = stderrCapture.stop();
  std::fwrite(written.constData(), 1, size_t(written.size()), stderr);
  for (const HeldMessage& message : heldMessages) {
    if (previousHandler)
      previousHandler(message.type, message.context(), message.text);
    else
      qt_message_output(message.type, message.context(), message.text);
  }
  heldMessages.clear();
}

}  // namespace ovalith
