#include "qwordprobe.h"
#include "packagecheck.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>
#include <QtTest/QtTest>

// Headers, footers, page fields, heading styles and the table of contents,
// read back from the document and from the saved package.
class tst_QWordHeaders : public QObject
{
    Q_OBJECT

private:
    using Object = QWordProbe::Object;

    // Gathers the field codes in document order. Field codes are commonly padded with blanks, so
    // each is trimmed and can be compared whole, as with "PAGE".
    static QStringList instructions(QDomDocument document)
    {
        QStringList result;
        const QDomNodeList nodes = document.elementsByTagNameNS(wordNamespace(), QStringLiteral("instrText"));
        for (int i = 0; i < nodes.size(); ++i)
            result << nodes.at(i).toElement().text().trimmed();
        return result;
    }
    // For the kind "footer" the pattern matches word/footer1.xml but neither word/footnotes.xml
    // nor a relationship part, because digits must follow the kind. The kind enters the pattern
    // unescaped and so has to be plain letters.
    static QStringList storyParts(const QString &package, const char *kind)
    {
        return PlatformTest::partNames(package).filter(
            QRegularExpression(QStringLiteral("^word/%1\\d+\\.xml$").arg(QLatin1String(kind))));
    }
    // The three sections of an exported document: cover, directory, content.
    static void threeSections(QWord &word)
    {
        // Two breaks make three sections. Callers count on that when they go to section 3.
        word.typeText(QStringLiteral("cover"));
        word.insertSectionBreak();
        word.typeText(QStringLiteral("directory"));
        word.insertSectionBreak();
        word.typeText(QStringLiteral("content"));
    }
    static QString picture(const QString &dir)
    {
        // The 2:1 shape matters: the picture test expects each height to be half the width.
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(QColor(0, 0, 255, 80));
        const QString path = dir + QStringLiteral("/watermark.png");
        image.save(path);
        return path;
    }

    CheckedTemporaryDir dir;

private slots:
    void cleanup() { VERIFY_NEW_PACKAGES(dir); }

    void headerAndFooterOfTheContentSection()
    {
        const QString name = dir.filePath(QStringLiteral("headers.docx"));
        {
            // The inner block ends the QWord before another program reads the file.
            QWord word;
            QVERIFY(word.createNewWord(name));
            threeSections(word);
            // The section is chosen before the seek, because the header that opens is the one of
            // the section holding the insertion point. prepareHeaderFooter() then has to come
            // before the typing: text typed into a header still linked to the previous section
            // would show up there too.
            word.goToSection(3);
            word.seekHeader();
            word.prepareHeaderFooter();
            word.typeText(QStringLiteral("Report header"));
            word.seekMainDocument();
            // The section is chosen again, so that the footer does not depend on where leaving the
            // header put the insertion point.
            word.goToSection(3);
            word.seekFooter();
            word.prepareHeaderFooter();
            word.typeText(QStringLiteral("Report footer"));
            word.seekMainDocument();
            word.typeText(QStringLiteral("body"));
            word.saveAs();
        }
        const QJsonObject read = PlatformTest::readWithPythonDocx(name).object();
        const QJsonArray sections = read.value(QStringLiteral("sections")).toArray();
        QCOMPARE(sections.size(), 3);
        // The JSON array counts from 0, goToSection() from 1: index 2 is section 3.
        const QJsonObject content = sections.at(2).toObject();
        QCOMPARE(content.value(QStringLiteral("header")).toString(), QStringLiteral("Report header"));
        QCOMPARE(content.value(QStringLiteral("footer")).toString(), QStringLiteral("Report footer"));
        QCOMPARE(content.value(QStringLiteral("header_linked")).toBool(), false);
        QCOMPARE(content.value(QStringLiteral("footer_linked")).toBool(), false);
        // An empty cover header shows that the link was cut before the text was typed, not after.
        QVERIFY(sections.at(0).toObject().value(QStringLiteral("header")).toString().isEmpty());
        // The content section counts its own pages from 1.
        QDomDocument document = savedDocument(name);
        const QDomNodeList numbering = document.elementsByTagNameNS(wordNamespace(), QStringLiteral("pgNumType"));
        // One element in the whole document means that the cover and the directory keep the
        // running count, even though prepareHeaderFooter() ran twice for the content section.
        QCOMPARE(numbering.size(), 1);
        QCOMPARE(numbering.at(0).toElement().attributeNS(wordNamespace(), QStringLiteral("start")), QStringLiteral("1"));
    }

