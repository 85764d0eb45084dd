#include "velexportword.h"
#include "velexportword_p.h"

#include "automation/automationobject.h"
#include "exportlogging.h"
#include "model/bandkeys.h"
#include "model/velbandcontent.h"
#include "model/velframe.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"
#include "word/qword.h"
#include "word/wordtableformat.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMessageBox>

#include <functional>
#include <memory>

namespace VEL_Report {

namespace {

// Texts carry these markers where a page number belongs. Word's own fields take their place, so
// the numbers follow Word's page breaks and not the layout's.
const QString PageNumberPlaceholder = QStringLiteral("$D{PAGENO}");
const QString PageTotalPlaceholder = QStringLiteral("$D{PAGETOTAL}");

// Layout pixels (300 per inch) in points.
int points(int pixels)
{
    // Integer division drops the fraction: 50 pixels give 3600 / 300 = 12 points, 52 pixels give
    // 12 as well, and 1 to 4 pixels give 0.
    return pixels * 72 / 300;
}

double pointsF(double pixels)
{
    // Keeps the fraction that points() drops, so 52 pixels are 12.48 points; used for margins,
    // indents, row heights and column widths.
    return pixels * 72 / 300;
}

// A text cut at its page placeholders: pieces of kind 0 (text), 1 (page
// number field) and 2 (number of pages field), in order.
QList<QPair<int, QString>> splitAtPlaceholders(const QString &text)
{
    // "Page $D{PAGENO}/$D{PAGETOTAL}" becomes (0, "Page "), (1, number), (0, "/"), (2, total). The
    // second search starts at 15, just behind the first placeholder, and the last one finds
    // nothing at 29, the end of the text.
    QList<QPair<int, QString>> pieces;
    int from = 0;
    while (from <= text.size()) {
        const int pageNumber = text.indexOf(PageNumberPlaceholder, from);
        const int pageTotal = text.indexOf(PageTotalPlaceholder, from);
        int at = pageNumber;
        // Takes the earlier of the two placeholders. A position of -1 means absent, so a missing
        // page number gives way to the total, and the loop ends when both are missing.
        if (at < 0 || (pageTotal >= 0 && pageTotal < at))
            at = pageTotal;
        if (at < 0)
            break;
        if (at > from)
            pieces.append(qMakePair(0, text.mid(from, at - from)));
        if (at == pageNumber) {
            qCDebug(lcExport, "Now insert pagenumber per page!");
            pieces.append(qMakePair(1, PageNumberPlaceholder));
            from = at + PageNumberPlaceholder.size();
        } else {
            qCDebug(lcExport, "Now insert pagenumbers!");
            pieces.append(qMakePair(2, PageTotalPlaceholder));
            from = at + PageTotalPlaceholder.size();
        }
    }
    // An empty text still yields one empty piece, so a caller writes something for each fragment.
    // A text that ends with a placeholder gets no empty piece behind it.
    if (from < text.size() || pieces.isEmpty())
        pieces.append(qMakePair(0, text.mid(from)));
    return pieces;
}

// The pieces of a fragment's text: a record's value is one piece of text,
// whatever it holds; a template text is cut at its page placeholders.
QList<QPair<int, QString>> textPieces(const TextFragment &fragment)
{
    if (fragment.recordValue)
        return {qMakePair(0, fragment.text)};
    return splitAtPlaceholders(fragment.text);
}

// The most rows and columns one addition of a table takes, as in the word
// processor; a document's tables have any number of rows.
constexpr int MaxAddedRows = 32767;
constexpr int MaxTableColumns = 63;

// The columns first .. first + count - 1 of a grid, sharing its cells; a
// cell spanning past the piece's last column is a copy that ends there.
std::unique_ptr<VELRenderGrid> columnPiece(const VELRenderGrid *grid, int first, int count)
{
    auto piece = std::make_unique<VELRenderGrid>();
    piece->rows = grid->rows;
    piece->cols = count;
    piece->rowHeights = grid->rowHeights;
    piece->owner = grid->owner;
    for (auto row = grid->cells.cbegin(); row != grid->cells.cend(); ++row) {
        for (auto slot = row.value().lowerBound(first); slot != row.value().cend() && slot.key() < first + count;
             ++slot) {
            VELRenderTableCell *cell = slot.value();
            const int column = slot.key() - first;
            if (cell && cell->state() != -1 && column + cell->colSpan() > count) {
                cell = cell->clone(true);
                cell->setColSpan(count - column);
            }
            piece->cells[row.key()][column] = cell;
        }
    }
    return piece;
}

// The number of rows of a table object; 0 without one.
int rowCount(AutomationObject *table)
{
    const std::unique_ptr<AutomationObject> rows(table ? table->querySubObject("Rows") : nullptr);
    return rows ? rows->property("Count").toInt() : 0;
}

// Paragraph alignment codes of QWord::setParagraphAlignment.
constexpr int CentreAlignment = 0;
constexpr int JustifyAlignment = 1;
constexpr int RightAlignment = 2;
constexpr int LeftAlignment = 3;

// The paragraph alignment code of the horizontal part of a cell's alignment
// flags (129 is left and vertically centred); -1 when it has none.
int paragraphAlignment(int alignment)
{
    if (alignment & Qt::AlignRight)
        return RightAlignment;
    if (alignment & Qt::AlignHCenter)
        return CentreAlignment;
    if (alignment & Qt::AlignJustify)
        return JustifyAlignment;
    if (alignment & Qt::AlignLeft)
        return LeftAlignment;
    return -1;
}

// The cell alignment code (0 top, 1 centre, 2 bottom) of the vertical part of
// a cell's alignment flags; -1 when it has none.
int cellVerticalAlignment(int alignment)
{
    if (alignment & Qt::AlignVCenter)
        return 1;
    if (alignment & Qt::AlignBottom)
        return 2;
    if (alignment & Qt::AlignTop)
        return 0;
    return -1;
}

// Aligns a cell's (or merged range's) paragraphs and the cell itself where its
// flags ask for other than the table's format: centred paragraphs, cells
// aligned by tableVertical. The objects reached hang from range.
void alignRange(QWord *word, AutomationObject *range, int alignment, int tableVertical)
{
    if (!range)
        return;
    const int horizontal = paragraphAlignment(alignment);
    if (horizontal >= 0 && horizontal != CentreAlignment)
        word->setParagraphAlignment(range, horizontal);
    const int vertical = cellVerticalAlignment(alignment);
    if (vertical >= 0 && vertical != tableVertical)
        word->setVerticalAlignment(range->querySubObject("Cells"), vertical);
}

int script(const TextFragment *fragment)
{
    return fragment->valign == TextFragment::Raised || fragment->valign == TextFragment::Lowered ? fragment->valign : 0;
}

const TextFragment *firstFragment(const VELRenderTableCell *cell)
{
    if (!cell)
        return nullptr;
    const QList<TextFragment *> first = cell->lines().value(0);
    return first.isEmpty() ? nullptr : first.first();
}

bool covered(const VELRenderTableCell *cell)
{
    // A missing cell counts as covered, so code that has ruled out covered cells may use the
    // pointer without another check.
    return !cell || cell->state() == -1;
}

// The left edge of every column of a grid and the right edge of the last, in
// layout pixels: where master cells start and end. Edges no master marks are
// spread evenly between the known ones around them.
QVector<double> columnEdges(const VELRenderGrid *grid)
{
    const int columns = qMax(0, grid->cols);
    QVector<double> edges(columns + 1, qQNaN());
    for (const VELRenderGridRow &row : grid->cells) {
        for (auto slot = row.cbegin(); slot != row.cend(); ++slot) {
            const VELRenderTableCell *cell = slot.value();
            const int column = slot.key();
            if (covered(cell) || column < 0 || column >= columns)
                continue;
            if (qIsNaN(edges[column]))
                edges[column] = cell->x();
            const int end = column + qBound(1, cell->colSpan(), columns - column);
            if (qIsNaN(edges[end]))
                edges[end] = cell->x() + cell->width();
        }
    }
    int known = -1;
    for (int edge = 0; edge <= columns; ++edge) {
        if (qIsNaN(edges[edge]))
            continue;
        if (known >= 0) {
            for (int between = known + 1; between < edge; ++between)
                edges[between] = edges[known] + (edges[edge] - edges[known]) * (between - known) / (edge - known);
        }
        known = edge;
    }
    return edges;
}

// Each column's width in points: that of a cell that starts in the column
// and spans one column, else the distance of the column's edges. A covered
// slot's width is never taken.
QVector<double> columnWidths(const VELRenderGrid *grid)
{
    QVector<double> widths(qMax(0, grid->cols), 0.0);
    QVector<double> edges; // worked out for the first column without a single cell
    for (int column = 0; column < widths.size(); ++column) {
        const VELRenderTableCell *single = nullptr;
        for (int row = 0; row < grid->rows && !single; ++row) {
            const VELRenderTableCell *cell = grid->cell(row, column);
            if (!covered(cell) && cell->colSpan() <= 1)
                single = cell;
        }
        if (!single && edges.isEmpty())
            edges = columnEdges(grid);
        const double pixels = single ? single->width() : edges[column + 1] - edges[column];
        widths[column] = qIsNaN(pixels) ? 0.0 : pointsF(pixels);
    }
    return widths;
}

// A grid row's height in points: that of a master cell of one row and one
// column, else the height the grid gives the row; -1 when neither is known.
double rowHeightPoints(const VELRenderGrid *grid, int row)
{
    for (const VELRenderTableCell *cell : grid->cells.value(row)) {
        if (!covered(cell) && cell->rowSpan() <= 1 && cell->colSpan() <= 1)
            return pointsF(cell->height());
    }
    return row < grid->rowHeights.size() ? pointsF(grid->rowHeights.at(row)) : -1.0;
}

// Objects QWord hands back hang below the automation object they were
// reached from (the selection, a table, a cell). Releasing one frees the
// topmost of that chain below stop, or below the application object, so no
// intermediate object stays behind.
void release(AutomationObject *object, const QObject *stop = nullptr)
{
    if (!object)
        return;
    // For a chain application, selection, table, range, release(range) deletes the selection and
    // with it the table and the range. With the table as stop only the range goes, and the table
    // can be used further.
    QObject *top = object;
    while (QObject *parent = top->parent()) {
        if (parent == stop)
            break;
        auto *parentObject = qobject_cast<AutomationObject *>(parent);
        // An automation object whose own parent is not one is taken for the application. The climb
        // ends below it, because deleting it would cut the connection to Word in mid-export.
        if (!parentObject || !qobject_cast<AutomationObject *>(parentObject->parent()))
            break;
        top = parent;
    }
    delete top;
}

// The page field of a placeholder piece: the page number, or the number of
// content pages, as the report's pages count them.
int pageFieldKind(int piece)
{
    return piece == 1 ? QWord::PageNumberField : QWord::ContentPageTotalField;
}

bool isPicture(const TextFragment *fragment)
{
    return fragment && (fragment->kind == TextFragment::RasterImage || fragment->kind == TextFragment::VectorImage);
}

// An image cell's line 0 when it holds its picture alone (the picture then
// fills the cell), else null.
const TextFragment *lonePicture(const QList<TextFragment *> &line)
{
    return line.size() == 1 && isPicture(line.first()) ? line.first() : nullptr;
}

// The heading level of a numbered cell: the parts of its number ("2.1.3 " is 3).
int headingLevel(const VELRenderTableCell *cell)
{
    return cell->numberText().split(QLatin1Char('.')).size();
}

// The format of the text written last into a cell, so that only changes are sent.
struct RunFormat
{
    explicit RunFormat(const WordTableFormat &format)
        : size(format.fontSize), bold(format.bold), italic(format.italic), color(format.color),
          family(format.fontFamily)
    {
    }

