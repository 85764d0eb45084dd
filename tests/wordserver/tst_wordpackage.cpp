#include "packagecheck.h"
#include "pdfreadback.h"
#include "platformtestsupport.h"
#include "reportbuilder.h"
#include "worddriver.h"
#include "wordserver/zippackage.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

using namespace PlatformTest;

namespace {

QDomDocument xmlPart(const QString &package, const QString &name)
{
    QDomDocument document;
    QString error;
    if (!document.setContent(part(package, name), true, &error))
        qWarning() << name << "is no well-formed XML:" << error;
    return document;
}

const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

QDomNodeList elements(QDomDocument document, const char *name, const QString &ns = W)
{
    return document.elementsByTagNameNS(ns, QLatin1String(name));
}

QString textOf(QDomDocument document)
{
    QString text;
    const QDomNodeList runs = elements(document, "t");
    for (int i = 0; i < runs.size(); ++i)
        text += runs.at(i).toElement().text();
    return text;
}

QStringList instructions(QDomDocument document)
{
    QStringList result;
    const QDomNodeList nodes = elements(document, "instrText");
    for (int i = 0; i < nodes.size(); ++i)
        result << nodes.at(i).toElement().text().trimmed();
    return result;
}

} // namespace

class tst_WordPackage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VERIFY_NEW_PACKAGES(directory); }

    void initTestCase()
    {
        QVERIFY(directory.isValid());
        pictures = ReportPictures::write(directory.path());
        report = directory.filePath(QStringLiteral("report.doc"));
        QVERIFY(buildReport(report, pictures));
        QVERIFY(QFileInfo::exists(report));
    }

    void packageHoldsItsParts()
    {
        const QStringList names = partNames(report);
        for (const char *name : { "[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
                                  "word/styles.xml", "word/settings.xml", "docProps/core.xml" })
            QVERIFY2(names.contains(QLatin1String(name)), name);
        QCOMPARE(names.filter(QRegularExpression(QStringLiteral("^word/header\\d+\\.xml$"))).size(), 2);
        QCOMPARE(names.filter(QRegularExpression(QStringLiteral("^word/footer\\d+\\.xml$"))).size(), 2);
        QCOMPARE(names.filter(QRegularExpression(QStringLiteral("^word/media/image\\d+\\.png$"))).size(), 2);
        for (const QString &name : names) {
            if (name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels"))) {
                QDomDocument document;
                QVERIFY2(document.setContent(part(report, name), true), qPrintable(name));
            }
        }
        // Every relationship target is a part of the package.
        for (const QString &rels : names.filter(QStringLiteral("_rels/"))) {
            if (rels == QLatin1String("_rels/.rels"))
                continue;
            const QDomNodeList targets = xmlPart(report, rels).elementsByTagName(QStringLiteral("Relationship"));
            QVERIFY(!targets.isEmpty());
            for (int i = 0; i < targets.size(); ++i)
                QVERIFY2(names.contains(QStringLiteral("word/") + targets.at(i).toElement().attribute(QStringLiteral("Target"))),
                         qPrintable(targets.at(i).toElement().attribute(QStringLiteral("Target"))));
        }
    }

    void documentXmlCarriesTheStructure()
    {
        QDomDocument document = xmlPart(report, QStringLiteral("word/document.xml"));
        const QDomNodeList sections = elements(document, "sectPr");
        QCOMPARE(sections.size(), 4);
        QCOMPARE(sections.at(3).firstChildElement(QStringLiteral("pgSz")).attributeNS(W, QStringLiteral("orient")),
                 QStringLiteral("landscape"));
        QVERIFY(sections.at(2).firstChildElement(QStringLiteral("pgSz")).attributeNS(W, QStringLiteral("orient")).isEmpty());
        // The content section has its own header and footer and counts its pages from 1.
        QCOMPARE(sections.at(2).toElement().elementsByTagNameNS(W, QStringLiteral("headerReference")).size(), 1);
        QCOMPARE(sections.at(2).toElement().elementsByTagNameNS(W, QStringLiteral("footerReference")).size(), 1);
        QCOMPARE(sections.at(2).firstChildElement(QStringLiteral("pgNumType")).attributeNS(W, QStringLiteral("start")),
                 QStringLiteral("1"));
        QCOMPARE(sections.at(3).toElement().elementsByTagNameNS(W, QStringLiteral("headerReference")).size(), 0);
        QCOMPARE(sections.at(2).firstChildElement(QStringLiteral("pgMar")).attributeNS(W, QStringLiteral("top")),
                 QStringLiteral("1133"));

        QCOMPARE(elements(document, "tblHeader").size(), 3);
        int spans = 0, restarts = 0, continues = 0;
        const QDomNodeList merges = elements(document, "vMerge");
        for (int i = 0; i < merges.size(); ++i)
            (merges.at(i).toElement().attributeNS(W, QStringLiteral("val")) == QLatin1String("restart") ? restarts : continues)++;
        const QDomNodeList gridSpans = elements(document, "gridSpan");
        for (int i = 0; i < gridSpans.size(); ++i)
            spans += gridSpans.at(i).toElement().attributeNS(W, QStringLiteral("val")) == QLatin1String("2");
        QCOMPARE(restarts, 2);
        QCOMPARE(continues, 2);
        QCOMPARE(spans, 1);

        const QStringList fields = instructions(document);
        QCOMPARE(fields.filter(QRegularExpression(QStringLiteral("^TOC "))).size(), 1);
        QCOMPARE(fields.filter(QRegularExpression(QStringLiteral("^PAGEREF _Toc\\d+"))).size(), 3);
        QCOMPARE(elements(document, "bookmarkStart").size(), 3);
        const QString text = textOf(document);
        for (const char *expected : { "Annual Report", "Contents", "1 Measurements", "1.1 Summary", "2 Wide tables",
                                      "S60", "merged note", "Morning" })
            QVERIFY2(text.contains(QLatin1String(expected)), expected);

        QDomDocument settings = xmlPart(report, QStringLiteral("word/settings.xml"));
        QCOMPARE(elements(settings, "updateFields").at(0).toElement().attributeNS(W, QStringLiteral("val")),
                 QStringLiteral("true"));
    }

    void headersAndFootersCarryFieldsAndPictures()
    {
        const QStringList names = partNames(report);
        QString footerText, footerFields, headerText;
        int anchors = 0, inlines = 0;
        for (const QString &name : names) {
            if (!name.contains(QLatin1String("/header")) && !name.contains(QLatin1String("/footer")))
                continue;
            if (name.contains(QLatin1String("_rels")))
                continue;
            QDomDocument story = xmlPart(report, name);
            const QString WP = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
            if (name.contains(QLatin1String("footer"))) {
                footerText += textOf(story);
                footerFields += instructions(story).join(QLatin1Char('|'));
            } else {
                headerText += textOf(story);
                anchors += story.elementsByTagNameNS(WP, QStringLiteral("anchor")).size();
                inlines += story.elementsByTagNameNS(WP, QStringLiteral("inline")).size();
                const QDomNodeList anchorList = story.elementsByTagNameNS(WP, QStringLiteral("anchor"));
                for (int i = 0; i < anchorList.size(); ++i)
                    QCOMPARE(anchorList.at(i).toElement().attribute(QStringLiteral("behindDoc")), QStringLiteral("1"));
            }
        }
        QVERIFY(headerText.contains(QLatin1String("Report header")));
        QCOMPARE(inlines, 1);
        QCOMPARE(anchors, 2); // the first section's header and the content section's copy of it
        QVERIFY(footerText.contains(QLatin1String("Page ")));
        QVERIFY(footerText.contains(QLatin1String(" of ")));
        QCOMPARE(footerFields, QStringLiteral("PAGE|NUMPAGES"));
    }

    void tableOfContentsListsTheHeadingsOfItsLastUpdate()
    {
        CheckedTemporaryDir target;
        const QString fileName = target.filePath(QStringLiteral("toc.docx"));
        QWord word;
        QVERIFY(word.createNewWord(fileName));
        word.insertTableOfContents();
        word.moveToEnd();
        writeHeading(word, 1, QStringLiteral("Early"));
        word.typeParagraph();
        auto entries = [&]() {
            word.saveAs();
            QDomDocument document = xmlPart(fileName, QStringLiteral("word/document.xml"));
            QStringList styled;
            const QDomNodeList styles = elements(document, "pStyle");
            for (int i = 0; i < styles.size(); ++i) {
                const QDomElement paragraph = styles.at(i).parentNode().parentNode().toElement();
                if (!styles.at(i).toElement().attributeNS(W, QStringLiteral("val")).startsWith(QLatin1String("TOC")))
                    continue;
                QString text;
                const QDomNodeList runs = paragraph.elementsByTagNameNS(W, QStringLiteral("t"));
                for (int r = 0; r < runs.size(); ++r)
                    text += runs.at(r).toElement().text();
                if (!text.isEmpty())
                    styled << text;
            }
            return styled;
        };
        QCOMPARE(entries(), QStringList());
        word.setHeadingStyle(2, 0);
        word.typeText(QStringLiteral("Later"));
        word.updateTableOfContents();
        QCOMPARE(entries(), QStringList({ "Early", "Later" }));
        QDomDocument styles = xmlPart(fileName, QStringLiteral("word/styles.xml"));
        QCOMPARE(elements(styles, "outlineLvl").size(), 9);
    }

    void schemaCheckFindsWhatAStrictReaderRejects_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("problem");
        QTest::newRow("as saved") << QString() << QByteArray() << QByteArray() << QString();
        QTest::newRow("element out of order") << QStringLiteral("word/document.xml") << QByteArray("<w:tblPr>")
                                              << QByteArray("<w:tblPr><w:tblLayout w:type=\"fixed\"/>")
                                              << QStringLiteral("word/document.xml:1: element tblW");
        QTest::newRow("value out of its range") << QStringLiteral("word/styles.xml") << QByteArray("w:type=\"paragraph\"")
                                                << QByteArray("w:type=\"chapter\"")
                                                << QStringLiteral("word/styles.xml:1: element style");
        QTest::newRow("relationship without target") << QStringLiteral("_rels/.rels") << QByteArray(" Target=")
                                                     << QByteArray(" Goal=") << QStringLiteral("_rels/.rels:1: element Relationship");
        QTest::newRow("part of no known schema") << QStringLiteral("customXml/item1.xml") << QByteArray()
                                                 << QByteArray("<notes/>") << QStringLiteral("customXml/item1.xml:1: element notes");
        QTest::newRow("part that is no picture") << QStringLiteral("word/notes.txt") << QByteArray()
                                                 << QByteArray("notes") << QStringLiteral("word/notes.txt is neither");
    }
    void schemaCheckFindsWhatAStrictReaderRejects()
    {
        QFETCH(QString, part);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, problem);
        // The report rewritten with one fault: the check names the part and the element.
        VEL_Report::ZipPackage changed;
        const QStringList names = partNames(report);
        for (const QString &name : names) {
            QByteArray bytes = PlatformTest::part(report, name);
            if (name == part) {
                QVERIFY(bytes.contains(from));
                bytes.replace(from, to);
            }
            changed.add(name, bytes);
        }
        if (!names.contains(part) && !part.isEmpty())
            changed.add(part, to);
        QByteArray archive;
        QString error;
        QVERIFY(changed.write(&archive, &error));
        // Not named as a Word package: the directory's own check on leaving would fail the row.
        CheckedTemporaryDir target;
        const QString fileName = target.filePath(QStringLiteral("changed.zip"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(archive);
        file.close();
        const QStringList found = PackageCheck::problems(fileName);
        if (problem.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
            return;
        }
        QVERIFY2(found.join(QLatin1Char('\n')).contains(fileName + QLatin1Char(':') + problem),
                 qPrintable(found.join(QLatin1Char('\n'))));
    }

    void savedUnderTheExactName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("doc") << QStringLiteral("out.doc");
        QTest::newRow("docx") << QStringLiteral("out.docx");
        QTest::newRow("no extension") << QStringLiteral("report");
        QTest::newRow("blank and non-Latin") << QStringLiteral("年度 report.doc");
    }
    void savedUnderTheExactName()
    {
        QFETCH(QString, name);
        CheckedTemporaryDir target;
        WordDriver word;
        QVERIFY(word.start());
        word.typeText(QStringLiteral("hello"));
        const QString fileName = target.filePath(name);
        QCOMPARE(word.activeDocument->dynamicCall("SaveAs(const QString&)", fileName), QVariant(true));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(2), QByteArray("PK"));
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList { name });
        QVERIFY(textOf(xmlPart(fileName, QStringLiteral("word/document.xml"))).contains(QLatin1String("hello")));
        // Save writes under the name SaveAs gave, with what was added since.
        word.typeText(QStringLiteral(" again"));
        QCOMPARE(word.activeDocument->dynamicCall("Save()"), QVariant(true));
        QVERIFY(textOf(xmlPart(fileName, QStringLiteral("word/document.xml"))).contains(QLatin1String("hello again")));
    }

    void everySaveWritesTheDocumentAsItIsThen()
    {
        CheckedTemporaryDir target;
        WordDriver word;
        QVERIFY(word.start());
        word.typeText(QStringLiteral("first"));
        const QString fileName = target.filePath(QStringLiteral("again.docx"));
        QCOMPARE(word.activeDocument->dynamicCall("SaveAs(const QString&)", fileName), QVariant(true));
        const QByteArray first = part(fileName, QStringLiteral("word/document.xml"));
        // Saved again without a change: the same document, also where the file went.
        QVERIFY(QFile::remove(fileName));
        QCOMPARE(word.activeDocument->dynamicCall("Save()"), QVariant(true));
        QCOMPARE(part(fileName, QStringLiteral("word/document.xml")), first);
        // A change of format alone is saved.
        const WordDriver::Object selection(word.selection());
        selection->dynamicCall("SetRange(int,int)", 0, 5);
        selection->querySubObject("Font")->setProperty("Bold", true);
        QCOMPARE(word.activeDocument->dynamicCall("Save()"), QVariant(true));
        QVERIFY(part(fileName, QStringLiteral("word/document.xml")).contains("<w:b/>"));
    }

    void charactersXmlCannotHoldLeaveTheRestWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("font");
        QTest::newRow("a lone surrogate in the text") << QStringLiteral("before") + QChar(0xD800) + QStringLiteral("after")
                                                      << QStringLiteral("DejaVu Sans");
        QTest::newRow("a control character in a font name") << QStringLiteral("beforeafter")
                                                            << QStringLiteral("DejaVu") + QChar(1) + QStringLiteral("Sans");
    }
    void charactersXmlCannotHoldLeaveTheRestWhole()
    {
        QFETCH(QString, text);
        QFETCH(QString, font);
        CheckedTemporaryDir target;
        WordDriver word;
        QVERIFY(word.start());
        word.setFont(12, font, false);
        word.typeText(text);
        word.typeParagraph();
        word.typeText(QStringLiteral("next paragraph"));
        const QString fileName = target.filePath(QStringLiteral("odd.docx"));
        QCOMPARE(word.activeDocument->dynamicCall("SaveAs(const QString&)", fileName), QVariant(true));
        VERIFY_PACKAGE(fileName);
        const QString written = textOf(xmlPart(fileName, QStringLiteral("word/document.xml")));
        QVERIFY2(written.contains(QLatin1String("after")) && written.endsWith(QLatin1String("next paragraph")),
                 qPrintable(written));
    }

    void runColoursAsWritten_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("written");
        QTest::newRow("red") << QColor(255, 0, 0) << QStringLiteral("FF0000");
        QTest::newRow("every component") << QColor(0x12, 0xAB, 0x0F) << QStringLiteral("12AB0F");
        QTest::newRow("black") << QColor(0, 0, 0) << QStringLiteral("000000");
    }
    void runColoursAsWritten()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, written);
        CheckedTemporaryDir target;
        WordDriver word;
        QVERIFY(word.start());
        word.setFontColor(colour);
        word.typeText(QStringLiteral("coloured"));
        const QString fileName = target.filePath(QStringLiteral("colour.docx"));
        QCOMPARE(word.activeDocument->dynamicCall("SaveAs(const QString&)", fileName), QVariant(true));
        const QDomNodeList colours = elements(xmlPart(fileName, QStringLiteral("word/document.xml")), "color");
        QVERIFY(!colours.isEmpty());
        QCOMPARE(colours.at(0).toElement().attributeNS(W, QStringLiteral("val")), written);
    }

    void failedSaveIsReportedAndLeavesNoFile()
    {
        CheckedTemporaryDir target;
        WordDriver word;
        QVERIFY(word.start());
        const QString missing = target.filePath(QStringLiteral("missing/report.doc"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("SaveAs.*cannot write")));
        QCOMPARE(word.activeDocument->dynamicCall("SaveAs(const QString&)", missing), QVariant());
        QVERIFY(!QFileInfo::exists(missing));
        // A directory of the target's name stays as it is.
        QVERIFY(QDir(target.path()).mkdir(QStringLiteral("taken.doc")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("SaveAs.*cannot write")));
        QCOMPARE(word.activeDocument->dynamicCall("SaveAs(const QString&)", target.filePath(QStringLiteral("taken.doc"))),
                 QVariant());
        QVERIFY(QFileInfo(target.filePath(QStringLiteral("taken.doc"))).isDir());
        // Save before any name is rejected, not written anywhere.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Save\\(\\) has no file name")));
        QCOMPARE(word.activeDocument->dynamicCall("Save()"), QVariant());
    }

    void libreOfficeAndPythonDocxReadTheReport()
    {
        if (soffice().isEmpty())
            QSKIP("LibreOffice (soffice) is not installed: the reader check needs libreoffice-writer-nogui");
        const QString out = directory.filePath(QStringLiteral("out"));
        const QString profile = directory.filePath(QStringLiteral("profile"));
        QVERIFY(convert({ report }, QStringLiteral("pdf"), out, profile));
        QVERIFY(convert({ report }, QStringLiteral("txt:Text"), out, profile));

        QFile text(out + QStringLiteral("/report.txt"));
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QString plain = QString::fromUtf8(text.readAll());
        // The table of contents lists the headings, in their order, before the content.
        const int contents = plain.indexOf(QLatin1String("Contents"));
        QVERIFY(contents >= 0);
        const int first = plain.indexOf(QLatin1String("1 Measurements"), contents);
        const int second = plain.indexOf(QLatin1String("1.1 Summary"), first);
        const int third = plain.indexOf(QLatin1String("2 Wide tables"), second);
        QVERIFY(first > contents && second > first && third > second);
        QVERIFY(plain.indexOf(QLatin1String("1 Measurements"), third) > third);

#ifdef VELREPORT_HAVE_POPPLER
        const TestSupport::PdfDocument pdf = TestSupport::readPdf(out + QStringLiteral("/report.pdf"));
        QVERIFY(pdf.valid);
        const int pages = pdf.pageCount();
        QVERIFY2(pages >= 5, qPrintable(QString::number(pages)));
        QStringList pageTexts;
        for (int i = 0; i < pages; ++i) {
            pageTexts << pdf.pages.at(i).text;
            QCOMPARE(pdf.pages.at(i).landscape, i == pages - 1);
        }
        QVERIFY(pageTexts.at(0).contains(QLatin1String("Annual Report")));
        QVERIFY(pageTexts.at(1).contains(QLatin1String("Contents")));
        QVERIFY(pageTexts.at(1).contains(QLatin1String("1.1 Summary")));
        // The content section counts its own pages; the count is the document's.
        for (int i = 2; i < pages; ++i) {
            QVERIFY2(pageTexts.at(i).contains(QStringLiteral("Page %1 of %2").arg(i - 1).arg(pages)), qPrintable(pageTexts.at(i)));
            QVERIFY(pageTexts.at(i).contains(QLatin1String("Report header")));
        }
        QVERIFY(!pageTexts.at(0).contains(QLatin1String("Report header")));
        // The long table runs over pages, its title rows on each of them.
        const int lastRow = pageTexts.indexOf(QRegularExpression(QStringLiteral(".*\\bS60\\b.*"), QRegularExpression::DotMatchesEverythingOption));
        QVERIFY(lastRow > 2);
        for (int i = 2; i <= lastRow; ++i) {
            QVERIFY(pageTexts.at(i).contains(QLatin1String("Station")));
            QVERIFY(pageTexts.at(i).contains(QLatin1String("Morning")));
        }
        QCOMPARE(pageTexts.join(QString()).count(QLatin1String("merged note")), 1);
        QVERIFY(pageTexts.last().contains(QLatin1String("2 Wide tables")));
#endif

        if (python().isEmpty())
            QSKIP("python3 with python-docx is not installed");
        const QJsonObject read = readWithPythonDocx(report).object();
        const QJsonArray sections = read.value(QStringLiteral("sections")).toArray();
        QCOMPARE(sections.size(), 4);
        QStringList orientations;
        for (const QJsonValue &section : sections)
            orientations << section.toObject().value(QStringLiteral("orientation")).toString();
        QCOMPARE(orientations, QStringList({ "portrait", "portrait", "portrait", "landscape" }));
        const QJsonObject content = sections.at(2).toObject();
        QCOMPARE(content.value(QStringLiteral("header_linked")).toBool(), false);
        QVERIFY(content.value(QStringLiteral("header")).toString().contains(QLatin1String("Report header")));
        QVERIFY(content.value(QStringLiteral("footer")).toString().startsWith(QLatin1String("Page ")));
        QCOMPARE(sections.at(3).toObject().value(QStringLiteral("header_linked")).toBool(), true);
        QCOMPARE(sections.at(1).toObject().value(QStringLiteral("header")).toString(), QString());

        const QJsonArray tables = read.value(QStringLiteral("tables")).toArray();
        QCOMPARE(tables.size(), 5); // cover, contents title, measurements, summary, wide table
        const QJsonArray measurements = tables.at(2).toArray();
        QCOMPARE(measurements.size(), 63);
        auto cell = [&](int row, int column) { return measurements.at(row).toArray().at(column).toObject(); };
        QCOMPARE(cell(0, 0).value(QStringLiteral("text")).toString(), QStringLiteral("Station"));
        QCOMPARE(cell(1, 0).value(QStringLiteral("origin")).toArray(), QJsonArray({ 0, 0 }));
        QCOMPARE(cell(0, 2).value(QStringLiteral("origin")).toArray(), QJsonArray({ 0, 1 }));
        QCOMPARE(cell(0, 3).value(QStringLiteral("text")).toString(), QStringLiteral("Note"));
        QCOMPARE(cell(1, 1).value(QStringLiteral("text")).toString(), QStringLiteral("Morning"));
        QCOMPARE(cell(8, 3).value(QStringLiteral("origin")).toArray(), QJsonArray({ 7, 3 }));
        QCOMPARE(cell(7, 3).value(QStringLiteral("text")).toString(), QStringLiteral("merged note"));
        QCOMPARE(cell(62, 0).value(QStringLiteral("text")).toString(), QStringLiteral("S60"));
        QStringList headings;
        for (const QJsonValue &paragraph : read.value(QStringLiteral("paragraphs")).toArray()) {
            const QJsonObject p = paragraph.toObject();
            if (p.value(QStringLiteral("style")).toString().startsWith(QLatin1String("Heading"))
                && !p.value(QStringLiteral("text")).toString().isEmpty())
                headings << p.value(QStringLiteral("text")).toString();
        }
        QCOMPARE(headings, QStringList({ "1 Measurements", "1.1 Summary", "2 Wide tables" }));
    }

private:
    CheckedTemporaryDir directory;
    ReportPictures pictures;
    QString report;
};

QTEST_MAIN(tst_WordPackage)
#include "tst_wordpackage.moc"
