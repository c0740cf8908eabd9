#include <QApplication>

#include "ui/ta_form1.h"
#include "ui/termination_signals.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovalith"));

    TAForm1 window;
    TerminationSignals endSignals;
    QObject::connect(&endSignals, &TerminationSignals::requested, &window, &TAForm1::EndRun);

    window.show();
    // Showing activates the window, also where no window manager does it.
    window.activateWindow();
    return app.exec();
}
