// A whole export from arbitrary bytes: a template (a whole report or one
// band) and a few records through VELReportCore to a PDF in a temporary
// directory. The input is the template's bytes, then optionally the line
// "#records" and up to 16 records, one a line: the table name and the fields
// a, b, c ... separated by tabs. Run with -timeout: an export that does not
// end is a finding as much as a crash or a leak.

#include "fuzzsupport.h"
#include "interface/velmodeldataset.h"
#include "interface/velreportcore.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int maxRecords = 16;

QString templatePath;
QString pdfPath;


} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startApplication(argc, argv);
    static QTemporaryDir dir;
    templatePath = dir.filePath(QStringLiteral("template.xml"));
    pdfPath = dir.filePath(QStringLiteral("out.pdf"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const QByteArray marker("\n#records\n");
    const int split = input.indexOf(marker);
    const QByteArray templateBytes = split < 0 ? input : input.left(split);

    std::vector<std::unique_ptr<VEL_Report::VELModelDataSet>> owned;
    QHash<QString, QList<QObject *>> tables;
    if (split >= 0) {
        const QList<QByteArray> lines = input.mid(split + marker.size()).split('\n');
        for (const QByteArray &line : lines) {
            if (int(owned.size()) == maxRecords)
                break;
            const QList<QByteArray> fields = line.split('\t');
            auto record = std::make_unique<VEL_Report::VELModelDataSet>();
            for (int f = 1; f < fields.size() && f <= 26; ++f)
                record->SetValue(f - 1, QString::fromUtf8(fields.at(f)));
            tables[QString::fromUtf8(fields.first())].append(record.get());
            owned.push_back(std::move(record));
        }
    }

    QFile file(templatePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(templateBytes) != templateBytes.size())
        abort();
    file.close();

    VEL_Report::VELReportCore core;
    if (core.loadReportFromFiles({templatePath})) {
        core.LoadData(tables);
        core.Export(pdfPath, VEL_Report::VELExportType::PDF);
        QFile::remove(pdfPath);
    }
    return 0;
}
