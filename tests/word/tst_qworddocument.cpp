#include "qwordprobe.h"
#include "packagecheck.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>

// Starting the word processor, the document's page set-up and views, and
// moving the insertion point, read back from the document the QWord built.
class tst_QWordDocument : public QObject
{
    Q_OBJECT

private:
    using Object = QWordProbe::Object;

    // A QVERIFY that fails here leaves only this helper; the test is marked failed but runs on.
    static void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void startAndSaveKeepAnEarlierFileUntilTheSave()
    {
        CheckedTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("report.doc"));
        writeFile(name, "earlier report");
        QWord word;
        QVERIFY(word.createNewWord(name));
        QVERIFY(word.lastError().isEmpty());
        // The old file stands until the new document is saved over it.
        QCOMPARE(readFile(name), QByteArray("earlier report"));
        word.typeText(QStringLiteral("new report"));
        word.saveAs();
        QVERIFY(readFile(name).startsWith("PK"));
        QCOMPARE(QWordProbe(word).text(), QStringLiteral("new report\r"));
        QVERIFY(PlatformTest::partNames(name).contains(QStringLiteral("word/document.xml")));
        // Save() writes under the name the document was saved as.
        word.typeText(QStringLiteral(", saved again"));
        word.save();
        QVERIFY(QString::fromUtf8(PlatformTest::part(name, QStringLiteral("word/document.xml")))
                    .contains(QLatin1String("new report, saved again")));
    }

    void emptyNameFailsWithoutStarting()
    {
        const CategoryLog log({"velreport.word"});
        QWord word;
        QVERIFY(!word.createNewWord(QString()));
        QCOMPARE(word.lastError(), QStringLiteral("abnormal:the file name is empty!"));
        QVERIFY(log.texts(QtWarningMsg).isEmpty());
        // Nothing started: the document operations have no document to work on.
        word.typeText(QStringLiteral("lost"));
        word.save();
        word.saveAs();
        QCOMPARE(QWordProbe(word).text(), QString());
    }

    void theApplicationObjectOutlivesTheCallersParent()
    {
        CheckedTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("owned.docx"));
        auto *parent = new QObject;
        QWord word(parent);
        QVERIFY(word.createNewWord(name));
        delete parent;
        word.typeText(QStringLiteral("still connected"));
        word.saveAs();
        QCOMPARE(QWordProbe(word).text(), QStringLiteral("still connected\r"));
    }

    void operationsBeforeAStartDoNothing()
    {
        QWord word;
        QWordProbe probe(word);
        // The application object is there before any start; what is lacking is a document.
        QVERIFY(probe.app);
        QCOMPARE(word.typeParagraphRange(), nullptr);
        QCOMPARE(word.currentTable(), nullptr);
        QCOMPARE(word.selectCell(1, 1), nullptr);
        QCOMPARE(word.selectionText(), QString());
        QVERIFY(!word.cellText(1, 1).isValid());
        QCOMPARE(word.tableCount(), 0);
        word.setPageMargins(1, 2, 3, 4);
        word.setBuiltinStyle(-20, 0, QStringLiteral("x"), 1, true);
        word.insertTableOfContents();
        word.updateTableOfContents();
        word.insertTableRowsAt(1, 1, 1);
        word.setTableRowAlignment(1, 0);
        // The sevens mark memory that has not been written: the fourth is still 7 afterwards if
        // the call left it alone.
        int bounds[4] = { 7, 7, 7, 7 };
        word.documentRangeBounds(&bounds[0], &bounds[1], &bounds[2], &bounds[3]);
        QCOMPARE(bounds[3], 7);
        word.save();
        word.saveAs();
    }

    void dialogStartWithoutAPersonGoesOnAsCancelled()
    {
        const CategoryLog log({"velreport.word"});
        QWord word;
        QVERIFY(!word.createNewWordWithDialog(QDir::tempPath()));
        QCOMPARE(word.lastError(), QStringLiteral("abnormal:the file name is empty!"));
        QCOMPARE(log.texts(QtWarningMsg), QStringList { QStringLiteral("Report Information") });
    }

    void destroyingAStartedWordSavesOnceMore()
    {
        CheckedTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("closed.docx"));
        {
            QWord word;
            QVERIFY(word.createNewWord(name));
            word.typeText(QStringLiteral("written before the end"));
        }
        QVERIFY(QFileInfo::exists(name));
        QVERIFY(QString::fromUtf8(PlatformTest::part(name, QStringLiteral("word/document.xml")))
                    .contains(QLatin1String("written before the end")));
    }

    void openReachesTheServerWhateverTheCaseOfItsName()
    {
        QWord word;
        QVERIFY(!word.isOpen());
        // The argument is the visibility of the application, read back further down as false.
        QVERIFY(word.open(false));
        QVERIFY(word.isOpen());
        // The application object answers; the operations rooted in the
        // active document find none, so the margins go nowhere.
        QWordProbe probe(word);
        QVERIFY(probe.app);
        QCOMPARE(probe.app->property("Visible").toBool(), false);
        word.setPageMargins(10, 10, 10, 10);
        word.saveAs();
    }

    void openTemplateStartsADocumentFromIt()
    {
        CheckedTemporaryDir dir;
        const QString templateName = dir.filePath(QStringLiteral("template.docx"));
        {
            QWord writer;
            QVERIFY(writer.createNewWord(templateName));
            writer.typeText(QStringLiteral("from the template"));
        }
        QWord word;
        const CategoryLog log({"velreport.platform"});
        // The answer of the addition is not examined: the start reports success.
        QVERIFY(word.openTemplate(templateName, true));
        QVERIFY(word.isOpen());
        QWordProbe probe(word);
        QCOMPARE(probe.app->property("Visible").toBool(), true);
        Object documents(probe.app->querySubObject("Documents"));
        QEXPECT_FAIL("", "the word-processor server starts documents only from the blank template", Continue);
        QCOMPARE(documents->property("Count").toInt(), 1);
        QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("Add(QString)")).size(), 1);
    }

    void pageSetup()
    {
        CheckedTemporaryDir dir;
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("setup.docx"))));
        word.setPageMargins(72.5f, 36.0f, 18.0f, 9.0f);
        word.setHeaderFooterDistance(0.0f, 4.0f);
        QWordProbe probe(word);
        QCOMPARE(probe.pageSetup("TopMargin").toDouble(), 72.5);
        QCOMPARE(probe.pageSetup("BottomMargin").toDouble(), 36.0);
        QCOMPARE(probe.pageSetup("LeftMargin").toDouble(), 18.0);
        QCOMPARE(probe.pageSetup("RightMargin").toDouble(), 9.0);
        QCOMPARE(probe.pageSetup("HeaderDistance").toDouble(), 0.0);
        QCOMPARE(probe.pageSetup("FooterDistance").toDouble(), 4.0);
    }

    void pageOrientation_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("rejected");
        QTest::newRow("0: portrait") << 0 << 0 << false;
        QTest::newRow("1: landscape") << 1 << 1 << false;
        QTest::newRow("2: the empty text, which the server refuses") << 2 << 0 << true;
    }
    void pageOrientation()
    {
        QFETCH(int, orientation);
        QFETCH(int, expected);
        QFETCH(bool, rejected);
        CheckedTemporaryDir dir;
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("orientation.docx"))));
        const CategoryLog log({"velreport.platform"});
        word.setPageOrientation(orientation);
        QCOMPARE(QWordProbe(word).pageSetup("Orientation").toInt(), expected);
        QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("Orientation")).size(), rejected ? 1 : 0);
    }

    void viewType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("rejected");
        QTest::newRow("0: the empty text") << 0 << 3 << true;
        QTest::newRow("1: normal") << 1 << 1 << false;
        QTest::newRow("3: print") << 3 << 3 << false;
        QTest::newRow("6: web") << 6 << 6 << false;
        QTest::newRow("8: conflict") << 8 << 8 << false;
        QTest::newRow("9: the empty text") << 9 << 3 << true;
    }
    void viewType()
    {
        QFETCH(int, type);
        QFETCH(int, expected);
        QFETCH(bool, rejected);
        CheckedTemporaryDir dir;
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("view.docx"))));
        QWordProbe probe(word);
        Object window(probe.app->querySubObject("ActiveWindow"));
        window->querySubObject("View")->setProperty("Type", 3);
        const CategoryLog log({"velreport.platform"});
        word.setViewType(type);
        QCOMPARE(window->querySubObject("View")->property("Type").toInt(), expected);
        QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("Type")).size(), rejected ? 1 : 0);
    }

    void spellingChecks_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void spellingChecks()
    {
        QFETCH(bool, on);
        CheckedTemporaryDir dir;
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("options.docx"))));
        word.setSpellingChecks(!on);
        word.setSpellingChecks(on);
        Object options(QWordProbe(word).app->querySubObject("Options"));
        for (const char *name : { "CheckGrammarAsYouType", "CheckGrammarWithSpelling", "ContextualSpeller",
                                  "CheckSpellingAsYouType" })
            QCOMPARE(options->property(name).toBool(), on);
    }

    void visibility()
    {
        CheckedTemporaryDir dir;
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("visible.docx"))));
        QWordProbe probe(word);
        QCOMPARE(probe.app->property("Visible").toBool(), false);
        QCOMPARE(probe.app->property("DisplayAlerts").toBool(), false);
        word.setVisible(true);
        QCOMPARE(probe.app->property("Visible").toBool(), true);
    }

    void sectionsAndTheInsertionPoint()
    {
        CheckedTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("sections.docx"));
        QWord word;
        QVERIFY(word.createNewWord(name));
        word.typeText(QStringLiteral("cover"));
        word.insertSectionBreak();
        word.typeText(QStringLiteral("directory"));
        word.insertSectionBreak();
        word.typeText(QStringLiteral("content"));
        word.goToSection(2);
        word.typeText(QStringLiteral("2:"));
        // A section beyond the document: the call goes out all the same; the
        // word processor takes the point to the last section.
        word.goToSection(7);
        word.typeText(QStringLiteral("|"));
        word.moveToEnd();
        word.typeText(QStringLiteral("!"));
        word.goToSection(1);
        word.moveRight();
        word.typeText(QStringLiteral("^"));
        word.goToSection(1);
        word.moveToLineEnd();
        word.typeText(QStringLiteral("$"));
        word.saveAs();
        const QString text = QWordProbe(word).text();
        QVERIFY2(text.startsWith(QStringLiteral("c^over$")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("2:directory")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("|content!\r")), qPrintable(text));
        QDomDocument saved = savedDocument(name);
        QCOMPARE(saved.elementsByTagNameNS(wordNamespace(), QStringLiteral("sectPr")).size(), 3);
    }

    void moveDownLeavesATableOfContentsBehind()
    {
        CheckedTemporaryDir dir;
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("down.docx"))));
        word.typeText(QStringLiteral("one"));
        word.typeParagraph();
        word.typeText(QStringLiteral("two"));
        word.goToSection(1);
        word.moveDown();
        word.typeText(QStringLiteral(">"));
        QCOMPARE(QWordProbe(word).text(), QStringLiteral("one\r>two\r"));
    }
};

QTEST_MAIN(tst_QWordDocument)
#include "tst_qworddocument.moc"
