// Example host in Qt/C++: the same report as the C host, through
// VELReportCore and VELModelDataSet records handed over with LoadData.
// Usage: velreport-qt-host EXAMPLES_DIR OUTPUT_BASE  (writes OUTPUT_BASE.pdf)
#include <velreport/velmodeldataset.h>
#include <velreport/velreportcore.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtWidgets/QApplication>

#include <memory>
#include <vector>

using namespace VEL_Report;

// Returns 2 for a wrong argument count and 1 when the records, the templates or the export fail.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    // QApplication has already removed the options Qt itself handles, so the count of 3 is the
    // program name plus the two arguments.
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        err << "usage: velreport-qt-host EXAMPLES_DIR OUTPUT_BASE\n";
        return 2;
    }
    const QDir examples(arguments.at(1));
    const QString pdf = arguments.at(2) + QStringLiteral(".pdf");

    QFile recordsFile(examples.filePath(QStringLiteral("records.tsv")));
    if (!recordsFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << recordsFile.fileName() << ": " << recordsFile.errorString() << "\n";
        return 1;
    }
    // The records stay the host's: it deletes them after the export.
    std::vector<std::unique_ptr<VELModelDataSet>> owned;
    // Grouping by name means a table's records need not stand together in the file; each list
    // keeps them in file order.
    QHash<QString, QList<QObject *>> tables;
    QTextStream in(&recordsFile);
    // Set before the first read, since the stream would otherwise decode with the locale's codec.
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Empty fields are kept, so later values hold their positions: "T", "a", "", "c" sets 0 to
        // "a", 1 to "" and 2 to "c".
        const QStringList fields = line.split(QLatin1Char('\t'));
        auto record = std::make_unique<VELModelDataSet>();
        for (int f = 1; f < fields.size(); ++f)
            record->SetValue(f - 1, fields.at(f));
        // The raw pointer is taken before the move below empties record; the object itself stays
        // at the same address.
        tables[fields.first()].append(record.get());
        owned.push_back(std::move(record));
    }

    // Declared after owned, so it is destroyed first, while the records it was given still exist.
    VELReportCore core;
    QList<QString> templates;
    for (const char *band : {"cover.xml", "directory.xml", "content.xml", "water.xml"})
        templates.append(examples.filePath(QStringLiteral("templates/") + QLatin1String(band)));
    if (!core.loadReportFromFiles(templates)) {
        err << "no template could be loaded from " << examples.filePath(QStringLiteral("templates")) << "\n";
        return 1;
    }
    core.LoadData(tables);
    if (!core.Export(pdf, VELExportType::PDF)) {
        err << "no report written to " << pdf << "\n";
        return 1;
    }
    QTextStream(stdout) << "PDF written to " << pdf << "\n";
    return 0;
}
