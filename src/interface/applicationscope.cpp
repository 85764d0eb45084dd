#include "applicationscope.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

namespace VEL_Report {

namespace {

// Qt keeps references to the argument count and list for the application's
// lifetime; a count of 0 without a list is not allowed.
int argumentCount = 1;
char programName[] = "velreport";
char *arguments[] = {programName, nullptr};

const char platformVariable[] = "QT_QPA_PLATFORM";

} // namespace

ApplicationScope::ApplicationScope()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty(platformVariable)) {
        qputenv(platformVariable, QByteArrayLiteral("offscreen"));
        m_platformSet = true;
    }
    argumentCount = 1;
    arguments[0] = programName;
    m_application = new QApplication(argumentCount, arguments);
}

ApplicationScope::~ApplicationScope()
{
    delete m_application;
    if (m_platformSet)
        qunsetenv(platformVariable);
}

bool ApplicationScope::ready() const
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace VEL_Report