    int size;
    int script = 0;
    bool bold;
    bool italic;
    QColor color;
    QString family;
    int append = 0; // the next text goes after what the range holds
};

// Writes a text fragment at the end of what a cell's range holds, in its
// format; page placeholders become page fields. Ranges the word processor
// hands back are added to obtained, for the caller to release.
void writeRangeText(QWord *w, AutomationObject *&range, const TextFragment &fragment, RunFormat &running,
                    QList<QPointer<AutomationObject>> &obtained)
{
    for (const auto &piece : textPieces(fragment)) {
        if (piece.first != 0) {
            range = w->insertPageField(range, pageFieldKind(piece.first));
            obtained.append(range);
            running.append = 0;
        } else {
            range = w->setRangeText(range, piece.second, running.append);
            running.append = 1;
        }
    }
    const int size = points(fragment.pixelSize);
    if (size != 0 && size != running.size)
        w->setRangeFontSize(range, size);
    const int fragmentScript = script(&fragment);
    if (fragmentScript != running.script) {
        if (fragmentScript == 0) {
            w->setRangeSubscript(range, false);
            w->setRangeSuperscript(range, false);
        } else if (fragmentScript == TextFragment::Raised) {
            w->setRangeSuperscript(range, true);
        } else {
            w->setRangeSubscript(range, true);
        }
    }
    const QFont &font = fragment.font;
    if (font.bold() != running.bold)
        w->setRangeBold(range, font.bold());
    if (font.family() != running.family)
        w->setRangeFontName(range, font.family());
    if (fragment.pen.color() != running.color)
        w->setRangeFontColor(range, fragment.pen.color());
    if (font.italic() != running.italic)
        w->setRangeItalic(range, font.italic());
    running.size = size;
    running.script = fragmentScript;
    running.bold = font.bold();
    running.family = font.family();
    running.color = fragment.pen.color();
    running.italic = font.italic();
}

// A fragment without a size of its own (0) keeps the size at the insertion
// point, as runs written into ranges do.
void setFragmentFontSize(QWord *w, const TextFragment &fragment)
{
    if (const int size = points(fragment.pixelSize))
        w->setFontSize(size);
}

// Superscript, subscript or neither from the insertion point on, as the
// fragment stands.
void setFragmentScript(QWord *w, const TextFragment &fragment)
{
    if (fragment.valign == TextFragment::Raised) {
        w->setSuperscript(true);
    } else if (fragment.valign == TextFragment::Lowered) {
        w->setSubscript(true);
    } else {
        w->setSubscript(false);
        w->setSuperscript(false);
    }
}

// Types a fragment's text at the insertion point; page placeholders become
// page fields.
void typeFragmentText(QWord *w, const TextFragment &fragment)
{
    for (const auto &piece : textPieces(fragment)) {
        if (piece.first != 0)
            w->insertPageFieldAtInsertionPoint(pageFieldKind(piece.first));
        else
            w->typeText(piece.second);
    }
}

// Types a text fragment at the insertion point in its format.
void typeFragment(QWord *w, const TextFragment &fragment)
{
    setFragmentFontSize(w, fragment);
    setFragmentScript(w, fragment);
    w->setFontBold(fragment.font.bold());
    w->setFontName(fragment.font.family());
    w->setFontColor(fragment.pen.color());
    w->setFontItalic(fragment.font.italic());
    typeFragmentText(w, fragment);
}

// The width of one cell of a table, in points.
void setCellWidth(AutomationObject *table, int row, int column, double width)
{
    if (!table || width <= 0)
        return;
    const std::unique_ptr<AutomationObject> cell(table->querySubObject("Cell(int,int)", row, column));
    if (cell)
        cell->setProperty("Width", width);
}

// Puts the insertion point into the table, for the operations that address
// the selection's table.
void selectTable(QWord *word, AutomationObject *table)
{
    // One cell is enough to put the selection inside the table. Without a range the selection
    // stays where it was, and release() accepts the null.
    AutomationObject *range = word->cellRange(table, 1, 1);
    if (range)
        range->dynamicCall("Select()");
    release(range, table);
}

} // namespace

VELExportWORDPrivate::VELExportWORDPrivate(VELReport *report)
    : VELExportInterfacePrivate(report), word(new QWord)
{
}

VELExportWORDPrivate::~VELExportWORDPrivate() = default;

VELExportWORD::VELExportWORD(QObject *parent)
    : VELExportInterface(new VELExportWORDPrivate, parent)
{
}

VELExportWORD::VELExportWORD(VELReport *report, QObject *parent)
    : VELExportInterface(new VELExportWORDPrivate(report), parent)
{
}

VELExportWORD::~VELExportWORD() = default;

QString VELExportWORD::typeName() const
{
    return QStringLiteral("word");
}

// The parent is not used: the new exporter has none, so whoever calls this has to delete it.
VELExportInterface *VELExportWORD::create(QObject *parent) const
{
    Q_UNUSED(parent)
    return new VELExportWORD;
}

// Neither report nor children are carried over; the result is as blank as the one from create().
VELExportInterface *VELExportWORD::copy(bool withChildren, bool topLevel) const
{
    Q_UNUSED(withChildren)
    Q_UNUSED(topLevel)
    return new VELExportWORD;
}

void VELExportWORD::setValue(const QString &value, int index)
{
    Q_UNUSED(value)
    Q_UNUSED(index)
}

VELExportInterface *VELExportWORD::createDetached() const
{
    return new VELExportWORD;
}

QWord *VELExportWORD::word() const
{
    return d_func()->word.get();
}

QString VELExportWORD::pictureFile(const TextFragment &picture)
{
    return d_func()->pictures.fileFor(picture);
}

double VELExportWORD::indentPoints(double x) const
{
    Q_D(const VELExportWORD);
    const VELReport *report = d->report;
    return pointsF(x - d->pieceShift - (report ? report->contentMargins().left() : 0.0));
}

bool VELExportWORD::insertWordTable(int rows, int columns)
{
    QWord *w = word();
    const int first = qMin(rows, MaxAddedRows);
    w->insertTable(first, columns);
    if (rows == first)
        return true;
    // The further rows go below the last, as many at a time as the word
    // processor adds, into the table the insertion point stands in.
    AutomationObject *table = w->currentTable();
    int have = rowCount(table);
    const int wanted = have + rows - first;
    while (have < wanted) {
        release(w->selectCell(have, 1));
        w->insertRowsBelow(qMin(wanted - have, MaxAddedRows));
        const int now = rowCount(table);
        if (now <= have)
            break;
        have = now;
    }
    release(table);
    if (have == wanted)
        return true;
    tableLeftOut(QStringLiteral("the word processor took %1 of its %2 rows").arg(have - wanted + rows).arg(rows));
    return false;
}

void VELExportWORD::tableLeftOut(const QString &reason)
{
    Q_D(VELExportWORD);
    d->tableLeftOut = true;
    const VELRenderTable *table = d->writing;
    if (!table) {
        qCWarning(lcExport, "A table cannot be written into the Word document: %s", qUtf8Printable(reason));
        return;
    }
    const QString band = table->objectName();
    const int number = renderTablesNamed(d->report, band).indexOf(const_cast<VELRenderTable *>(table)) + 1;
    if (number > 0)
        qCWarning(lcExport, "Table %d of \"%s\" cannot be written into the Word document: %s", number,
                  qUtf8Printable(band), qUtf8Printable(reason));
    else
        qCWarning(lcExport, "A table of \"%s\" cannot be written into the Word document: %s", qUtf8Printable(band),
                  qUtf8Printable(reason));
}

// Document flow

bool VELExportWORD::exportFile(const QString &path)
{
    // A file already there stays until the whole new document is saved over it.
    if (!openDocument(path))
        return false;
    writeDocument();
    QWord *w = word();
    if (d_func()->tableLeftOut) {
        // No document without one of its tables.
        w->discard();
        return false;
    }
    w->setVisible(true);
    const bool saved = w->saveAs();
    if (!saved)
        qCWarning(lcExport, "The word file \"%s\" could not be saved", qUtf8Printable(path));
    return saved;
}

bool VELExportWORD::openDocument(const QString &path)
{
    QWord *w = word();
    if (!w->createNewWord(path)) {
        const QString title = tr("Error");
        const QString text = QStringLiteral("Failed to create word file!");
        if (QWord::canAskUser())
            QMessageBox::information(nullptr, title, text, QMessageBox::Ok, QMessageBox::NoButton);
        else
            qCWarning(lcExport).noquote() << title << text;
        return false;
    }
    setPageMargins();
    w->setHeaderFooterDistance(0, 0);
    w->setTinyParagraph();
    return true;
}

void VELExportWORD::setPageMargins()
{
    const QMarginsF margins = report() ? report()->contentMargins() : QMarginsF();
    word()->setPageMargins(float(pointsF(margins.top())), float(pointsF(margins.bottom())),
                           float(pointsF(margins.left())), float(pointsF(margins.right())));
}

void VELExportWORD::setSectionOrientation(int orientation)
{
    // The content margins are those of the portrait page in both
    // orientations, as on the report's pages.
    word()->setPageOrientation(orientation);
    setPageMargins();
}

void VELExportWORD::writeDocument()
{
    writeCover();
    writeContent();
    writeDirectory();
    numberContentPages();
    writeWatermark();
    writeHeader();
    writeFooter();
    word()->updateTableOfContents();
}

int VELExportWORD::writeInSections(const QList<VELRenderTable *> &tables)
{
    Q_D(VELExportWORD);
    QWord *w = word();
    int started = 0;
    bool written = false;
    for (VELRenderTable *table : tables) {
        if (!table)
            continue;
        const int wanted = table->orientation() != 0 ? 1 : 0;
        if (wanted != d->orientation) {
            if (written) {
                w->insertSectionBreak();
                ++started;
            }
            setSectionOrientation(wanted);
            d->orientation = wanted;
        } else if (table->newPage()) {
            w->insertNewPage();
        }
        writeRenderTable(table);
        written = true;
    }
    return started;
}

void VELExportWORD::writeRenderTables(const QList<VELRenderTable *> &tables)
{
    for (VELRenderTable *table : tables) {
        if (!table)
            continue;
        if (table->newPage())
            word()->insertNewPage();
        writeRenderTable(table);
    }
}

void VELExportWORD::writeRenderTable(VELRenderTable *table)
{
    Q_D(VELExportWORD);
    d->writing = table;
    if (table->isDynamic() != 0) {
        writeDynamicTable(table);
    } else {
        QWord *w = word();
        for (VELRenderGrid *grid : qAsConst(table->headGrids())) {
            writeGrid(grid);
            w->moveToEnd();
            w->setTinyParagraph();
            w->typeParagraph();
        }
    }
    d->writing = nullptr;
}

void VELExportWORD::writeCover()
{
    Q_D(VELExportWORD);
    // Landscape cover tables stand in landscape sections, as the content's do.
    d->contentSection += writeInSections(renderTablesNamed(d->report, BandKey::Cover));
    // The cover ends here, also without a cover table.
    word()->insertSectionBreak();
    ++d->contentSection;
    // The content begins portrait, also when the cover ends landscape.
    if (d->orientation != 0) {
        setSectionOrientation(0);
        d->orientation = 0;
    }
    word()->typeParagraph();
}

void VELExportWORD::writeContent()
{
    Q_D(VELExportWORD);
    // The page header and footer of the content carry on into every section
    // a change of orientation starts.
    writeInSections(renderTablesNamed(d->report, BandKey::Content));
    // The content's page total counts the pages up to here.
    QWord *w = word();
    w->moveToEnd();
    w->markContentEnd();
}

void VELExportWORD::writeDirectory()
{
    // As on the report's pages: a directory only for a report that asks for
    // one and has content.
    const VELReport *report = d_func()->report;
    const VELBandContent *content = report ? report->contentBand() : nullptr;
    if (!report || !report->hasdirectory() || !content || content->childItems().isEmpty())
        return;
    const QList<VELRenderTable *> tables = buildDirectoryTables();
    if (!tables.isEmpty())
        writeDirectoryTables(tables);
}

void VELExportWORD::writeDirectoryTables(const QList<VELRenderTable *> &tables)
{
    Q_D(VELExportWORD);
    QWord *w = word();
    w->goToSection(d->contentSection);
    bool written = false;
    for (VELRenderTable *table : tables) {
        // The entries table is the one the exporter made (its Qt child); the
        // word processor's table of contents stands in its place.
        if (table->parent() != this) {
            d->writing = table;
            for (VELRenderGrid *grid : qAsConst(table->headGrids())) {
                writeGrid(grid);
                // Out of the title's table onto the line below it.
                w->moveToLineEnd();
                w->moveDown();
                w->typeParagraph();
                written = true;
            }
            d->writing = nullptr;
            continue;
        }
        const VELRenderGrid *grid = table->headGrids().value(0);
        const TextFragment *run = firstFragment(grid ? grid->cell(0, 0) : nullptr);
        if (!run)
            continue;
        w->setTocStyles(1, 0.0, run->font.family(), points(run->pixelSize), run->font.bold());
        w->insertTableOfContents();
        w->moveDown();
        written = true;
    }
    if (!written)
        return;
    // The directory is a section of its own, also a title alone, and
    // portrait whatever the content begins with.
    w->insertSectionBreak();
    ++d->contentSection;
    w->goToSection(d->contentSection - 1);
    setSectionOrientation(0);
    w->goToSection(d->contentSection);
}

void VELExportWORD::numberContentPages()
{
    // The content counts its pages from 1, as the report's pages do, with
    // or without a page header or footer.
    Q_D(VELExportWORD);
    QWord *w = word();
    w->goToSection(d->contentSection);
    w->restartPageNumbering();
}

void VELExportWORD::writeWatermark()
{
    renderWatermarkImages({0});
    // The picture covers the page, the watermark at its place on it.
    const QImage image = watermarkPage(0);
    if (image.isNull())
        return;
    // A directory of its own: no file of the user's is touched.
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("watermark.png"));
    if (!directory.isValid() || !image.save(path, "PNG")) {
        qCWarning(lcExport, "The watermark picture could not be written to \"%s\"", qUtf8Printable(path));
        return;
    }
    QWord *w = word();
    w->insertHeaderPicture(path, points(image.height()), points(image.width()));
    w->seekMainDocument();
    QFile::remove(path);
}

