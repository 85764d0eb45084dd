#ifndef WORDDRIVER_H
#define WORDDRIVER_H

// Drives the word-processor server through the bridge with the member texts
// and values the Word automation layer sends, in the same pattern: each step
// obtains its root object afresh and releases it before it returns.

#include "automationobject.h"

#include <QtCore/QDir>
#include <QtCore/QScopedPointer>
#include <QtCore/QStringList>
#include <QtGui/QColor>

using VEL_Report::AutomationObject;

class WordDriver
{
public:
    using Object = QScopedPointer<AutomationObject>;

    WordDriver() : app(new AutomationObject) {}
    ~WordDriver() { delete app; }

    bool start()
    {
        if (!app->setControl(QStringLiteral("Word.Application")))
            return false;
        app->setProperty("Visible", false);
        app->setProperty("DisplayAlerts", false);
        AutomationObject *documents = app->querySubObject("Documents");
        if (!documents)
            return false;
        documents->dynamicCall("Add (void)");
        activeDocument = app->querySubObject("ActiveDocument");
        return activeDocument != nullptr;
    }

    AutomationObject *selection() { return app->querySubObject("Selection"); }

    void setPageMargins(float top, float bottom, float left, float right)
    {
        Object setup(activeDocument->querySubObject("PageSetup"));
        setup->setProperty("TopMargin", top);
        setup->setProperty("BottomMargin", bottom);
        setup->setProperty("LeftMargin", left);
        setup->setProperty("RightMargin", right);
    }
    void setHeaderFooterDistance(float header, float footer)
    {
        Object setup(activeDocument->querySubObject("PageSetup"));
        setup->setProperty("HeaderDistance", header);
        setup->setProperty("FooterDistance", footer);
    }
    void setPageOrientation(int orientation)
    {
        Object sel(selection());
        AutomationObject *setup = sel->querySubObject("PageSetUp");
        if (setup)
            setup->setProperty("Orientation", orientation == 0 ? QStringLiteral("wdOrientPortrait")
                                                   : orientation == 1 ? QStringLiteral("wdOrientLandscape") : QString());
    }
    void setTinyParagraph()
    {
        Object sel(selection());
        AutomationObject *format = sel->querySubObject("ParagraphFormat");
        format->setProperty("DisableLineHeightGrid", -1);
        format->setProperty("LineUnitBefore", 0);
        format->setProperty("LineUnitAfter", 0);
        format->setProperty("LineSpacingRule", 3);
        format->setProperty("LineSpacing", 1);
        sel->querySubObject("Font")->setProperty("Size", 1);
    }
    void typeText(const QString &text) { Object(selection())->dynamicCall("TypeText(const QString&)", text); }
    void typeParagraph() { Object(selection())->dynamicCall("TypeParagraph(void)"); }
    void insertNewPage() { Object(selection())->dynamicCall("InsertNewPage()"); }
    void insertSectionBreak() { Object(selection())->dynamicCall("InsertBreak(WdBreakType)", QStringLiteral("wdSectionBreakNextPage")); }
    void goToSection(int section)
    {
        QList<QVariant> arguments { 0, 1, section, QString() };
        Object(selection())->dynamicCall("GoTo(Object,Object,Object,Object)", arguments);
    }
    void moveToEnd()
    {
        QList<QVariant> arguments { 6, 0 };
        Object(selection())->dynamicCall("EndOf(QVariant&, QVariant&)", arguments);
    }
    void moveToLineEnd()
    {
        QList<QVariant> arguments { 5, 0 };
        Object(selection())->dynamicCall("EndOf(QVariant&, QVariant&)", arguments);
    }
    void moveDown() { Object(selection())->dynamicCall("MoveDown()"); }
    void setFont(int size, const QString &family, bool bold)
    {
        Object sel(selection());
        AutomationObject *font = sel->querySubObject("Font");
        font->setProperty("Size", size);
        font->setProperty("Name", family);
        font->setProperty("Bold", bold);
    }
    void setFontColor(const QColor &color)
    {
        Object sel(selection());
        sel->querySubObject("Font")->setProperty("Color", color.red() + color.green() * 256 + color.blue() * 65536);
    }
    void setParagraphAlignment(AutomationObject *range, int code)
    {
        static const char *names[] = { "wdAlignParagraphCenter", "wdAlignParagraphJustify",
                                       "wdAlignParagraphRight", "wdAlignParagraphLeft" };
        if (code < 0 || code > 3)
            return;
        range->querySubObject("ParagraphFormat")->setProperty("Alignment", QString::fromLatin1(names[code]));
    }
    AutomationObject *setRangeText(AutomationObject *range, const QString &text, int append)
    {
        const int end = range->property("End").toInt();
        if (append)
            range->setProperty("Start", end - 1);
        range->setProperty("Text", text);
        return range;
    }
    void setRangeFont(AutomationObject *range, int size, bool bold, const QColor &color)
    {
        AutomationObject *font = range->querySubObject("Font");
        font->setProperty("Size", size);
        font->setProperty("Bold", bold);
        font->setProperty("Color", color.red() + color.green() * 256 + color.blue() * 65536);
    }
    void insertRangePicture(AutomationObject *range, const QString &path, int height, int width)
    {
        range->querySubObject("InlineShapes")->dynamicCall("AddPicture(const QString&)", path);
        AutomationObject *shape = range->querySubObject("InlineShapes(int)", 1);
        if (!shape)
            return;
        shape->setProperty("Height", height);
        shape->setProperty("Width", width);
        delete shape;
    }
    void clearParagraphBorders()
    {
        Object sel(selection());
        AutomationObject *format = sel->querySubObject("ParagraphFormat");
        for (const char *border : { "wdBorderTop", "wdBorderLeft", "wdBorderRight", "wdBorderBottom" })
            format->querySubObject("Borders(WdBorderType)", QString::fromLatin1(border))
                ->setProperty("LineStyle", QStringLiteral("wdLineStyleNone"));
    }
    void setSelectionBorders(int flags)
    {
        Object sel(selection());
        const QList<QPair<int, const char *>> sides { { 4, "wdBorderTop" }, { 1, "wdBorderLeft" },
                                                      { 8, "wdBorderBottom" }, { 2, "wdBorderRight" } };
        for (const auto &side : sides)
            sel->querySubObject("Borders(WdBorderType)", QString::fromLatin1(side.second))
                ->setProperty("LineStyle", (flags & side.first) ? QStringLiteral("DefaultBorderLineStyle")
                                                               : QStringLiteral("wdLineStyleNone"));
    }
    void seek(const char *view)
    {
        Object window(app->querySubObject("ActiveWindow"));
        window->querySubObject("ActivePane")->querySubObject("View")->setProperty("SeekView", QString::fromLatin1(view));
    }
    void seekHeader() { seek("wdSeekCurrentPageHeader"); }
    void seekFooter() { seek("wdSeekCurrentPageFooter"); }
    void seekMainDocument() { seek("wdSeekMainDocument"); }
    void prepareHeaderFooter()
    {
        clearParagraphBorders();
        Object sel(selection());
        AutomationObject *headerFooter = sel->querySubObject("HeaderFooter");
        if (!headerFooter)
            return;
        headerFooter->setProperty("LinkToPrevious", 0);
        AutomationObject *numbers = headerFooter->querySubObject("PageNumbers");
        if (!numbers)
            return;
        numbers->setProperty("NumberStyle", QStringLiteral("wdPageNumberStyleArabic"));
        numbers->setProperty("RestartNumberingAtSection", -1);
        numbers->setProperty("StartingNumber", 1);
    }
    void insertHeaderPicture(const QString &path, int height, int width)
    {
        seekHeader();
        clearParagraphBorders();
        Object sel(selection());
        AutomationObject *headerFooter = sel->querySubObject("HeaderFooter");
        if (!headerFooter)
            return;
        headerFooter->querySubObject("Shapes")->dynamicCall("AddPicture(QString,Object,Object)", path, false, -1);
        AutomationObject *shape = headerFooter->querySubObject("Shapes(1)");
        if (!shape)
            return;
        shape->setProperty("LockAspectRatio", -1);
        shape->querySubObject("WrapFormat")->setProperty("Side", 3);
        shape->setProperty("RelativeHorizontalPosition", 0);
        shape->setProperty("RelativeVerticalPosition", 0);
        shape->setProperty("Height", height);
        shape->setProperty("Width", width);
        shape->setProperty("Left", -999995);
        shape->setProperty("Top", -999995);
    }
    // The selection's range after the field, one character longer; the caller deletes it.
    AutomationObject *insertPageField(AutomationObject *range, int kind)
    {
        const int end = range->property("End").toInt();
        range->setProperty("Start", end - 1);
        range->setProperty("End", end - 1);
        range->dynamicCall("Select()");
        AutomationObject *sel = selection();
        AutomationObject *point = sel->querySubObject("Range");
        AutomationObject *fields = sel->querySubObject("Fields");
        if (kind == 1)
            fields->dynamicCall("Add(Range,WdFieldType, Object)", point->asVariant(), QStringLiteral("wdFieldPage"), QStringLiteral("Page"));
        else
            fields->dynamicCall("Add(Range,WdFieldType, Object)", point->asVariant(), QStringLiteral("wdFieldNumPages"), QStringLiteral("Pages"));
        AutomationObject *after = sel->querySubObject("Range");
        after->setProperty("End", after->property("End").toInt() + 1);
        return after;
    }
    void setHeadingStyle(int level, int leftIndent)
    {
        Object sel(selection());
        if (level == 0) {
            sel->setProperty("Style", -67);
            return;
        }
        sel->setProperty("Style", -1 - level);
        AutomationObject *format = sel->querySubObject("ParagraphFormat");
        format->setProperty("LeftIndent", leftIndent);
        format->setProperty("KeepWithNext", false);
        format->setProperty("KeepTogether", false);
    }
    void setBuiltinStyle(int number, double indent, const QString &family, int size, bool bold)
    {
        Object style(activeDocument->querySubObject("Styles(int)", number));
        if (!style)
            return;
        AutomationObject *format = style->querySubObject("ParagraphFormat");
        format->setProperty("LeftIndent", indent);
        format->setProperty("RightIndent", indent);
        if (number == -21)
            format->setProperty("CharacterUnitLeftIndent", 1);
        if (number == -22)
            format->setProperty("CharacterUnitLeftIndent", 2);
        format->setProperty("DisableLineHeightGrid", -1);
        format->setProperty("LineSpacingRule", 3);
        format->setProperty("LineSpacing", 1);
        AutomationObject *font = style->querySubObject("Font");
        font->setProperty("Name", family);
        font->setProperty("Size", size);
        font->setProperty("Bold", bold);
    }
    void setTocStyles(int first, double indent, const QString &family, int size, bool bold)
    {
        for (int number : { -19 - first, -20 - first, -21 - first })
            setBuiltinStyle(number, indent, family, size, bold);
    }
    void insertTableOfContents()
    {
        Object tocs(activeDocument->querySubObject("TablesOfContents"));
        Object sel(selection());
        AutomationObject *range = sel->querySubObject("Range");
        tocs->dynamicCall("Add(Range, Object, Object, Object, Object, Object, Object, Object, Object, Object, Object, Object) ",
                          range->asVariant());
    }
    void updateTableOfContents()
    {
        Object toc(activeDocument->querySubObject("TablesOfContents(int)", 1));
        if (toc)
            toc->dynamicCall("Update(void)");
    }
    void insertTable(int rows, int columns)
    {
        Object sel(selection());
        AutomationObject *range = sel->querySubObject("Range");
        AutomationObject *document = app->querySubObject("ActiveDocument");
        AutomationObject *tables = document->querySubObject("Tables");
        QList<QVariant> arguments { range->asVariant(), rows, columns };
        tables->querySubObject("Add(QAxObject*, int, int, QVariant&, QVariant&)", arguments);
        AutomationObject *table = sel->querySubObject("Tables(int)", 1);
        if (!table)
            return;
        AutomationObject *borders = table->querySubObject("Borders");
        borders->setProperty("InsideLineStyle", 1);
        borders->setProperty("OutsideLineStyle", 1);
        delete document;
    }
    AutomationObject *currentTable() { return selection()->querySubObject("Tables(int)", 1); }
    void setTableSizes(AutomationObject *table, double indent, double height, double width)
    {
        if (!table)
            return;
        if (Object rows { table->querySubObject("Rows") }) {
            rows->setProperty("LeftIndent", indent);
            rows->setProperty("Height", height);
        }
        if (Object columns { table->querySubObject("Columns") })
            columns->setProperty("Width", width);
    }
    void setColumnWidth(AutomationObject *table, int column, double width)
    {
        Object col(table->querySubObject("Columns(int)", column));
        if (col)
            col->setProperty("Width", width);
    }
    void setRowHeight(AutomationObject *table, int row, double height)
    {
        Object r(table->querySubObject("Rows(int)", row));
        if (r)
            r->setProperty("Height", qMax(height, 1.0));
    }
    void setHeadingRow(int row)
    {
        Object sel(selection());
        AutomationObject *table = sel->querySubObject("Tables(int)", 1);
        if (!table)
            return;
        AutomationObject *r = table->querySubObject("Rows(int)", row);
        if (r)
            r->setProperty("HeadingFormat", -1);
    }
    void mergeCells(int row1, int column1, int row2, int column2)
    {
        Object sel(selection());
        AutomationObject *table = sel->querySubObject("Tables(1)");
        if (!table)
            return;
        AutomationObject *first = table->querySubObject("Cell(int, int)", row1, column1);
        AutomationObject *second = table->querySubObject("Cell(int, int)", row2, column2);
        if (first && second)
            first->querySubObject("Merge(QAxObject *)", second->asVariant());
    }
    void setBorders(AutomationObject *target, int flags)
    {
        const QList<QPair<int, const char *>> sides { { 1, "wdBorderLeft" }, { 2, "wdBorderRight" },
                                                      { 4, "wdBorderTop" }, { 8, "wdBorderBottom" } };
        for (const auto &side : sides) {
            if (AutomationObject *border = target->querySubObject("Borders(WdBorderType)", QString::fromLatin1(side.second)))
                border->setProperty("LineStyle", (flags & side.first) ? QStringLiteral("wdLineStyleSingle")
                                                                     : QStringLiteral("wdLineStyleNone"));
        }
        if (!(flags & 16))
            target->querySubObject("Borders(WdBorderType)", QStringLiteral("wdBorderHorizontal"))
                ->setProperty("LineStyle", QStringLiteral("wdLineStyleNone"));
        if (!(flags & 32))
            target->querySubObject("Borders(WdBorderType)", QStringLiteral("wdBorderVertical"))
                ->setProperty("LineStyle", QStringLiteral("wdLineStyleNone"));
    }
    void setVerticalAlignment(AutomationObject *target, int code)
    {
        static const char *names[] = { "wdCellAlignVerticalTop", "wdCellAlignVerticalCenter", "wdCellAlignVerticalBottom" };
        if (code >= 0 && code <= 2)
            target->setProperty("VerticalAlignment", QString::fromLatin1(names[code]));
    }
    // The table format of the exporter: no paddings, centred, the given line spacing and font.
    void applyTableFormat(AutomationObject *table, int borderFlags, int lineSpacing, int fontSize, bool bold,
                          const QString &family)
    {
        if (!table)
            return;
        for (const char *padding : { "TopPadding", "BottomPadding", "LeftPadding", "RightPadding" })
            table->setProperty(padding, 0);
        table->dynamicCall("Select(void)");
        Object sel(selection());
        AutomationObject *range = sel->querySubObject("Range");
        AutomationObject *format = range->querySubObject("ParagraphFormat");
        format->setProperty("Alignment", QStringLiteral("wdAlignParagraphCenter"));
        format->setProperty("DisableLineHeightGrid", -1);
        format->setProperty("LineUnitBefore", 0);
        format->setProperty("LineUnitAfter", 0);
        format->setProperty("LineSpacingRule", 3);
        if (lineSpacing != 0)
            format->setProperty("LineSpacing", lineSpacing);
        if (AutomationObject *cells = sel->querySubObject("Cells")) {
            setBorders(cells, borderFlags);
            setVerticalAlignment(cells, 1);
        }
        if (AutomationObject *font = sel->querySubObject("Font")) {
            if (fontSize > 0)
                font->setProperty("Size", fontSize);
            font->setProperty("Bold", bold);
            font->setProperty("Italic", false);
            font->setProperty("Name", family);
        }
    }
    AutomationObject *cellRange(AutomationObject *table, int row, int column)
    {
        if (!table)
            return nullptr;
        AutomationObject *cell = table->querySubObject("Cell(int,int)", row, column);
        return cell ? cell->querySubObject("Range") : nullptr;
    }
    // Writes the texts of one cell the way the exporter does, with page fields for the placeholders.
    void writeCellTexts(AutomationObject *table, int row, int column, const QStringList &fragments)
    {
        AutomationObject *range = cellRange(table, row, column);
        int append = 0;
        for (const QString &fragment : fragments) {
            if (!range)
                return;
            if (fragment == QLatin1String("$D{PAGENO}")) {
                range = insertPageField(range, 1);
                append = 0;
            } else if (fragment == QLatin1String("$D{PAGETOTAL}")) {
                range = insertPageField(range, 2);
                append = 0;
            } else {
                range = setRangeText(range, fragment, append);
                append = 1;
            }
        }
        delete range;
    }
    void saveAs(const QString &fileName)
    {
        activeDocument->dynamicCall("SaveAs(const QString&)", QDir::toNativeSeparators(fileName));
    }

    AutomationObject *app;
    AutomationObject *activeDocument = nullptr;
};

#endif // WORDDRIVER_H
