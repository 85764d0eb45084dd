// Example host: builds a small report through the core's factories, saves it
// as a template, reads the template back and lays its table out into a
// preview image. Usage: velreport-example [output directory]
#include "velbandcontent.h"
#include "velcell.h"
#include "velcolumnheader.h"
#include "velglobals.h"
#include "velparagraph.h"
#include "velrendergrid.h"
#include "velrendertable.h"
#include "velrendertablecell.h"
#include "velreport.h"
#include "velreportcore.h"
#include "velserializerxml.h"
#include "veltablefix.h"
#include "veltext.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopedPointer>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

using namespace VEL_Report;

namespace {

// A content band holding one fixed table of rows x 2 cells.
VELReport *buildReport(VELReportCore &core, const QList<QStringList> &rows)
{
    // The report has no parent, so the caller must delete it; main does so through a
    // QScopedPointer. Each object below is created with the one above it as parent: report,
    // content band, table, column header, cell, paragraph, text.
    auto *report = new VELReport;
    report->setPageMargins(QMargins(10, 5, 10, 5));
    VELBandContent *content = core.createContentObject(QString(), report);
    VELTableFix *table = core.createTableObject(QString(), content);
    // The grid must cover the indexes given to the cells below: rows 0 to rows.size() - 1, columns
    // 0 and 1.
    table->setGridSize(rows.size(), 2);
    for (int column = 0; column < 2; ++column) {
        // Columns are the outer loop because cells are created under their column's header, not
        // under a row.
        VELColumnHeader *header = core.createColumnHeaderObject(QString(), table);
        header->setWidth(50);
        for (int row = 0; row < rows.size(); ++row) {
            VELCell *cell = core.createCellObject(QString(), header);
            cell->setIndexes(row, column);
            cell->setPadding(10);
            VELParagraph *paragraph = core.createParaObject(QString(), cell);
            if (row == 0 && column == 0)
                paragraph->setGrade(1);
            VELText *text = core.createTextObject(QString(), paragraph);
            // At the 300 dpi main lays out for, 36 pixels are 0.12 inch, or 8.64 points.
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(36);
            font.setBold(row == 0);
            text->setFont(font);
            // value() gives an empty text where a row has fewer than two entries, so short rows
            // still fill their cells.
            text->setText(rows.at(row).value(column));
        }
    }
    return report;
}

// True only if the file opened and took all the bytes. The file is closed on return, which lets
// main reopen the template at once.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Each stage uses the result of the one before, so a failed write or read ends the program with 1
// before anything is painted. The preview is made from the report read back, not from the one
// built in memory.
int main(int argc, char *argv[])
{
    // Reports are made on servers too: without a display, paint offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable above has to be set
    // before it.
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QDir outputDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    VELReportCore core;
    QScopedPointer<VELReport> built(buildReport(core, {{QStringLiteral("Item"), QStringLiteral("Amount")},
                                                       {QStringLiteral("Paper"), QStringLiteral("12.50")},
                                                       {QStringLiteral("Ink"), QStringLiteral("7.20")}}));

    VELSerializerXML serializer;
    const QString templatePath = outputDir.filePath(QStringLiteral("example-template.xml"));
    if (!writeFile(templatePath, serializer.serialize(built.data(), nullptr))) {
        err << "cannot write " << templatePath << "\n";
        return 1;
    }
    out << "template written: " << templatePath << "\n";

    QFile templateFile(templatePath);
    templateFile.open(QIODevice::ReadOnly);
    // The cast gives null when the root object read is not a report, which the test below turns
    // into an error exit.
    QScopedPointer<VELReport> report(qobject_cast<VELReport *>(serializer.deserialize(templateFile.readAll())));
    // Only direct children of the content band are searched, matching where buildReport puts the
    // table. A missing report or band also leads to null.
    VELTableFix *table = report && report->contentBand()
        ? report->contentBand()->findChild<VELTableFix *>(QString(), Qt::FindDirectChildrenOnly)
        : nullptr;
    if (!table) {
        err << "the template did not read back\n";
        return 1;
    }

    // The page geometry an export works with: A4 at 300 dpi.
    report->setPortraitPageSize(QSize(2479, 3508));
    // The margins are percentages until here. The conversion reads the page size, so that must be
    // set first, and both must be in place before the table is laid out.
    report->setContentMargins(VELReport::percentMarginsToPixels(
        QMargins(report->marginleft(), report->margintop(), report->marginright(), report->marginbottom()),
        report->portraitPageSize()));
    report->layoutTableGeometry(table, 0);
    // The directory tree has to exist while the render table is created, and is released straight
    // after; keep the two calls paired around it.
    startDirectoryTree();
    QScopedPointer<VELRenderTable> rendered(table->createRenderTable());
    releaseDirectoryTree();

    const VELRenderGrid *grid = rendered->headGrids().value(0);
    double height = 0;
    // Heights are summed as doubles and cut to whole pixels only once, for the image: three rows
    // of 60.5 make 181.5, so the image is 181 + 40 = 221 pixels high.
    for (double rowHeight : grid->rowHeights)
        height += rowHeight;
    QImage preview(report->portraitPageSize().width(), int(height) + 2 * 20, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before painting.
    preview.fill(Qt::white);
    QPainter painter(&preview);
    // Starts below the 20 pixel margin that the image height counts at top and bottom.
    double y = 20;
    for (int row = 0; row < grid->rows; ++row) {
        for (int column = 0; column < grid->cols; ++column) {
            VELRenderTableCell *cell = grid->cell(row, column);
            // Grid positions without a cell, or whose cell has a state other than 0, are passed
            // over.
            if (cell && cell->state() == 0) {
                // Only the vertical position is set here; it must be set before paint, which is
                // given no position.
                cell->setY(y);
                cell->paint(&painter, 0);
            }
        }
        // The row's height is added even if none of its cells were painted, so later rows keep
        // their place.
        y += grid->rowHeights.value(row);
    }
    // Painting is finished before the image is saved.
    painter.end();

    const QString previewPath = outputDir.filePath(QStringLiteral("example-table.png"));
    if (!preview.save(previewPath)) {
        err << "cannot write " << previewPath << "\n";
        return 1;
    }
    out << "table preview written: " << previewPath << "\n";
    out << "PDF and word-processor export are not available yet.\n";
    return 0;
}