void VELExportWORD::writeHeader()
{
    Q_D(VELExportWORD);
    const QList<VELRenderTable *> tables = renderTablesNamed(d->report, BandKey::HeaderPortrait);
    if (tables.isEmpty())
        return;
    QWord *w = word();
    w->goToSection(d->contentSection);
    w->seekHeader();
    w->prepareHeaderFooter();
    writeRenderTables(tables);
    w->insertTable(1, 1);
    w->setSelectionBorders(VELFrame::FrameTop);
    w->seekMainDocument();
}

void VELExportWORD::writeFooter()
{
    Q_D(VELExportWORD);
    const QList<VELRenderTable *> tables = renderTablesNamed(d->report, BandKey::FooterPortrait);
    if (tables.isEmpty())
        return;
    QWord *w = word();
    w->goToSection(d->contentSection);
    w->seekFooter();
    w->prepareHeaderFooter();
    w->insertTable(1, 1);
    w->setSelectionBorders(VELFrame::FrameTop);
    for (VELRenderTable *table : tables) {
        if (table->isDynamic() != 0)
            continue;
        d->writing = table;
        for (VELRenderGrid *grid : qAsConst(table->headGrids())) {
            writeGrid(grid);
            w->moveToEnd();
        }
        d->writing = nullptr;
    }
    w->seekMainDocument();
}

