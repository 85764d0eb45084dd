#include "../wordserver/reportbuilder.h"
#include "../wordserver/worddriver.h"
#include "automation/automationdispatch.h"
#include "logcapture.h"
#include "packagecheck.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>

using VEL_Report::AutomationMember;

Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

// One step of a path: a member text and the values queried with it.
QVariantList step(const char *member, const QVariantList &values = {})
{
    QVariantList result { QString::fromLatin1(member) };
    result += values;
    return result;
}

} // namespace

class tst_AutomationBridge : public QObject
{
    Q_OBJECT

private:
    CheckedTemporaryDir directory;
    QString picture;

    // A started document: "Intro", then a 3 x 3 table with the insertion point in its first cell.
    void startFixture(WordDriver &word)
    {
        QVERIFY(word.start());
        word.typeText(QStringLiteral("Intro"));
        word.typeParagraph();
        word.insertTable(3, 3);
    }

    QVariant resolve(WordDriver &word, const QVariant &value, QList<AutomationObject *> &keep)
    {
        if (value.userType() != QMetaType::QString)
            return value;
        const QString text = value.toString();
        if (text == QLatin1String("@range")) {
            AutomationObject *range = word.selection()->querySubObject("Range");
            keep << range;
            return range->asVariant();
        }
        if (text == QLatin1String("@cell") || text == QLatin1String("@row")) {
            AutomationObject *table = word.currentTable();
            AutomationObject *target = text == QLatin1String("@cell") ? table->querySubObject("Cell(int,int)", 2, 2)
                                                                     : table->querySubObject("Rows(int)", 2);
            keep << target;
            return target->asVariant();
        }
        if (text == QLatin1String("@picture"))
            return picture;
        if (text == QLatin1String("@backslashpicture"))
            return QString(picture).replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (text == QLatin1String("@file"))
            return directory.filePath(QStringLiteral("inventory.doc"));
        return value;
    }

private slots:
    void cleanup() { VERIFY_NEW_PACKAGES(directory); }

    void initTestCase()
    {
        QVERIFY(directory.isValid());
        picture = ReportPictures::write(directory.path()).logo;
    }

