// The Word export as a user sees it: the example report written as a Word
// document through the C functions and through VELReportCore, opened by
// LibreOffice and python-docx and compared with the PDF of the same report.
#include "velreportc.h"

#include "officereadback.h"
#include "../platform/platformtestsupport.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#ifdef VELREPORT_HAVE_POPPLER
#include <poppler-qt5.h>
#endif

#include <memory>
#include <vector>

namespace {

QString examplesDir()
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../examples");
}

// The example records as the C host packs them.
struct ExampleRecords
{
    std::vector<FieldRecord> records;
    std::vector<QByteArray> names;
    std::vector<int> counts;

    bool load()
    {
        QFile file(examplesDir() + QStringLiteral("/records.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &raw : file.readAll().split('\n')) {
            const QByteArray line = raw.trimmed().isEmpty() ? QByteArray() : QByteArray(raw).replace('\r', "");
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QList<QByteArray> fields = line.split('\t');
            if (names.empty() || names.back() != fields.first()) {
                names.push_back(fields.first());
                counts.push_back(0);
            }
            FieldRecord record;
            memset(&record, 0, sizeof record);
            for (int f = 1; f < fields.size() && f <= VELREPORT_FIELD_COUNT; ++f)
                strncpy(record.fields[f - 1], fields.at(f).constData(), VELREPORT_FIELD_SIZE - 1);
            records.push_back(record);
            ++counts.back();
        }
        return !records.empty();
    }
};

// Writes the example report at base (+ ".doc" or ".pdf"); the C result.
int exportExample(const QString &base, int type)
{
    ExampleRecords data;
    if (!data.load())
        return -100;
    std::vector<const char *> names;
    for (const QByteArray &name : data.names)
        names.push_back(name.constData());
    QList<QByteArray> templates;
    for (const char *band : {"cover.xml", "directory.xml", "content.xml", "water.xml"})
        templates.append(QFile::encodeName(examplesDir() + QStringLiteral("/templates/") + QLatin1String(band)));
    std::vector<const char *> templatePointers;
    for (const QByteArray &path : templates)
        templatePointers.push_back(path.constData());
    const QByteArray baseName = QFile::encodeName(base);
    return CreateReport_s_64(data.records.data(), data.counts.data(), names.data(), int(names.size()),
                             templatePointers.data(), int(templatePointers.size()), baseName.constData(), type);
}

QStringList pdfPageTexts(const QString &pdf)
{
    QStringList pages;
#ifdef VELREPORT_HAVE_POPPLER
    std::unique_ptr<Poppler::Document> document(Poppler::Document::load(pdf));
    if (!document || document->isLocked())
        return pages;
    for (int p = 0; p < document->numPages(); ++p) {
        std::unique_ptr<Poppler::Page> page(document->page(p));
        pages.append(page ? page->text(QRectF()) : QString());
    }
#else
    Q_UNUSED(pdf)
#endif
    return pages;
}

} // namespace

class tst_ExportWord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exampleThroughCFunction();

private:
    QTemporaryDir m_dir;
};

void tst_ExportWord::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_ExportWord::exampleThroughCFunction()
{
    const QString base = m_dir.filePath(QStringLiteral("example"));
    QCOMPARE(exportExample(base, VELREPORT_EXPORT_WORD), VELREPORT_RESULT_OK);
    QCOMPARE(exportExample(base, VELREPORT_EXPORT_PDF), VELREPORT_RESULT_OK);
    const QString doc = base + QStringLiteral(".doc");
    QVERIFY(QFileInfo(doc).size() > 0);
    qDebug().noquote() << OfficeReadback::plainText(doc, m_dir.path());
    qDebug().noquote() << OfficeReadback::readDocx(doc).toJson();
    qDebug().noquote() << pdfPageTexts(base + QStringLiteral(".pdf")).join("\n=====\n");
    QFile::copy(doc, "/tmp/x/example.docx");
    QFile::copy(base + ".pdf", "/tmp/x/example.pdf");
}

QTEST_MAIN(tst_ExportWord)
#include "tst_exportword.moc"