// Tables

void VELExportWORD::writeGrid(VELRenderGrid *grid)
{
    if (!grid || grid->rows <= 0 || grid->cols <= 0)
        return;
    if (grid->rows == 1 && grid->cols == 1) {
        const VELRenderTableCell *cell = grid->cell(0, 0);
        if (cell && cell->kind() != VELRenderTableCell::ImageCell && !cell->numberText().isEmpty()) {
            writeHeadingParagraph(cell);
            return;
        }
    }
    if (grid->cols > MaxTableColumns) {
        writeGridPieces(grid);
        return;
    }
    if (!insertWordTable(grid->rows, grid->cols))
        return;
    QWord *w = word();
    AutomationObject *table = w->currentTable();
    WordTableFormat format;
    prepareTableFormat(table, grid, format);
    writeGridCells(table, grid, 0, nullptr, format);
    applyMergesAndBorders(table, format);
    release(table);
}

void VELExportWORD::writeGridPieces(VELRenderGrid *grid)
{
    writeInColumnPieces(grid, [this, grid](int first, int count) {
        const std::unique_ptr<VELRenderGrid> piece = columnPiece(grid, first, count);
        writeGrid(piece.get());
    });
}

void VELExportWORD::writeInColumnPieces(const VELRenderGrid *grid, const std::function<void(int, int)> &write)
{
    Q_D(VELExportWORD);
    const QVector<double> edges = columnEdges(grid);
    QWord *w = word();
    for (int first = 0; first < grid->cols; first += MaxTableColumns) {
        // Each piece a table of its own, standing at the table's left edge.
        if (first > 0) {
            w->moveToEnd();
            w->setTinyParagraph();
            w->typeParagraph();
        }
        d->pieceShift = qIsNaN(edges.value(first)) ? 0.0 : edges.value(first) - edges.value(0);
        write(first, qMin(MaxTableColumns, grid->cols - first));
    }
    d->pieceShift = 0.0;
}