    void attachByProgId_data()
    {
        QTest::addColumn<QString>("progId");
        QTest::addColumn<bool>("attached");
        QTest::newRow("as the exporter names it") << QStringLiteral("Word.Application") << true;
        QTest::newRow("lower-case w") << QStringLiteral("word.Application") << true;
        QTest::newRow("upper case") << QStringLiteral("WORD.APPLICATION") << true;
        QTest::newRow("another word processor") << QStringLiteral("kwps.Application") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void attachByProgId()
    {
        QFETCH(QString, progId);
        QFETCH(bool, attached);
        const TestSupport::CategoryLog log({ "velreport.platform" });
        AutomationObject app;
        QVERIFY(app.isNull());
        QCOMPARE(app.setControl(progId), attached);
        QCOMPARE(app.isNull(), !attached);
        QCOMPARE(log.texts(QtWarningMsg).size(), attached ? 0 : 1);
        if (!attached) {
            QVERIFY(log.texts(QtWarningMsg).first().contains(QLatin1String("no automation server")));
            QVERIFY(!app.querySubObject("Documents"));
            QVERIFY(!app.dynamicCall("Quit()").isValid());
            QVERIFY(!app.setProperty("Visible", true));
        } else {
            QCOMPARE(app.property("Visible"), QVariant(false));
        }
    }

    void memberTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QList<QByteArray>>("types");
        QTest::addColumn<QVariantList>("literals");
        QTest::addColumn<bool>("valid");
        using Types = QList<QByteArray>;
        QTest::newRow("plain") << QByteArray("Selection") << QByteArray("selection") << Types() << QVariantList() << true;
        QTest::newRow("blank before void") << QByteArray("Add (void)") << QByteArray("add") << Types() << QVariantList() << true;
        QTest::newRow("empty list") << QByteArray("MoveDown()") << QByteArray("movedown") << Types() << QVariantList() << true;
        QTest::newRow("blank before parenthesis") << QByteArray("Cell(int,int )") << QByteArray("cell")
                                                  << Types { "int", "int" } << QVariantList() << true;
        QTest::newRow("blank after comma") << QByteArray("Cell(int, int)") << QByteArray("cell")
                                           << Types { "int", "int" } << QVariantList() << true;
        QTest::newRow("pointer type") << QByteArray("Merge(QAxObject *)") << QByteArray("merge")
                                      << Types { "QAxObject *" } << QVariantList() << true;
        QTest::newRow("reference type") << QByteArray("SaveAs(const QString&)") << QByteArray("saveas")
                                        << Types { "const QString&" } << QVariantList() << true;
        QTest::newRow("argument in the text") << QByteArray("Tables(1)") << QByteArray("tables") << Types()
                                              << QVariantList { 1 } << true;
        QTest::newRow("built item text") << QByteArray("Item(4)") << QByteArray("item") << Types()
                                         << QVariantList { 4 } << true;
        QTest::newRow("twelve parameters, trailing blank")
            << QByteArray("Add(Range, Object, Object, Object, Object, Object, Object, Object, Object, Object, Object, Object) ")
            << QByteArray("add") << (Types { "Range" } + QVector<QByteArray>(11, "Object").toList()) << QVariantList() << true;
        QTest::newRow("unclosed") << QByteArray("Tables(") << QByteArray() << Types() << QVariantList() << false;
        QTest::newRow("empty parameter") << QByteArray("Cell(int,)") << QByteArray("cell") << Types { "int" }
                                         << QVariantList() << false;
        QTest::newRow("empty text") << QByteArray("") << QByteArray() << Types() << QVariantList() << false;
    }
    void memberTexts()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        const AutomationMember member = AutomationMember::parse(text);
        QCOMPARE(member.valid, valid);
        if (!valid)
            return;
        QFETCH(QByteArray, name);
        QFETCH(QList<QByteArray>, types);
        QFETCH(QVariantList, literals);
        QCOMPARE(member.name, name);
        QCOMPARE(member.parameterTypes, types);
        QCOMPARE(member.literalArguments, literals);
    }

    // Every object path, member, property and enumerator the Word layer sends.
    void inventory_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QVariantList>("path");
        QTest::addColumn<QChar>("action");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("answered");
        auto row = [](const char *tag, const char *root, const char *prepare, std::initializer_list<QVariantList> steps,
                      char action, const char *member, const QVariantList &values, bool answered = true) {
            QVariantList path;
            for (const QVariantList &one : steps)
                path << QVariant(one);
            QTest::newRow(tag) << QString::fromLatin1(root) << QString::fromLatin1(prepare) << path << QChar(action)
                               << QString::fromUtf8(member) << values << answered;
        };
        const QString none;
        // Application.
        row("app Visible", "app", "", {}, 's', "Visible", { false });
        row("app DisplayAlerts", "app", "", {}, 's', "DisplayAlerts", { false });
        row("app Documents", "app", "", {}, 'q', "Documents", {});
        row("app ActiveDocument", "app", "", {}, 'q', "ActiveDocument", {});
        row("app Selection", "app", "", {}, 'q', "Selection", {});
        row("app ActiveWindow", "app", "", {}, 'q', "ActiveWindow", {});
        row("app Options", "app", "", {}, 'q', "Options", {});
        row("Documents Add (void)", "app", "", { step("Documents") }, 'c', "Add (void)", {});
        row("Documents Add(QString) blank", "app", "", { step("Documents") }, 'c', "Add(QString)", { none });
        row("Documents Add(QString) template", "app", "", { step("Documents") }, 'c', "Add(QString)",
            { QStringLiteral("C:/templates/report.dot") }, false);
        // Document.
        for (const char *margin : { "TopMargin", "BottomMargin", "LeftMargin", "RightMargin", "HeaderDistance", "FooterDistance" })
            row(qPrintable(QStringLiteral("PageSetup %1").arg(QLatin1String(margin))), "document", "",
                { step("PageSetup") }, 's', margin, { 56.64f });
        row("document Save() unnamed", "document", "", {}, 'c', "Save()", {}, false);
        row("document SaveAs", "document", "", {}, 'c', "SaveAs(const QString&)", { QStringLiteral("@file") });
        for (int style : { -67, -2, -3, -20, -21, -22, -23 })
            row(qPrintable(QStringLiteral("Styles(int) %1").arg(style)), "document", "", {}, 'q', "Styles(int)", { style });
        row("Styles(int) unknown", "document", "", {}, 'q', "Styles(int)", { -500 }, false);
        row("style LeftIndent", "document", "", { step("Styles(int)", { -20 }), step("ParagraphFormat") }, 's', "LeftIndent", { 0.0 });
        row("style RightIndent", "document", "", { step("Styles(int)", { -20 }), step("ParagraphFormat") }, 's', "RightIndent", { 0.0 });
        row("style CharacterUnitLeftIndent", "document", "", { step("Styles(int)", { -21 }), step("ParagraphFormat") }, 's', "CharacterUnitLeftIndent", { 1 });
        row("style DisableLineHeightGrid", "document", "", { step("Styles(int)", { -22 }), step("ParagraphFormat") }, 's', "DisableLineHeightGrid", { -1 });
        row("style LineSpacingRule", "document", "", { step("Styles(int)", { -22 }), step("ParagraphFormat") }, 's', "LineSpacingRule", { 3 });
        row("style LineSpacing", "document", "", { step("Styles(int)", { -22 }), step("ParagraphFormat") }, 's', "LineSpacing", { 1 });
        row("style Font Name", "document", "", { step("Styles(int)", { -20 }), step("Font") }, 's', "Name", { QStringLiteral("SimSun") });
        row("style Font Size", "document", "", { step("Styles(int)", { -20 }), step("Font") }, 's', "Size", { 12 });
        row("style Font Bold", "document", "", { step("Styles(int)", { -20 }), step("Font") }, 's', "Bold", { true });
        row("TablesOfContents", "document", "", {}, 'q', "TablesOfContents", {});
        row("TablesOfContents Add", "document", "main", { step("TablesOfContents") }, 'c',
            "Add(Range, Object, Object, Object, Object, Object, Object, Object, Object, Object, Object, Object) ", { QStringLiteral("@range") });
        row("TablesOfContents(int) none yet", "document", "", {}, 'q', "TablesOfContents(int)", { 1 }, false);
        row("TablesOfContents(int) Update", "document", "toc", { step("TablesOfContents(int)", { 1 }) }, 'c', "Update(void)", {});
        row("document Tables", "document", "", {}, 'q', "Tables", {});
        row("Tables Count", "document", "", { step("Tables") }, 'g', "Count", {});
        row("Tables Item(int)", "document", "", { step("Tables") }, 'q', "Item(int)", { 1 });
        row("Tables Item(int) missing", "document", "", { step("Tables") }, 'q', "Item(int)", { 7 }, false);
        row("Tables Add", "document", "", { step("Tables") }, 'L', "Add(QAxObject*, int, int, QVariant&, QVariant&)",
            { QStringLiteral("@range"), 2, 3 });
        row("Tables Add without range", "document", "", { step("Tables") }, 'L', "Add(QAxObject*, int, int, QVariant&, QVariant&)",
            { 2, 3 }, false);
        row("document Range", "document", "", {}, 'q', "Range", {});
        row("document Range Row", "document", "table", { step("Range") }, 'g', "Row", {});
        row("document Range Column", "document", "table", { step("Range") }, 'g', "Column", {});
        row("document Range Rows Count", "document", "table", { step("Range"), step("Rows") }, 'g', "Count", {});
        row("document Range Columns Count", "document", "table", { step("Range"), step("Columns") }, 'g', "Count", {});
        row("document Selection", "document", "", {}, 'q', "Selection", {});
        // Selection: typing, moving, breaks.
        row("TypeText", "selection", "", {}, 'c', "TypeText(const QString&)", { QStringLiteral("x") });
        row("TypeParagraph", "selection", "", {}, 'c', "TypeParagraph(void)", {});
        row("TypeBackspace", "selection", "", {}, 'c', "TypeBackspace(void)", {});
        row("InsertNewPage", "selection", "main", {}, 'c', "InsertNewPage()", {});
        row("InsertBreak section", "selection", "main", {}, 'c', "InsertBreak(WdBreakType)", { QStringLiteral("wdSectionBreakNextPage") });
        row("InsertBreak in a table", "selection", "", {}, 'c', "InsertBreak(WdBreakType)", { QStringLiteral("wdSectionBreakNextPage") }, false);
        row("InsertBreak unknown", "selection", "main", {}, 'c', "InsertBreak(WdBreakType)", { QStringLiteral("wdColumnBreakish") }, false);
        row("GoTo section", "selection", "", {}, 'l', "GoTo(Object,Object,Object,Object)", { 0, 1, 3, none });
        row("EndOf story", "selection", "", {}, 'l', "EndOf(QVariant&, QVariant&)", { 6, 0 });
        row("EndOf line", "selection", "", {}, 'l', "EndOf(QVariant&, QVariant&)", { 5, 0 });
        row("MoveDown", "selection", "", {}, 'c', "MoveDown()", {});
        row("MoveRight", "selection", "", {}, 'c', "MoveRight()", {});
        row("GetText", "selection", "", {}, 'g', "GetText(void)", {});
        row("SetRange", "selection", "", {}, 'c', "SetRange(int, int)", { 0, 3 });
        row("selection Range", "selection", "", {}, 'q', "Range", {});
        row("selection Style -67", "selection", "", {}, 's', "Style", { -67 });
        row("selection Style heading 3", "selection", "", {}, 's', "Style", { -4 });
        row("selection Style unknown", "selection", "", {}, 's', "Style", { -300 }, false);
        row("PageSetUp landscape", "selection", "", { step("PageSetUp") }, 's', "Orientation", { QStringLiteral("wdOrientLandscape") });
        row("PageSetUp portrait", "selection", "", { step("PageSetUp") }, 's', "Orientation", { QStringLiteral("wdOrientPortrait") });
        row("PageSetUp empty orientation", "selection", "", { step("PageSetUp") }, 's', "Orientation", { none }, false);
        // Selection: font and paragraph format.
        row("Font Size", "selection", "", { step("Font") }, 's', "Size", { 9 });
        row("Font Name", "selection", "", { step("Font") }, 's', "Name", { QStringLiteral("DejaVu Sans") });
        row("Font Bold", "selection", "", { step("Font") }, 's', "Bold", { true });
        row("Font Color", "selection", "", { step("Font") }, 's', "Color", { 255 * 65536 });
        row("Font Italic", "selection", "", { step("Font") }, 's', "Italic", { true });
        row("Font Superscript", "selection", "", { step("Font") }, 's', "Superscript", { true });
        row("Font Subscript", "selection", "", { step("Font") }, 's', "Subscript", { false });
        row("Font Size zero", "selection", "", { step("Font") }, 's', "Size", { 0 }, false);
        for (const char *property : { "DisableLineHeightGrid", "LineUnitBefore", "LineUnitAfter" })
            row(qPrintable(QStringLiteral("ParagraphFormat %1").arg(QLatin1String(property))), "selection", "",
                { step("ParagraphFormat") }, 's', property, { QString::fromLatin1(property).startsWith(QLatin1String("Disable")) ? -1 : 0 });
        row("LineSpacingRule int", "selection", "", { step("ParagraphFormat") }, 's', "LineSpacingRule", { 3 });
        row("LineSpacingRule name", "selection", "", { step("ParagraphFormat") }, 's', "LineSpacingRule", { QStringLiteral("wdLineSpaceAtLeast") });
        row("LineSpacingRule unknown", "selection", "", { step("ParagraphFormat") }, 's', "LineSpacingRule", { 9 }, false);
        row("LineSpacing int", "selection", "", { step("ParagraphFormat") }, 's', "LineSpacing", { 1 });
        row("LineSpacing float", "selection", "", { step("ParagraphFormat") }, 's', "LineSpacing", { 12.0f });
        row("LeftIndent", "selection", "", { step("ParagraphFormat") }, 's', "LeftIndent", { 10 });
        row("KeepWithNext", "selection", "", { step("ParagraphFormat") }, 's', "KeepWithNext", { false });
        row("KeepTogether", "selection", "", { step("ParagraphFormat") }, 's', "KeepTogether", { false });
        for (const char *side : { "wdBorderTop", "wdBorderLeft", "wdBorderRight", "wdBorderBottom" }) {
            row(qPrintable(QStringLiteral("ParagraphFormat Borders %1").arg(QLatin1String(side))), "selection", "",
                { step("ParagraphFormat"), step("Borders(WdBorderType)", { QString::fromLatin1(side) }) }, 's', "LineStyle",
                { QStringLiteral("wdLineStyleNone") });
            row(qPrintable(QStringLiteral("selection Borders %1").arg(QLatin1String(side))), "selection", "",
                { step("Borders(WdBorderType)", { QString::fromLatin1(side) }) }, 's', "LineStyle",
                { QStringLiteral("DefaultBorderLineStyle") });
        }
        row("Borders unknown side", "selection", "", {}, 'q', "Borders(WdBorderType)", { QStringLiteral("wdBorderMiddle") }, false);
        row("LineStyle empty", "selection", "", { step("Borders(WdBorderType)", { QStringLiteral("wdBorderTop") }) }, 's',
            "LineStyle", { none }, false);
        // Selection: tables and cells.
        row("selection Tables(int)", "selection", "", {}, 'q', "Tables(int)", { 1 });
        row("selection Tables(1)", "selection", "", {}, 'q', "Tables(1)", {});
        row("selection Tables outside a table", "selection", "main", {}, 'q', "Tables(1)", {}, false);
        row("selection Cells", "selection", "", {}, 'q', "Cells", {});
        for (const char *padding : { "TopPadding", "BottomPadding", "LeftPadding", "RightPadding" })
            row(qPrintable(QStringLiteral("Cells(1) %1").arg(QLatin1String(padding))), "selection", "", { step("Cells(1)") },
                's', padding, { 2 });
        row("InsertRowsBelow", "selection", "", {}, 'c', "InsertRowsBelow(Object)", { 2 });
        row("selection InlineShapes", "selection", "", {}, 'q', "InlineShapes", {});
        row("selection Fields Add page", "selection", "", { step("Fields") }, 'c', "Add(Range,WdFieldType, Object)",
            { QStringLiteral("@range"), QStringLiteral("wdFieldPage"), QStringLiteral("Page") });
        row("selection Fields Add pages", "selection", "", { step("Fields") }, 'c', "Add(Range,WdFieldType, Object)",
            { QStringLiteral("@range"), QStringLiteral("wdFieldNumPages"), QStringLiteral("Pages") });
        row("selection Fields Add unknown type", "selection", "", { step("Fields") }, 'c', "Add(Range,WdFieldType, Object)",
            { QStringLiteral("@range"), QStringLiteral("wdFieldDate"), none }, false);
        row("selection Fields Add page reference", "selection", "", { step("Fields") }, 'c', "Add(Range,WdFieldType, Object)",
            { QStringLiteral("@range"), QStringLiteral("wdFieldPageRef"), QStringLiteral("ContentEnd") });
        row("selection Fields Add page reference without bookmark", "selection", "", { step("Fields") }, 'c',
            "Add(Range,WdFieldType, Object)", { QStringLiteral("@range"), QStringLiteral("wdFieldPageRef"), none }, false);
        row("document Bookmarks", "document", "", {}, 'q', "Bookmarks", {});
        row("Bookmarks Add", "document", "", { step("Bookmarks") }, 'c', "Add(const QString&, QVariant&)",
            { QStringLiteral("ContentEnd"), QStringLiteral("@range") });
        row("Bookmarks Add name with a blank", "document", "", { step("Bookmarks") }, 'c', "Add(const QString&, QVariant&)",
            { QStringLiteral("Content End"), QStringLiteral("@range") }, false);
        row("Bookmarks Add name of a digit first", "document", "", { step("Bookmarks") }, 'c',
            "Add(const QString&, QVariant&)", { QStringLiteral("1st"), QStringLiteral("@range") }, false);
        row("Bookmarks Add in a header", "document", "header", { step("Bookmarks") }, 'c', "Add(const QString&, QVariant&)",
            { QStringLiteral("ContentEnd"), QStringLiteral("@range") }, false);
        row("selection Alignment", "selection", "", { step("ParagraphFormat") }, 's', "Alignment",
            { QStringLiteral("wdAlignParagraphLeft") });
        row("Cell Width in points", "table", "", { step("Cell(int,int)", { 1, 1 }) }, 's', "Width", { 90.5 });
        // Headers and footers.
        row("HeaderFooter in main text", "selection", "", {}, 'q', "HeaderFooter", {}, false);
        row("HeaderFooter LinkToPrevious int", "selection", "header", { step("HeaderFooter") }, 's', "LinkToPrevious", { 0 });
        row("HeaderFooter LinkToPrevious bool", "selection", "footer", { step("HeaderFooter") }, 's', "LinkToPrevious", { false });
        row("PageNumbers NumberStyle", "selection", "footer", { step("HeaderFooter"), step("PageNumbers") }, 's', "NumberStyle",
            { QStringLiteral("wdPageNumberStyleArabic") });
        row("PageNumbers RestartNumberingAtSection", "selection", "footer", { step("HeaderFooter"), step("PageNumbers") }, 's',
            "RestartNumberingAtSection", { -1 });
        row("PageNumbers StartingNumber", "selection", "footer", { step("HeaderFooter"), step("PageNumbers") }, 's', "StartingNumber", { 1 });
        row("PageNumbers Add", "selection", "footer", { step("HeaderFooter"), step("PageNumbers") }, 'c',
            "Add(WdPageNumberAlignment, Object)", { QStringLiteral("wdAlignPageNumberCenter"), false });
        row("PageNumbers Alignment", "selection", "footer", { step("HeaderFooter"), step("PageNumbers") }, 's', "Alignment",
            { QStringLiteral("wdAlignPageNumberCenter") });
        row("Shapes AddPicture", "selection", "header", { step("HeaderFooter"), step("Shapes") }, 'c',
            "AddPicture(QString,Object,Object)", { QStringLiteral("@picture"), false, -1 });
        row("Shapes AddPicture backslash path", "selection", "header", { step("HeaderFooter"), step("Shapes") }, 'c',
            "AddPicture(QString,Object,Object)", { QStringLiteral("@backslashpicture"), false, -1 });
        row("Shapes AddPicture missing file", "selection", "header", { step("HeaderFooter"), step("Shapes") }, 'c',
            "AddPicture(QString,Object,Object)", { QStringLiteral("/no/such/picture.png"), false, -1 }, false);
        row("Shapes(1) none yet", "selection", "header", { step("HeaderFooter") }, 'q', "Shapes(1)", {}, false);
        row("Shape LockAspectRatio", "selection", "shape", { step("HeaderFooter"), step("Shapes(1)") }, 's', "LockAspectRatio", { -1 });
        row("Shape WrapFormat Side", "selection", "shape", { step("HeaderFooter"), step("Shapes(1)"), step("WrapFormat") }, 's', "Side", { 3 });
        for (const char *property : { "RelativeHorizontalPosition", "RelativeVerticalPosition" })
            row(qPrintable(QStringLiteral("Shape %1").arg(QLatin1String(property))), "selection", "shape",
                { step("HeaderFooter"), step("Shapes(1)") }, 's', property, { 0 });
        row("Shape Height", "selection", "shape", { step("HeaderFooter"), step("Shapes(1)") }, 's', "Height", { 100 });
        row("Shape Width", "selection", "shape", { step("HeaderFooter"), step("Shapes(1)") }, 's', "Width", { 100 });
        row("Shape Left", "selection", "shape", { step("HeaderFooter"), step("Shapes(1)") }, 's', "Left", { -999995 });
        row("Shape Top", "selection", "shape", { step("HeaderFooter"), step("Shapes(1)") }, 's', "Top", { -999995 });
        // Windows and views.
        for (const char *view : { "wdNormalView", "wdOutlineView", "wdPrintView", "wdPrintPreview", "wdMasterView",
                                  "wdWebView", "wdReadingView", "wdConflictView" })
            row(qPrintable(QStringLiteral("View Type %1").arg(QLatin1String(view))), "window", "", { step("View") }, 's', "Type",
                { QString::fromLatin1(view) });
        row("View Type empty", "window", "", { step("View") }, 's', "Type", { none }, false);
        for (const char *seek : { "wdSeekCurrentPageHeader", "wdSeekCurrentPageFooter", "wdSeekMainDocument" })
            row(qPrintable(QStringLiteral("SeekView %1").arg(QLatin1String(seek))), "window", "",
                { step("ActivePane"), step("View") }, 's', "SeekView", { QString::fromLatin1(seek) });
        for (const char *option : { "CheckGrammarAsYouType", "CheckGrammarWithSpelling", "ContextualSpeller", "CheckSpellingAsYouType" })
            row(qPrintable(QStringLiteral("Options %1").arg(QLatin1String(option))), "options", "", {}, 's', option, { false });
        // Tables, rows, columns and cells.
        row("Rows LeftIndent", "table", "", { step("Rows") }, 's', "LeftIndent", { 4.5 });
        row("Rows Height", "table", "", { step("Rows") }, 's', "Height", { 18.0 });
        row("Rows Count", "table", "", { step("Rows") }, 'c', "Count", {});
        row("Rows Item(2)", "table", "", { step("Rows") }, 'q', "Item(2)", {});
        row("Rows Item(9) missing", "table", "", { step("Rows") }, 'q', "Item(9)", {}, false);
        row("Rows Add(Variant)", "table", "", { step("Rows") }, 'q', "Add(Variant)", { QStringLiteral("@row") });
        row("Columns Width", "table", "", { step("Columns") }, 's', "Width", { 120.0 });
        row("Columns(int) Width", "table", "", { step("Columns(int)", { 2 }) }, 's', "Width", { 80.0 });
        row("Columns(int) width", "table", "", { step("Columns(int)", { 2 }) }, 's', "width", { 80 });
        row("Columns(int) Hight", "table", "", { step("Columns(int)", { 2 }) }, 's', "Hight", { 20 }, false);
        row("Columns(int) Delete", "table", "", { step("Columns(int)", { 3 }) }, 'c', "Delete()", {});
        row("Rows(int) Height", "table", "", { step("Rows(int)", { 1 }) }, 's', "Height", { 12.5 });
        row("Rows(int) LeftIndent", "table", "", { step("Rows(int)", { 1 }) }, 's', "LeftIndent", { 0.5 });
        row("Rows(int) HeadingFormat", "table", "", { step("Rows(int)", { 1 }) }, 's', "HeadingFormat", { -1 });
        row("Rows(int) Range", "table", "", { step("Rows(int)", { 1 }) }, 'q', "Range", {});
        row("Rows(int) Alignment(int)", "table", "", { step("Rows(int)", { 1 }) }, 'g', "Alignment(int)", { 1 });
        row("Row(int) Select", "table", "", { step("Row(int)", { 1 }) }, 'c', "Select(void)", {});
        row("Borders InsideLineStyle", "table", "", { step("Borders") }, 's', "InsideLineStyle", { 1 });
        row("Borders OutsideLineStyle", "table", "", { step("Borders") }, 's', "OutsideLineStyle", { 1 });
        for (const char *padding : { "TopPadding", "BottomPadding", "LeftPadding", "RightPadding" })
            row(qPrintable(QStringLiteral("table %1").arg(QLatin1String(padding))), "table", "", {}, 's', padding, { 0 });
        row("table Select", "table", "", {}, 'c', "Select(void)", {});
        row("table Style grid", "table", "", {}, 's', "Style", { QStringLiteral("网格型") });
        row("table Style unknown", "table", "", {}, 's', "Style", { QStringLiteral("Fancy") }, false);
        for (int behavior : { 0, 1, 2 })
            row(qPrintable(QStringLiteral("AutoFitBehavior %1").arg(behavior)), "table", "", {}, 'c', "AutoFitBehavior(WdAutoFitBehavior)", { behavior });
        row("AutoFitBehavior 3", "table", "", {}, 'c', "AutoFitBehavior(WdAutoFitBehavior)", { 3 }, false);
        for (const char *cell : { "Cell(int,int)", "Cell(int, int)", "Cell(int,int )" })
            row(qPrintable(QStringLiteral("table %1").arg(QLatin1String(cell))), "table", "", {}, 'q', cell, { 2, 3 });
        row("table Cell outside", "table", "", {}, 'q', "Cell(int,int)", { 4, 1 }, false);
        row("Cell Select", "table", "", { step("Cell(int,int)", { 1, 1 }) }, 'c', "Select(void)", {});
        row("Cell Merge", "table", "", { step("Cell(int, int)", { 1, 1 }) }, 'n', "Merge(QAxObject *)", { QStringLiteral("@cell") });
        row("Cell Merge no cell", "table", "", { step("Cell(int, int)", { 1, 1 }) }, 'n', "Merge(QAxObject *)", { 5 }, false);
        for (const char *alignment : { "wdCellAlignVerticalTop", "wdCellAlignVerticalCenter", "wdCellAlignVerticalBottom" })
            row(qPrintable(QStringLiteral("Cell VerticalAlignment %1").arg(QLatin1String(alignment))), "table", "",
                { step("Cell(int, int)", { 1, 1 }) }, 's', "VerticalAlignment", { QString::fromLatin1(alignment) });
        row("Cell Width", "table", "", { step("Cell(int, int)", { 1, 1 }) }, 's', "Width", { 90 });
        row("Cell Height", "table", "", { step("Cell(int, int)", { 1, 1 }) }, 's', "Height", { 30 });
        // Ranges of cells.
        row("range End", "cellrange", "", {}, 'g', "End", {});
        row("range Start", "cellrange", "", {}, 's', "Start", { 5 });
        row("range Text", "cellrange", "", {}, 's', "Text", { QStringLiteral("cell") });
        row("range SetText", "cellrange", "", {}, 'c', "SetText(QString)", { QStringLiteral("cell") });
        row("range SetBold", "cellrange", "", {}, 'c', "SetBold(int)", { true });
        row("range Select", "cellrange", "", {}, 'c', "Select()", {});
        for (const char *property : { "Size", "Superscript", "Subscript", "Bold", "Name", "Color", "Italic" })
            row(qPrintable(QStringLiteral("range Font %1").arg(QLatin1String(property))), "cellrange", "", { step("Font") }, 's',
                property, { qstrcmp(property, "Name") == 0 ? QVariant(QStringLiteral("SimSun"))
                                                         : qstrcmp(property, "Size") == 0 ? QVariant(9)
                                                         : qstrcmp(property, "Color") == 0 ? QVariant(16777215) : QVariant(true) });
        for (const char *alignment : { "wdAlignParagraphCenter", "wdAlignParagraphJustify", "wdAlignParagraphRight", "wdAlignParagraphLeft" })
            row(qPrintable(QStringLiteral("range Alignment %1").arg(QLatin1String(alignment))), "cellrange", "",
                { step("ParagraphFormat") }, 's', "Alignment", { QString::fromLatin1(alignment) });
        row("range Alignment unknown", "cellrange", "", { step("ParagraphFormat") }, 's', "Alignment",
            { QStringLiteral("wdAlignParagraphMiddle") }, false);
        row("range Alignment empty", "cellrange", "", { step("ParagraphFormat") }, 's', "Alignment", { none }, false);
        for (const char *side : { "wdBorderLeft", "wdBorderRight", "wdBorderTop", "wdBorderBottom", "wdBorderHorizontal", "wdBorderVertical" })
            row(qPrintable(QStringLiteral("range Borders %1").arg(QLatin1String(side))), "cellrange", "",
                { step("Borders(WdBorderType)", { QString::fromLatin1(side) }) }, 's', "LineStyle", { QStringLiteral("wdLineStyleSingle") });
        row("range InlineShapes AddPicture", "cellrange", "", { step("InlineShapes") }, 'c', "AddPicture(const QString&)",
            { QStringLiteral("@picture") });
        row("range InlineShapes(int) none", "cellrange", "", {}, 'q', "InlineShapes(int)", { 1 }, false);
        row("range InlineShapes(int) Height", "cellrange", "picture", { step("InlineShapes(int)", { 1 }) }, 's', "Height", { 20 });
        row("range InlineShapes(int) Width", "cellrange", "picture", { step("InlineShapes(int)", { 1 }) }, 's', "Width", { 40 });
        row("range Select range", "cellrange", "", {}, 'c', "Select()", {});
        // Members no part of the word processor knows.
        row("unknown member", "selection", "", {}, 'c', "Explode()", {}, false);
        row("unknown object", "app", "", {}, 'q', "Printers", {}, false);
        row("unknown property", "table", "", {}, 's', "Transparency", { 1 }, false);
        row("wrong argument type", "table", "", {}, 'q', "Cell(int,int)", { QStringLiteral("two"), 1 }, false);
    }

    void inventory()
    {
        QFETCH(QString, root);
        QFETCH(QString, prepare);
        QFETCH(QVariantList, path);
        QFETCH(QChar, action);
        QFETCH(QString, member);
        QFETCH(QVariantList, values);
        QFETCH(bool, answered);

        WordDriver word;
        startFixture(word);
        if (prepare == QLatin1String("main") || prepare == QLatin1String("toc")) {
            word.goToSection(1);
            if (prepare == QLatin1String("toc"))
                word.insertTableOfContents();
        } else if (prepare == QLatin1String("header") || prepare == QLatin1String("shape")) {
            word.seekHeader();
            if (prepare == QLatin1String("shape"))
                word.insertHeaderPicture(picture, 50, 50);
        } else if (prepare == QLatin1String("footer")) {
            word.seekFooter();
        } else if (prepare == QLatin1String("table")) {
            word.goToSection(1);
            word.insertTable(2, 2);
        }
        QList<AutomationObject *> keep;
        AutomationObject *current = nullptr;
        if (root == QLatin1String("app"))
            current = word.app;
        else if (root == QLatin1String("document"))
            current = word.activeDocument;
        else if (root == QLatin1String("selection"))
            current = word.selection();
        else if (root == QLatin1String("window"))
            current = word.app->querySubObject("ActiveWindow");
        else if (root == QLatin1String("options"))
            current = word.app->querySubObject("Options");
        else if (root == QLatin1String("table"))
            current = word.currentTable();
        else if (root == QLatin1String("cellrange")) {
            QScopedPointer<AutomationObject> table(word.currentTable());
            current = word.cellRange(table.data(), 1, 2);
            current->setParent(word.app);
            if (prepare == QLatin1String("picture"))
                word.insertRangePicture(current, picture, 10, 10);
        }
        QVERIFY(current);
        for (const QVariant &stepValue : path) {
            QVariantList stepList = stepValue.toList();
            QVERIFY(!stepList.isEmpty());
            const QByteArray text = stepList.takeFirst().toString().toUtf8();
            QVariant a[8];
            for (int i = 0; i < stepList.size(); ++i)
                a[i] = stepList.at(i);
            current = current->querySubObject(text.constData(), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
            QVERIFY2(current, text.constData());
        }
        QVariantList arguments;
        for (const QVariant &value : values)
            arguments << resolve(word, value, keep);
        QVariant a[8];
        for (int i = 0; i < arguments.size(); ++i)
            a[i] = arguments.at(i);

        const TestSupport::CategoryLog log({ "velreport.platform" });
        const QByteArray text = member.toUtf8();
        bool gaveSomething = true;
        switch (action.toLatin1()) {
        case 's':
            gaveSomething = current->setProperty(text.constData(), arguments.value(0));
            break;
        case 'g':
            gaveSomething = current->dynamicCall(text.constData(), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]).isValid();
            break;
        case 'c':
            current->dynamicCall(text.constData(), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
            break;
        case 'l':
            current->dynamicCall(text.constData(), arguments);
            break;
        case 'q':
            gaveSomething = current->querySubObject(text.constData(), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]) != nullptr;
            break;
        case 'n': // a query whose answer is dropped
            current->querySubObject(text.constData(), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
            break;
        case 'L':
            gaveSomething = current->querySubObject(text.constData(), arguments) != nullptr;
            break;
        }
        if (answered) {
            QVERIFY2(log.texts(QtWarningMsg).isEmpty(), qPrintable(log.texts(QtWarningMsg).join(QLatin1Char('\n'))));
            QVERIFY(gaveSomething);
        } else {
            QCOMPARE(log.texts(QtWarningMsg).size(), 1);
            QVERIFY2(log.texts(QtWarningMsg).first().contains(member.trimmed()), qPrintable(log.texts(QtWarningMsg).first()));
            QVERIFY(!gaveSomething || QStringLiteral("cln").contains(action));
        }
    }
};

QTEST_MAIN(tst_AutomationBridge)
#include "tst_automationbridge.moc"
