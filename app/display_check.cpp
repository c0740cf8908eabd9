#include "app/display_check.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <mutex>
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

QtMessageHandler previousHandler = nullptr;
// The toolkit's own threads may send messages while the main thread connects.
std::mutex heldMutex;
std::vector<HeldMessage> heldMessages;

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

// One message as the toolkit itself would print it ("qt.qpa.xcb: could not
// connect to display :5"), without its empty lines.
QString Formatted(const HeldMessage& message)
{
    QStringList lines =
        qFormatLogMessage(message.type, message.context(), message.text).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::lock_guard<std::mutex> lock(heldMutex);
    heldMessages.push_back({type, QByteArray(context.category), text});
    if (type != QtFatalMsg)
        return;
    // The plain line first; under it the toolkit's own reason: what it said
    // on the way, then its fatal message.
    QString report = "ovalith: cannot open the window: no usable display (" + DisplayNames() + ")\n";
    for (const HeldMessage& message : heldMessages) {
        const QString lines = Formatted(message);
        if (!lines.isEmpty())
            report += lines + QLatin1Char('\n');
    }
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
}

DisplayCheck::~DisplayCheck() { passed(); }

void DisplayCheck::passed()
{
    if (!active_)
        return;
    active_ = false;
    qInstallMessageHandler(previousHandler);
    const std::lock_guard<std::mutex> lock(heldMutex);
    for (const HeldMessage& message : heldMessages) {
        if (previousHandler)
            previousHandler(message.type, message.context(), message.text);
        else
            qt_message_output(message.type, message.context(), message.text);
    }
    heldMessages.clear();
}