void VELExportWORD::writeHeadingParagraph(const VELRenderTableCell *cell)
{
    QWord *w = word();
    w->setHeadingStyle(headingLevel(cell), int(indentPoints(cell->x())));
    const int alignment = paragraphAlignment(cell->alignment());
    if (alignment >= 0)
        w->setSelectionParagraphAlignment(alignment);
    // The heading stays one paragraph: its lines are parted by line breaks.
    bool firstLine = true;
    for (const QList<TextFragment *> &line : cell->lines()) {
        if (!firstLine)
            w->insertLineBreak();
        firstLine = false;
        for (const TextFragment *fragment : line) {
            setFragmentFontSize(w, *fragment);
            w->setFontName(fragment->font.family());
            setFragmentScript(w, *fragment);
            w->setFontBold(fragment->font.bold());
            typeFragmentText(w, *fragment);
        }
    }
}

void VELExportWORD::writeDynamicTable(VELRenderTable *table)
{
    // The head grids decide the number of pieces; the body grids are counted only when there is no
    // head.
    const int pieces = !table->headGrids().isEmpty() ? table->headGrids().size() : table->bodyGrids().size();
    if (pieces == 0)
        return;
    // Sub-tables' rows interleaved into body grid 0 for the time of writing.
    std::unique_ptr<VELRenderGrid> flat(table->subTables().isEmpty() ? nullptr : table->flattenWithSubTables(0));
    QWord *w = word();
    for (int piece = 0; piece < pieces; ++piece) {
        if (piece == 0 && flat) {
            // Takes the first key in use, which need not be 0. The flattened grid replaces body
            // grid 0 only, so later pieces are written from their own grids.
            VELRenderGrid *head = table->headGrids().value(table->headGrids().keys().value(0, -1));
            writeWordTable(table->headGrids().isEmpty() ? nullptr : head, flat.get(), table->tailGrid());
        } else {
            writeGridPiece(table, piece);
        }
        w->moveToEnd();
        w->setTinyParagraph();
        w->typeParagraph();
    }
}

