#include "app/display_check.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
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

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, QByteArray(context.category), text});
        return;
    }
    const QByteArray line =
        ("ovalith: cannot open the window: no usable display (" + DisplayNames() + ")\n").toLocal8Bit();
    std::fputs(line.constData(), stderr);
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
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        if (previousHandler)
            previousHandler(message.type, context, message.text);
        else
            qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}
