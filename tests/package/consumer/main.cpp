// Builds a cover band through the exported factories and reads it back by property name.
#include <velbandcover.h>
#include <velreportcore.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>
#include <QtCore/QVariant>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    VEL_Report::VELReportCore core;
    QObject *cover = core.createCoverObject(QString(), nullptr);
    if (!cover)
        return 1;
    cover->setProperty("marginLeft", 7);
    const bool ok = cover->property("marginLeft").toInt() == 7
        && QString::fromLatin1(cover->metaObject()->className()) == QLatin1String("VEL_Report::VELBandCover");
    delete cover;
    QTextStream(stdout) << (ok ? "package ok\n" : "package broken\n");
    return ok ? 0 : 1;
}