void VELExportWORD::writeGridPiece(VELRenderTable *table, int piece)
{
    const QList<VELRenderGrid *> heads = table->headGrids().values();
    const QList<VELRenderGrid *> bodies = table->bodyGrids().values();
    // The bottom rows are cut into the same pieces as the records.
    writeWordTable(heads.value(piece), bodies.value(piece), table->tailGrids().values().value(piece));
}

void VELExportWORD::writeWordTable(VELRenderGrid *head, VELRenderGrid *body, VELRenderGrid *tail)
{
    if (!head && !body)
        return;
    const int headRows = head ? head->rows : 0;
    const int headCols = head ? head->cols : 0;
    int rows = headRows;
    int cols = headCols;
    if (body) {
        rows = headRows + body->rows;
        cols = body->cols;
        if (headCols != 0 && cols != 0 && headCols != cols) {
            qCDebug(lcExport).nospace() << "headcolNum != contentColNum!!,headcolNum = " << headCols
                                        << "contentColNum = " << cols;
            tableLeftOut(QStringLiteral("its title rows have %1 columns, its records %2").arg(headCols).arg(cols));
            return;
        }
    }
    if (rows <= 0 || cols <= 0)
        return;
    if (cols > MaxTableColumns) {
        writeColumnPieces(head, body, tail);
        return;
    }

    QWord *w = word();
    if (!insertWordTable(rows, cols))
        return;
    // The table just inserted stays addressed by this object until its
    // heading rows and merges are done.
    AutomationObject *table = w->currentTable();
    WordTableFormat format;
    prepareTableFormat(table, body ? body : head, format);
    if (headRows > 0)
        writeGridCells(table, head, 0, body, format);
    if (headRows < rows)
        writeGridCells(table, body, headRows, head, format);
    w->moveToEnd();
    if (tail)
        writeTailRows(tail, rows);
    if (table) {
        selectTable(w, table);
        for (int r = 1; r <= headRows; ++r)
            w->setHeadingRow(r);
    }
    applyMergesAndBorders(table, format);
    release(table);
    w->moveToEnd();
}

void VELExportWORD::writeColumnPieces(VELRenderGrid *head, VELRenderGrid *body, VELRenderGrid *tail)
{
    writeInColumnPieces(body ? body : head, [this, head, body, tail](int first, int count) {
        const auto pieceOf = [first, count](const VELRenderGrid *grid) {
            return grid && first < grid->cols ? columnPiece(grid, first, qMin(count, grid->cols - first))
                                              : std::unique_ptr<VELRenderGrid>();
        };
        const std::unique_ptr<VELRenderGrid> headPiece = pieceOf(head);
        const std::unique_ptr<VELRenderGrid> bodyPiece = pieceOf(body);
        const std::unique_ptr<VELRenderGrid> tailPiece = pieceOf(tail);
        writeWordTable(headPiece.get(), bodyPiece.get(), tailPiece.get());
    });
}

double VELExportWORD::firstRowHeight(const VELRenderGrid *grid, int &row)
{
    row = 0;
    // Looks for a typical body row. With 3 or more rows the search skips row 0 and rows whose
    // first cell is covered or spans several rows: if cell 1, 0 spans 2 rows and cell 3, 0 is
    // plain, row becomes 3. A search that runs off the end falls back to row 0.
    if (grid->rows >= 3) {
        int r = 1;
        while (r < grid->rows) {
            const VELRenderTableCell *cell = grid->cell(r, 0);
            if (cell && cell->state() == -1)
                ++r;
            else if (cell && cell->rowSpan() > 1)
                r += cell->rowSpan();
            else
                break;
        }
        row = r < grid->rows ? r : 0;
    }
    const VELRenderTableCell *cell = grid->cell(row, 0);
    return cell ? pointsF(cell->height()) : 0.0;
}

double VELExportWORD::firstColumnWidth(const VELRenderGrid *grid)
{
    return columnWidths(grid).value(0);
}

void VELExportWORD::prepareTableFormat(AutomationObject *table, const VELRenderGrid *grid, WordTableFormat &format)
{
    QWord *w = word();
    int firstRow = 0;
    const double rowHeight = firstRowHeight(grid, firstRow);
    const QVector<double> widths = columnWidths(grid);
    d_func()->columnWidths = widths;
    const double colWidth = widths.value(0);
    const VELRenderTableCell *origin = grid->cell(0, 0);
    w->setTableSizes(table, origin ? indentPoints(origin->x()) : 0.0, rowHeight, colWidth);

    if (const VELRenderTableCell *cell = grid->cell(firstRow, 0)) {
        const int frame = cell->frame() & VELFrame::FrameAll;
        format.borderFlags = frame;
        if (frame & (VELFrame::FrameLeft | VELFrame::FrameRight))
            format.borderFlags |= 32;
        if (frame & (VELFrame::FrameTop | VELFrame::FrameBottom))
            format.borderFlags |= 16;
        format.topPadding = points(cell->paddingTop());
        format.bottomPadding = points(cell->paddingBottom());
        format.lineSpacing = points(cell->lineSpacing());
        if (const TextFragment *fragment = firstFragment(cell)) {
            format.fontSize = points(fragment->pixelSize);
            format.bold = fragment->font.bold();
            format.italic = fragment->font.italic();
            format.fontFamily = fragment->font.family();
        }
    }
    format.alignment = 128;
    format.verticalAlignment = 1;
    format.leftPadding = 0;
    format.rightPadding = 0;
    format.rowHeight = rowHeight;
    format.columnWidth = colWidth;
    format.color = Qt::black;
    w->applyTableFormat(table, format);

    for (int column = 2; column <= widths.size(); ++column) {
        const double width = widths.at(column - 1);
        if (width > 0 && width != colWidth)
            w->setColumnWidth(table, column, width);
    }
    format.merges.clear();
}

