// A report described in the outside model, written by the adapter as a
// template, loads into the library core and exports to a PDF that shows it.
#include "pdfreadback.h"

#include "adapter/baseband.h"
#include "adapter/baseformat.h"
#include "adapter/baseitem.h"
#include "adapter/report.h"
#include "adapter/reportadapter.h"
#include "interface/velreportcore.h"
#include "velexporttype.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

using namespace VEL_Report;

class tst_AdapterExport : public QObject
{
    Q_OBJECT

private slots:
    void templateExportsToPdf();
};

namespace {

// Owns the outside-model records a test builds, as a host would.
class Model
{
public:
    template <class T>
    T *make()
    {
        auto object = std::make_shared<T>();
        m_owned.push_back(object);
        return object.get();
    }

    // A fixed table of one row whose columns share the width and hold the texts.
    Table *table(const QStringList &texts)
    {
        auto *result = make<Table>();
        auto *format = make<TableFormat>();
        format->rowCount = 1;
        format->columnCount = int(texts.size());
        for (int column = 0; column < texts.size(); ++column) {
            format->widths.insert(column, 100.0 / texts.size());
            auto *cell = make<Cell>();
            cell->format = make<CellFormat>();
            cell->format->columnIndex = column;
            auto *text = make<Text>();
            text->text = texts.at(column);
            text->format = make<TextFormat>();
            auto *paragraph = make<Paragraph>();
            paragraph->format = make<ParagraphFormat>();
            paragraph->items.append(text);
            cell->paragraph = paragraph;
            result->cells[column][0] = cell;
        }
        result->format = format;
        return result;
    }

private:
    std::vector<std::shared_ptr<void>> m_owned;
};

} // namespace

void tst_AdapterExport::templateExportsToPdf()
{
    QTemporaryDir dir;
    Model model;
    auto *cover = model.make<CoverWrapper>();
    cover->items.append(model.table({QStringLiteral("Annual review")}));
    auto *content = model.make<ContentWrapper>();
    content->items.append(model.table({QStringLiteral("Region"), QStringLiteral("North"), QStringLiteral("12")}));
    Report report;
    report.bands.insert(QStringLiteral("cover"), cover);
    report.bands.insert(QStringLiteral("content"), content);

    const QString templatePath = dir.filePath(QStringLiteral("review.xml"));
    QCOMPARE(ReportAdapter().MapToVELReport(&report, templatePath), 1);

    VELReportCore core;
    QVERIFY(core.loadReport(templatePath));
    const QString pdfPath = dir.filePath(QStringLiteral("review.pdf"));
    QVERIFY(core.Export(pdfPath, VELExportType::PDF));

    const TestSupport::PdfDocument pdf = TestSupport::readPdf(pdfPath);
    QVERIFY(pdf.valid);
    // Cover, the empty directory group's page, then the content.
    QCOMPARE(pdf.pageCount(), 3);
    QVERIFY2(pdf.simplifiedText(0).contains(QLatin1String("Annual review")), qPrintable(pdf.simplifiedText(0)));
    QVERIFY2(pdf.simplifiedText(2).contains(QLatin1String("Region North 12")), qPrintable(pdf.simplifiedText(2)));
}

QTEST_MAIN(tst_AdapterExport)
#include "tst_adapterexport.moc"
