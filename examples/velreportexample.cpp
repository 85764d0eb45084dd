// Example host: builds a small report in memory with the report object model.
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>

int main(int argc, char *argv[])
{
    // Reports are made on servers too: without a display, paint offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    out << "velreport example: the export is not available yet; nothing was written.\n";
    return 0;
}