void VELExportWORD::writeGridCells(AutomationObject *table, VELRenderGrid *grid, int rowOffset,
                                   const VELRenderGrid *other, WordTableFormat &format)
{
    if (!grid)
        return;
    QWord *w = word();
    for (int i = 1; i <= grid->rows; ++i) {
        for (int j = 1; j <= grid->cols; ++j) {
            VELRenderTableCell *cell = grid->cell(i - 1, j - 1);
            if (covered(cell))
                continue;
            if ((cell->frame() & VELFrame::FrameAll) != (format.borderFlags & VELFrame::FrameAll)) {
                cell->setFrame(cell->frame() | borderFromAbove(grid, rowOffset, other, i, j)
                               | borderFromBelow(grid, rowOffset, other, i, j)
                               | borderFromLeft(grid, rowOffset, other, i, j)
                               | borderFromRight(grid, rowOffset, other, i, j));
            }
            writeCellRange(table, cell, rowOffset + i, j, format);
        }
        keepOwnWidths(table, grid, i - 1, rowOffset + i);
        // A cell spanning rows does not give the height of its first row.
        const double rowHeight = rowHeightPoints(grid, i - 1);
        if (rowHeight >= 0 && rowHeight != format.rowHeight)
            w->setRowHeight(table, rowOffset + i, rowHeight);
    }
}

void VELExportWORD::keepOwnWidths(AutomationObject *table, const VELRenderGrid *grid, int row, int wordRow)
{
    // A row of single cells, such as a sub-table's row among its parent's,
    // whose widths are not the table's columns' keeps its own.
    const QVector<double> &columns = d_func()->columnWidths;
    bool differs = false;
    for (int column = 0; column < grid->cols; ++column) {
        const VELRenderTableCell *cell = grid->cell(row, column);
        if (covered(cell) || cell->colSpan() > 1 || cell->rowSpan() > 1 || column >= columns.size())
            return;
        differs = differs || qAbs(pointsF(cell->width()) - columns.at(column)) > 0.5;
    }
    if (!differs)
        return;
    for (int column = 0; column < grid->cols; ++column)
        setCellWidth(table, wordRow, column + 1, pointsF(grid->cell(row, column)->width()));
}

int VELExportWORD::borderFromAbove(const VELRenderGrid *grid, int rowOffset, const VELRenderGrid *other, int row,
                                   int column)
{
    if (!grid)
        return 0;
    const VELRenderTableCell *above = nullptr;
    // The first row of the lower grid meets the last row of the upper one. There rowOffset is the
    // upper grid's row count: below a head of 2 rows it is other->cell(1, column - 1). A first row
    // with offset 0 has nothing above it.
    if (row == 1) {
        if (rowOffset > 0 && other)
            above = other->cell(rowOffset - 1, column - 1);
    } else {
        above = grid->cell(row - 2, column - 1);
    }
    return above && (above->frame() & VELFrame::FrameBottom) ? int(VELFrame::FrameTop) : 0;
}

int VELExportWORD::borderFromBelow(const VELRenderGrid *grid, int rowOffset, const VELRenderGrid *other, int row,
                                   int column)
{
    if (!grid)
        return 0;
    const VELRenderTableCell *below = nullptr;
    // Only the grid at offset 0 can have the other one below it, and then its last row meets that
    // grid's row 0. Elsewhere row, counted from 1, is already the index of the next row counted
    // from 0.
    if (row == grid->rows) {
        if (rowOffset == 0 && other && other->rows > 0)
            below = other->cell(0, column - 1);
    } else {
        below = grid->cell(row, column - 1);
    }
    return below && (below->frame() & VELFrame::FrameTop) ? int(VELFrame::FrameBottom) : 0;
}

int VELExportWORD::borderFromLeft(const VELRenderGrid *grid, int rowOffset, const VELRenderGrid *other, int row,
                                  int column)
{
    Q_UNUSED(rowOffset)
    Q_UNUSED(other)
    if (!grid || column <= 1)
        return 0;
    // Side neighbours lie in the same grid, so offset and other grid do not matter. Column 2 looks
    // at index 0.
    const VELRenderTableCell *left = grid->cell(row - 1, column - 2);
    return left && (left->frame() & VELFrame::FrameRight) ? int(VELFrame::FrameLeft) : 0;
}

int VELExportWORD::borderFromRight(const VELRenderGrid *grid, int rowOffset, const VELRenderGrid *other, int row,
                                   int column)
{
    Q_UNUSED(rowOffset)
    Q_UNUSED(other)
    if (!grid || column >= grid->cols)
        return 0;
    // The column counted from 1 is the index of the right neighbour counted from 0; the last
    // column has none.
    const VELRenderTableCell *right = grid->cell(row - 1, column);
    return right && (right->frame() & VELFrame::FrameLeft) ? int(VELFrame::FrameRight) : 0;
}

void VELExportWORD::writeCellRange(AutomationObject *table, const VELRenderTableCell *cell, int row, int column,
                                   WordTableFormat &format)
{
    QWord *w = word();
    const int frame = cell->frame() & VELFrame::FrameAll;
    if (cell->rowSpan() > 1 || cell->colSpan() > 1)
        format.merges.append(WordMergeRange(row, column, cell->rowSpan(), cell->colSpan(), frame | 48,
                                            cell->alignment()));
    // Every range obtained here is released at the end; a field insertion
    // hands back a new one.
    QList<QPointer<AutomationObject>> obtained;
    AutomationObject *range = w->cellRange(table, row, column);
    obtained.append(range);
    // A numbered heading in a cell is a heading there too, so that the
    // table of contents lists it as the report's directory does.
    if (!cell->numberText().isEmpty())
        w->setRangeHeadingStyle(range, headingLevel(cell));
    if (frame != (format.borderFlags & VELFrame::FrameAll))
        w->setBorders(range, frame | 48);
    alignRange(w, range, cell->alignment(), format.verticalAlignment);

    RunFormat running(format);
    if (cell->kind() == VELRenderTableCell::ImageCell) {
        // An image cell's line 0 holds the texts laid out in front of its
        // picture and the picture: all of them, in their order.
        const QList<TextFragment *> line = cell->lines().value(0);
        if (const TextFragment *picture = lonePicture(line)) {
            w->insertRangePicture(range, pictureFile(*picture), points(picture->drawSize.height()),
                                  points(picture->drawSize.width()));
        } else {
            for (const TextFragment *fragment : line) {
                if (isPicture(fragment))
                    w->appendRangePicture(range, pictureFile(*fragment), points(fragment->drawSize.height()),
                                          points(fragment->drawSize.width()));
                else if (fragment)
                    writeRangeText(w, range, *fragment, running, obtained);
            }
        }
    } else {
        // Each line after the first starts a paragraph of the cell, as the
        // lines stand in the report.
        bool firstLine = true;
        for (const QList<TextFragment *> &line : cell->lines()) {
            if (!firstLine) {
                range = w->setRangeText(range, QStringLiteral("\r"), running.append);
                running.append = 1;
            }
            firstLine = false;
            for (const TextFragment *fragment : line)
                writeRangeText(w, range, *fragment, running, obtained);
        }
    }
    for (const QPointer<AutomationObject> &object : qAsConst(obtained))
        if (object)
            release(object, table);
}

