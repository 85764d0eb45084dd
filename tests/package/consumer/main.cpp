// A host that uses every installed header: it creates each kind of report
// object through the exported factories and finds it under the parent it gave,
// describes a report in the outside model and has the adapter write it, has
// the core load that template with the host's own records and calls the C
// interface.
#include <velreport/baseadapter.h>
#include <velreport/baseband.h>
#include <velreport/baseformat.h>
#include <velreport/baseitem.h>
#include <velreport/report.h>
#include <velreport/reportadapter.h>
#include <velreport/veldataset.h>
#include <velreport/velexporttype.h>
#include <velreport/velmodeldataset.h>
#include <velreport/velreportc.h>
#include <velreport/velreportcore.h>
#include <velreport/velreportglobal.h>

#include "report.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QMetaEnum>
#include <QtCore/QPair>
#include <QtCore/QTextStream>
#include <QtCore/QVariant>

#ifndef VELREPORT_EXPORT
#error "velreportglobal.h defines VELREPORT_EXPORT"
#endif

using VEL_Report::VELReportCore;

int main(int argc, char *argv[])
{
    const HostReport hostReport{"the host's own report.h"};
    Q_UNUSED(hostReport)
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

    // The template just written, loaded by the core with the host's records.
    VEL_Report::VELModelDataSet record;
    record.SetA(QStringLiteral("host record"));
    const VEL_Report::VELDataSet *dataSet = &record;
    QHash<QString, QList<QObject *>> records;
    records.insert(QStringLiteral("t"), {&record});
    if (!core.loadReportFromFiles({path}) || !core.LoadData(records) || !dataSet->metaObject()
        || record.property("a").toString() != QLatin1String("host record")) {
        out << "the core did not take the template and the records\n";
        ok = false;
    }
    core.LoadData({});
    if (VEL_Report::VELExportType::PDF != 0 || VEL_Report::VELExportType::WORD != 1) {
        out << "the export types changed\n";
        ok = false;
    }
    // The export types through their meta-enum, as a host shows or stores them.
    const QMetaEnum exportTypes = QMetaEnum::fromType<VEL_Report::VELExportType::ExportTypeFlag>();
    const QVariant word = QVariant::fromValue(VEL_Report::VELExportType::WORD);
    if (exportTypes.keyCount() != 4 || QByteArray(exportTypes.valueToKey(VEL_Report::VELExportType::HTML)) != "HTML"
        || word.toString() != QLatin1String("WORD")
        || word.value<VEL_Report::VELExportType::ExportTypeFlag>() != VEL_Report::VELExportType::WORD) {
        out << "the export types' meta-enum is not reachable\n";
        ok = false;
    }
    QFile::remove(path);

    // The C interface: its record layouts and two calls that need no template.
    static_assert(sizeof(FieldRecord) == 6630 && sizeof(ChunkRecord) == 4204, "record layouts");
    ChunkRecord chunk = {};
    Fill(&chunk, 1, "c");
    Clear();
    if (CreateReport1(nullptr) != 0 || CreateReport_64(nullptr, nullptr, nullptr, 0, "", "", 0) != -1) {
        out << "the C interface answered wrongly\n";
        ok = false;
    }

    out << (ok ? "package ok\n" : "package broken\n");
    return ok ? 0 : 1;
}
