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

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category; // null for a message without a category
    QString text;

    QMessageLogContext context() const
    {
        return QMessageLogContext(nullptr, 0, nullptr, category.isNull() ? nullptr : category.constData());
    }
};

// What the X libraries write straight to stderr while the toolkit connects
// (a server's refusal such as "Authorization required, but no authorization
// protocol specified"): kept in a file in memory and passed on afterwards, so
// that a report of a failure still starts with its plain line.
class StderrCapture
{
public:
    void start()
    {
        std::fflush(stderr);
        saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        file_ = memfd_create("ovalith-stderr", MFD_CLOEXEC);
        if (saved_ < 0 || file_ < 0 || dup2(file_, STDERR_FILENO) < 0)
            closeFiles(); // stderr stays as it was
    }

    // Puts the real stderr back; returns what was written to it meanwhile.
    QByteArray stop()
    {
        if (saved_ < 0)
            return {};
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        QByteArray text(qsizetype(lseek(file_, 0, SEEK_END)), Qt::Uninitialized);
        const ssize_t read = pread(file_, text.data(), size_t(text.size()), 0);
        text.truncate(read > 0 ? qsizetype(read) : 0);
        closeFiles();
        return text;
    }

private:
    void closeFiles()
    {
        for (int* fd : {&saved_, &file_}) {
            if (*fd >= 0)
                close(*fd);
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

// Names what the toolkit was told to connect to, so the line says where it looked.
QString DisplayNames()
{
    QStringList names;
    for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (qEnvironmentVariableIsSet(variable))
            names << QString::fromLatin1(variable) + QLatin1Char('=') + qEnvironmentVariable(variable);
    }
    return names.isEmpty() ? QStringLiteral("DISPLAY is not set") : names.join(QStringLiteral(", "));
}

// Text as lines that each end in a newline, without empty ones.
QString Lines(const QString& text)
{
    QString lines;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines += line + QLatin1Char('\n');
    return lines;
}

// One message as the toolkit itself would print it ("qt.qpa.xcb: could not
// connect to display :5").
QString Formatted(const HeldMessage& message)
{
    return Lines(qFormatLogMessage(message.type, message.context(), message.text));
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::lock_guard<std::mutex> lock(heldMutex);
    heldMessages.push_back({type, QByteArray(context.category), text});
    if (type != QtFatalMsg)
        return;
    // The plain line first; under it the toolkit's own reason: what the X
    // libraries wrote, what the toolkit said on the way, its fatal message.
    QString report = "ovalith: cannot open the window: no usable display (" + DisplayNames() + ")\n";
    report += Lines(QString::fromLocal8Bit(stderrCapture.stop()));
    for (const HeldMessage& message : heldMessages)
        report += Formatted(message);
    std::fputs(report.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // The half-built application object must not run its destructors.
    _exit(1);
}

} // namespace

DisplayCheck::DisplayCheck()
{
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(HoldMessage);
    stderrCapture.start();
}

DisplayCheck::~DisplayCheck() { passed(); }

void DisplayCheck::passed()
{
    if (!active_)
        return;
    active_ = false;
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