void VELExportWORD::writeTailRows(VELRenderGrid *tail, int rowsAbove)
{
    if (!tail || tail->rows <= 0 || tail->cols <= 0)
        return;
    QWord *w = word();
    if (!insertWordTable(tail->rows, tail->cols))
        return;
    // The tail rows join the table above. Their cells take the tail's own
    // column widths and its spans are merged, as those of the body are.
    AutomationObject *table = w->currentTable();
    const QVector<double> widths = columnWidths(tail);
    const double indent = indentPoints(columnEdges(tail).value(0));
    for (int i = 1; i <= tail->rows; ++i) {
        w->setRowHeightAndIndent(rowsAbove + i, qMax(0.0, rowHeightPoints(tail, i - 1)), indent);
        for (int j = 1; j <= tail->cols; ++j)
            setCellWidth(table, rowsAbove + i, j, widths.at(j - 1));
    }
    // The merges of the tail's spans; tail cells are centred vertically
    // unless they ask otherwise.
    WordTableFormat format;
    format.verticalAlignment = 1;
    for (int i = 1; i <= tail->rows; ++i) {
        for (int j = 1; j <= tail->cols; ++j) {
            VELRenderTableCell *cell = tail->cell(i - 1, j - 1);
            if (covered(cell))
                continue;
            const VELRenderTableCell *above = i > 1 ? tail->cell(i - 2, j - 1) : nullptr;
            if (above && (above->frame() & VELFrame::FrameBottom))
                cell->setFrame(cell->frame() | VELFrame::FrameTop);
            const VELRenderTableCell *left = j > 1 ? tail->cell(i - 1, j - 2) : nullptr;
            if (left && (left->frame() & VELFrame::FrameRight))
                cell->setFrame(cell->frame() | VELFrame::FrameLeft);
            writeCellSelection(cell, rowsAbove + i, j);
            const int rowSpan = qBound(1, cell->rowSpan(), tail->rows - i + 1);
            const int colSpan = qBound(1, cell->colSpan(), tail->cols - j + 1);
            if (rowSpan > 1 || colSpan > 1)
                format.merges.append(WordMergeRange(rowsAbove + i, j, rowSpan, colSpan,
                                                    (cell->frame() & VELFrame::FrameAll) | 48, cell->alignment()));
        }
    }
    applyMergesAndBorders(table, format);
    release(table);
}

void VELExportWORD::writeCellSelection(const VELRenderTableCell *cell, int row, int column)
{
    QWord *w = word();
    AutomationObject *range = w->selectCell(row, column);
    if (!cell->numberText().isEmpty())
        w->setHeadingStyle(headingLevel(cell), 0);
    w->setSelectionBorders(cell->frame());
    w->setCellPadding(points(cell->paddingTop()), points(cell->paddingBottom()), 0, 0);
    w->setLineSpacingAtLeast(float(points(cell->lineSpacing())));
    const int vertical = cellVerticalAlignment(cell->alignment());
    w->setCellVerticalAlignment(row, column, vertical >= 0 ? vertical : 1);
    const int alignment = paragraphAlignment(cell->alignment());
    w->setParagraphAlignment(range, alignment >= 0 ? alignment : CentreAlignment);

    if (cell->kind() == VELRenderTableCell::ImageCell) {
        const QList<TextFragment *> line = cell->lines().value(0);
        if (const TextFragment *picture = lonePicture(line)) {
            w->insertCellPicture(row, column, pictureFile(*picture), points(picture->drawSize.height()),
                                 points(picture->drawSize.width()));
        } else {
            for (const TextFragment *fragment : line) {
                if (isPicture(fragment))
                    w->insertPictureAtInsertionPoint(pictureFile(*fragment), points(fragment->drawSize.height()),
                                                     points(fragment->drawSize.width()));
                else if (fragment)
                    typeFragment(w, *fragment);
            }
        }
    } else {
        const TextLineMap &lines = cell->lines();
        int lineIndex = 0;
        for (const QList<TextFragment *> &line : lines) {
            for (const TextFragment *fragment : line)
                typeFragment(w, *fragment);
            if (++lineIndex < lines.size())
                w->typeParagraph();
        }
    }
    release(range);
}

void VELExportWORD::applyMergesAndBorders(AutomationObject *table, WordTableFormat &format)
{
    if (!table) {
        format.merges.clear();
        return;
    }
    QWord *w = word();
    selectTable(w, table);
    // Word row -> (first column of a merge, columns it took away): merging
    // lowers the numbers of the cells right of it in every row it covers.
    QMap<int, QList<QPair<int, int>>> mergedAway;
    const auto shift = [&mergedAway](int row, int column) {
        int removed = 0;
        for (const QPair<int, int> &merge : mergedAway.value(row))
            if (merge.first < column)
                removed += merge.second;
        return removed;
    };
    for (const WordMergeRange &merge : qAsConst(format.merges)) {
        const int r1 = merge.row;
        const int r2 = merge.row + merge.rowSpan - 1;
        const int c = merge.column;
        const int last = c + merge.colSpan - 1;
        const int c1 = c - shift(r1, c);
        const int c2 = last - shift(r2, c);
        w->mergeCells(r1, c1, r2, c2);
        if (merge.colSpan > 1)
            for (int r = r1; r <= r2; ++r)
                mergedAway[r].append(qMakePair(c, merge.colSpan - 1));

        AutomationObject *range = w->cellRange(table, r1, c1);
        if (range) {
            if (AutomationObject *bottom = range->querySubObject("Borders(WdBorderType)",
                                                                 QStringLiteral("wdBorderBottom")))
                bottom->setProperty("LineStyle", QStringLiteral("wdLineStyleSingle"));
            w->setBorders(range, merge.borderFlags);
            alignRange(w, range, merge.alignment, format.verticalAlignment);
        }
        release(range, table);
    }
    format.merges.clear();
}

} // namespace VEL_Report
