// Start-up shared by the fuzz targets.

#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

inline void dropMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// Starts the offscreen GUI application that fonts and images need, and loads
// the font configuration once. Both happen before the first input, so the
// per-input leak check never sees their one-time allocations; the application
// lives until the process ends and is never torn down, so the platform plugin's
// screens stay reachable. The application gets none of the fuzzer's arguments.
inline void startApplication(int *argc, char ***argv)
{
    static int appArgc = 1;
    static char *appArgv[] = {(*argc > 0 ? (*argv)[0] : const_cast<char *>("fuzz")), nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *app = new QGuiApplication(appArgc, appArgv);
    Q_UNUSED(app)
    qInstallMessageHandler(dropMessage);
    QFont font;
    font.setPixelSize(12);
    QFontMetrics(font).horizontalAdvance(QStringLiteral("Ag"));
}

// True when the record-buffer targets run without an application of their
// own (VELREPORT_FUZZ_APPLICATION=per-call): every exporting C call then makes
// and ends its application object, as it does in a host that has none.
inline bool perCallApplication()
{
    return qgetenv("VELREPORT_FUZZ_APPLICATION") == "per-call";
}

// The start-up of the record-buffer targets: the application of
// startApplication, or, per call, none; then warmUp runs one call through the
// library's own set-up before the first input, so that the per-input leak
// check sees only what each call leaves behind, not the one-time allocations
// of Qt's first application in the process.
inline void startCalls(int *argc, char ***argv, void (*warmUp)())
{
    if (!perCallApplication()) {
        startApplication(argc, argv);
        return;
    }
    qInstallMessageHandler(dropMessage);
    warmUp();
}

// Reports a broken invariant with the input's context and stops, so that
// libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "invariant broken: %s %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace FuzzSupport

#endif // FUZZSUPPORT_H
