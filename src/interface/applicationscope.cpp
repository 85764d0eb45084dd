#include "applicationscope.h"

#include <QtWidgets/QApplication>

namespace VEL_Report {

namespace {

// Qt keeps references to the argument count and list for the application's
// lifetime and takes the arguments it reads out of the list; a count of 0
// without a list is not allowed. "-platform" wins over QT_QPA_PLATFORM.
char programName[] = "velreport";
char platformOption[] = "-platform";
char platformName[] = "offscreen";
int argumentCount = 0;
char *arguments[4] = {};

} // namespace

ApplicationScope::ApplicationScope()
{
    if (QCoreApplication::instance())
        return;
    argumentCount = 3;
    arguments[0] = programName;
    arguments[1] = platformOption;
    arguments[2] = platformName;
    arguments[3] = nullptr;
    m_application = new QApplication(argumentCount, arguments);
}

ApplicationScope::~ApplicationScope()
{
    delete m_application;
}

bool ApplicationScope::ready() const
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace VEL_Report