    void footerPageNumbers()
    {
        const QString name = dir.filePath(QStringLiteral("numbers.docx"));
        QWord word;
        QVERIFY(word.createNewWord(name));
        word.typeText(QStringLiteral("body"));
        word.insertFooterPageNumbers();
        // Back in the body afterwards.
        word.typeText(QStringLiteral("!"));
        // The body text ends in its paragraph mark, "\r". A "!" typed while still in the footer
        // would be missing here.
        QCOMPARE(QWordProbe(word).text(), QStringLiteral("body!\r"));
        word.saveAs();
        QStringList fields;
        // The number in the part's name is not fixed, so every footer part is searched. Exactly
        // one PAGE over all of them also rules out a field inserted twice.
        for (const QString &part : storyParts(name, "footer"))
            fields += instructions(savedDocument(name, part));
        QCOMPARE(fields, QStringList { QStringLiteral("PAGE") });
    }

    void headerPictureSizesThePictureJustAdded()
    {
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("watermark.docx"))));
        const QString path = picture(dir.path());
        word.insertHeaderPicture(path, 100, 50);
        // The insertion point stays in the header.
        word.typeText(QStringLiteral("in header"));
        // The second picture is inserted from the body again, like the first.
        word.seekMainDocument();
        word.insertHeaderPicture(path, 20, 10);
        word.seekMainDocument();
        QWordProbe probe(word);
        // Only the empty paragraph is left in the body, so neither picture nor the typed text went
        // there.
        QCOMPARE(probe.text(), QStringLiteral("\r"));
        // The selection has a HeaderFooter object only while it stands in a header or footer,
        // hence the seek before the query.
        word.seekHeader();
        Object selection(probe.app->querySubObject("Selection"));
        AutomationObject *header = selection->querySubObject("HeaderFooter");
        QCOMPARE(header->querySubObject("Range")->property("Text").toString(), QStringLiteral("in header\r"));
        QCOMPARE(header->querySubObject("Shapes")->property("Count").toInt(), 2);
        // Each keeps the width it was given last; its aspect ratio is locked.
        QList<int> widths;
        // The first picture, given 100 and 50, ends 50 wide and 25 high; the second, given 20 and
        // 10, ends 10 wide and 5 high. Had the second call resized the first shape, the pair 10
        // and 50 would not come out.
        for (int i = 1; i <= 2; ++i) {
            AutomationObject *shape = header->querySubObject("Shapes(int)", i);
            widths << shape->property("Width").toInt();
            QCOMPARE(shape->property("Height").toInt(), widths.last() / 2);
        }
        // Sorted so that the check does not rest on the order of the shapes in the collection.
        std::sort(widths.begin(), widths.end());
        QCOMPARE(widths, (QList<int> { 10, 50 }));
        word.seekMainDocument();
    }

    void pageField_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("instruction");
        QTest::newRow("1 page") << 1 << QStringLiteral("PAGE");
        QTest::newRow("2 pages") << 2 << QStringLiteral("NUMPAGES");
        QTest::newRow("0 pages") << 0 << QStringLiteral("NUMPAGES");
        QTest::newRow("7 pages") << 7 << QStringLiteral("NUMPAGES");
        QTest::newRow("3 the content's pages") << 3 << QStringLiteral("PAGEREF ContentEnd");
    }
    void pageField()
    {
        QFETCH(int, kind);
        QFETCH(QString, instruction);
        const QString name = dir.filePath(QStringLiteral("field.docx"));
        QWord word;
        QVERIFY(word.createNewWord(name));
        word.insertTable(1, 1);
        Object table(word.currentTable());
        AutomationObject *range = word.setRangeText(word.cellRange(table.data(), 1, 1), QStringLiteral("Page "), 0);
        // The range handed back is the caller's: the rest of the cell goes into it.
        AutomationObject *after = word.insertPageField(range, kind);
        QVERIFY(after);
        word.setRangeText(after, QStringLiteral(" end"), 0);
        delete after->parent();
        QCOMPARE(QWordProbe::cellText(table.data(), 1, 1), QStringLiteral("Page ") + QChar(0xFFFC) + QStringLiteral(" end\a"));
        // The content's end: a bookmark at the insertion point that the page reference names.
        word.moveToEnd();
        word.markContentEnd();
        word.saveAs();
        QDomDocument saved = savedDocument(name);
        QCOMPARE(instructions(saved), QStringList { instruction });
        const QDomNodeList marks = saved.elementsByTagNameNS(wordNamespace(), QStringLiteral("bookmarkStart"));
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.at(0).toElement().attributeNS(wordNamespace(), QStringLiteral("name")), QStringLiteral("ContentEnd"));
    }

    void headingStyle_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("style");
        QTest::addColumn<double>("indent");
        // What python-docx reads for the paragraph's keep settings: null when
        // none is written, so the style's own stand.
        QTest::addColumn<QJsonValue>("keep");
        QTest::newRow("0: body text, indent untouched") << 0 << QStringLiteral("Body Text") << 10.0 << QJsonValue();
        QTest::newRow("1") << 1 << QStringLiteral("Heading 1") << 21.0 << QJsonValue(false);
        QTest::newRow("3") << 3 << QStringLiteral("Heading 3") << 21.0 << QJsonValue(false);
    }
    void headingStyle()
    {
        QFETCH(int, level);
        QFETCH(QString, style);
        QFETCH(double, indent);
        QFETCH(QJsonValue, keep);
        const QString name = dir.filePath(QStringLiteral("heading.docx"));
        QWord word;
        QVERIFY(word.createNewWord(name));
        word.setLeftIndentTen();
        word.setHeadingStyle(level, 21);
        word.typeText(QStringLiteral("Title"));
        QCOMPARE(QWordProbe(word).paragraph(0, 1, "LeftIndent").toDouble(), indent);
        word.saveAs();
        const QJsonArray paragraphs = PlatformTest::readWithPythonDocx(name).object().value(QStringLiteral("paragraphs")).toArray();
        QCOMPARE(paragraphs.at(0).toObject().value(QStringLiteral("style")).toString(), style);
        QCOMPARE(paragraphs.at(0).toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Title"));
        // The heading styles keep with the next paragraph; the heading's own "off" is written over them.
        QCOMPARE(paragraphs.at(0).toObject().value(QStringLiteral("keep_with_next")), keep);
        QCOMPARE(paragraphs.at(0).toObject().value(QStringLiteral("keep_together")), keep);
    }

    void paragraphsAfterAHeading_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("paragraphs"); // style: text, as python-docx reads the body
        QTest::newRow("paragraph mark at its end") << QStringLiteral("mark")
                                                   << QStringList { "Heading 1: Title", "Normal: after" };
        QTest::newRow("table after it") << QStringLiteral("table") << QStringList { "Heading 1: Title", "Normal: " };
        QTest::newRow("paragraph mark within") << QStringLiteral("split")
                                               << QStringList { "Heading 1: Ti", "Heading 1: tle" };
    }
    void paragraphsAfterAHeading()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, paragraphs);
        // A paragraph begun at a heading's end takes the heading style's
        // following style, Normal; one split off within a heading keeps it.
        const QString name = dir.filePath(QStringLiteral("after-heading.docx"));
        QWord word;
        QVERIFY(word.createNewWord(name));
        word.setHeadingStyle(1, 0);
        word.typeText(QStringLiteral("Title"));
        if (action == QLatin1String("mark")) {
            word.typeParagraph();
            word.typeText(QStringLiteral("after"));
        } else if (action == QLatin1String("table")) {
            word.insertTable(1, 1);
            word.moveToEnd();
        } else {
            word.setSelectionRange(2, 2);
            word.typeParagraph();
        }
        word.saveAs();
        QStringList read;
        for (const QJsonValue &paragraph : PlatformTest::readWithPythonDocx(name).object().value(QStringLiteral("paragraphs")).toArray())
            read << paragraph.toObject().value(QStringLiteral("style")).toString() + QStringLiteral(": ")
                        + paragraph.toObject().value(QStringLiteral("text")).toString();
        QCOMPARE(read, paragraphs);
    }

    void tocStyles_data()
    {
        // The numbers -20 to -23 are the built-in styles TOC 1 to TOC 4. Levels 1 to 3 are
        // indented by their level less one, in character units: 0, 1, 2. Starting at level 2 the
        // third style is TOC 4, which expects 0 and not 3.
        QTest::addColumn<int>("first");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QList<int>>("unitIndents");
        QTest::newRow("first level 1") << 1 << QList<int> { -20, -21, -22 } << QList<int> { 0, 1, 2 };
        QTest::newRow("first level 2") << 2 << QList<int> { -21, -22, -23 } << QList<int> { 1, 2, 0 };
    }
    void tocStyles()
    {
        QFETCH(int, first);
        QFETCH(QList<int>, numbers);
        QFETCH(QList<int>, unitIndents);
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("tocstyles.docx"))));
        word.setTocStyles(first, 4.5, QStringLiteral("DejaVu Sans"), 11, true);
        Object document(QWordProbe(word).document());
        for (int i = 0; i < numbers.size(); ++i) {
            AutomationObject *style = document->querySubObject("Styles(int)", numbers.at(i));
            QVERIFY(style);
            AutomationObject *format = style->querySubObject("ParagraphFormat");
            QCOMPARE(format->property("LeftIndent").toDouble(), 4.5);
            QCOMPARE(format->property("RightIndent").toDouble(), 4.5);
            QCOMPARE(format->property("CharacterUnitLeftIndent").toInt(), unitIndents.at(i));
            AutomationObject *font = style->querySubObject("Font");
            QCOMPARE(font->property("Name").toString(), QStringLiteral("DejaVu Sans"));
            QCOMPARE(font->property("Size").toDouble(), 11.0);
            // Automation reports true as -1.
            QCOMPARE(font->property("Bold").toInt(), -1);
        }
    }

    void tableOfContentsListsTheHeadings()
    {
        const QString name = dir.filePath(QStringLiteral("toc.docx"));
        QWord word;
        QVERIFY(word.createNewWord(name));
        // Without a table of contents the update does nothing.
        word.updateTableOfContents();
        word.insertTableOfContents();
        // The table of contents is still empty here. The insertion point has to leave it, or the
        // headings would be typed into it.
        word.moveToEnd();
        word.setHeadingStyle(1, 0);
        word.typeText(QStringLiteral("Chapter"));
        word.typeParagraph();
        word.setHeadingStyle(2, 0);
        word.typeText(QStringLiteral("Section"));
        word.typeParagraph();
        // Keeps the last, empty paragraph from staying a heading.
        word.setHeadingStyle(0, 0);
        word.updateTableOfContents();
        word.saveAs();
        Object document(QWordProbe(word).document());
        QCOMPARE(document->querySubObject("TablesOfContents")->property("Count").toInt(), 1);
        QDomDocument saved = savedDocument(name);
        // Only the first code is tested, and only its start, since the code carries switches and
        // the entries may bring fields of their own.
        QVERIFY(instructions(saved).first().startsWith(QLatin1String("TOC")));
        const QString text = QString::fromUtf8(PlatformTest::part(name, QStringLiteral("word/document.xml")));
        // Once as the heading and once as its entry. The angle brackets make the match a whole
        // text node, so longer text containing the word does not count.
        QCOMPARE(text.count(QStringLiteral(">Chapter<")), 2);
        QCOMPARE(text.count(QStringLiteral(">Section<")), 2);
    }
};

QTEST_MAIN(tst_QWordHeaders)
#include "tst_qwordheaders.moc"
