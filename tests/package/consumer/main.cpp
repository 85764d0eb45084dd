// A host that uses every installed header: it creates each kind of report
// object through the exported factories and finds it under the parent it gave,
// and describes a report in the outside model and has the adapter write it.
#include <baseadapter.h>
#include <baseband.h>
#include <baseformat.h>
#include <baseitem.h>
#include <report.h>
#include <reportadapter.h>
#include <velreportcore.h>
#include <velreportglobal.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QTextStream>

#ifndef VELREPORT_EXPORT
#error "velreportglobal.h defines VELREPORT_EXPORT"
#endif

using VEL_Report::VELReportCore;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    VELReportCore core;

    using Factory = bool (*)(VELReportCore &, QObject *);
    const QList<QPair<const char *, Factory>> factories{
        {"VELParagraph", [](VELReportCore &c, QObject *p) { return c.createParaObject(QString(), p) != nullptr; }},
        {"VELText", [](VELReportCore &c, QObject *p) { return c.createTextObject(QString(), p) != nullptr; }},
        {"VELImage", [](VELReportCore &c, QObject *p) { return c.createImageObject(QString(), p) != nullptr; }},
        {"VELCell", [](VELReportCore &c, QObject *p) { return c.createCellObject(QString(), p) != nullptr; }},
        {"VELColumnHeader",
         [](VELReportCore &c, QObject *p) { return c.createColumnHeaderObject(QString(), p) != nullptr; }},
        {"VELColumnContent",
         [](VELReportCore &c, QObject *p) { return c.createColContentObject(QString(), p) != nullptr; }},
        {"VELColumnBottom", [](VELReportCore &c, QObject *p) { return c.createBottomObject(QString(), p) != nullptr; }},
        {"VELTableFix", [](VELReportCore &c, QObject *p) { return c.createTableObject(QString(), p) != nullptr; }},
        {"VELTableDynamic",
         [](VELReportCore &c, QObject *p) { return c.createDynamicTableObject(QString(), p) != nullptr; }},
        {"VELSubTable", [](VELReportCore &c, QObject *p) { return c.createSubTableObject(QString(), p) != nullptr; }},
        {"VELTableGroup",
         [](VELReportCore &c, QObject *p) { return c.createTablegroupObject(QString(), p) != nullptr; }},
        {"VELBandCover", [](VELReportCore &c, QObject *p) { return c.createCoverObject(QString(), p) != nullptr; }},
        {"VELBandHeader", [](VELReportCore &c, QObject *p) { return c.createHeaderObject(QString(), p) != nullptr; }},
        {"VELBandFooter", [](VELReportCore &c, QObject *p) { return c.createFooterObject(QString(), p) != nullptr; }},
        {"VELBandWater", [](VELReportCore &c, QObject *p) { return c.createWaterObject(QString(), p) != nullptr; }},
        {"VELBandAppendix",
         [](VELReportCore &c, QObject *p) { return c.createAppendixObject(QString(), p) != nullptr; }},
    };

    bool ok = true;
    for (const auto &factory : factories) {
        QObject parent;
        const QString expected = QStringLiteral("VEL_Report::") + QLatin1String(factory.first);
        const bool made = factory.second(core, &parent);
        const QString found = parent.children().size() == 1
            ? QString::fromLatin1(parent.children().first()->metaObject()->className())
            : QStringLiteral("%1 children").arg(parent.children().size());
        if (!made || found != expected) {
            out << "factory for " << expected << " gave " << found << "\n";
            ok = false;
        }
    }
    // The outside model: a content band with its margins and a fixed table of one text cell.
    VEL_Report::Report report;
    VEL_Report::ContentWrapper content;
    VEL_Report::BandFormat margins;
    margins.marginLeft = 10;
    content.format = &margins;
    VEL_Report::Text text;
    text.text = QStringLiteral("hello from the host");
    VEL_Report::Paragraph paragraph;
    paragraph.items.append(&text);
    VEL_Report::Cell cell;
    cell.paragraph = &paragraph;
    VEL_Report::Table table;
    table.cells[0][0] = &cell;
    content.items.append(&table);
    report.bands.insert(QStringLiteral("content"), &content);

    const QString path = QDir::temp().filePath(QStringLiteral("velreport-package-%1.xml").arg(app.applicationPid()));
    VEL_Report::ReportAdapter adapter;
    const VEL_Report::BaseAdapter &base = adapter;
    if (adapter.MapToVELReport(&report, path) != 1 || !base.metaObject()) {
        out << "the adapter wrote no template\n";
        ok = false;
    } else {
        QFile written(path);
        if (!written.open(QIODevice::ReadOnly) || !written.readAll().contains("VELReport")) {
            out << "the adapter's template is not a report template\n";
            ok = false;
        }
    }
    QFile::remove(path);

    out << (ok ? "package ok\n" : "package broken\n");
    return ok ? 0 : 1;
}
