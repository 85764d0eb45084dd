// The example hosts as a user runs them: the C program, the Python script and
// the Qt host each make the example report, and the PDFs read back with
// Poppler show the cover, the directory with its entries, the page header
// and the table rows, the same in all three.
#include "pdfreadback.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

struct Host
{
    QString program;
    QStringList arguments;
};

// The text of every page, in order; empty when the file is no PDF.
QStringList pageTexts(const QString &pdf)
{
    const TestSupport::PdfDocument document = TestSupport::readPdf(pdf);
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages.append(document.simplifiedText(page));
    return pages;
}

#ifdef VELREPORT_C_HOST
// The horizontal middle of the first word that reads text, in points; -1 when
// no page has it.
double wordMiddle(const QString &pdf, const QString &text)
{
    for (const TestSupport::PdfPage &page : TestSupport::readPdf(pdf).pages)
        for (const TestSupport::PdfWord &word : page.words)
            if (word.text == text)
                return word.box.center().x();
    return -1;
}
#endif

} // namespace

Q_DECLARE_METATYPE(Host)

class tst_ExampleHosts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hosts_data();
    void hosts();
    void sameReportFromEveryHost();
    void hostsInEnvironments_data();
    void hostsInEnvironments();
    void emptyFieldsKeepTheirColumns_data();
    void emptyFieldsKeepTheirColumns();

private:
    // The host's pages, run without a display and with the variables given
    // (NAME=value) set.
    QStringList run(const Host &host, const QString &base, const QStringList &variables = QStringList());

    QTemporaryDir m_dir;
    QHash<QString, QStringList> m_pages;
};

void tst_ExampleHosts::initTestCase()
{
#if !defined(VELREPORT_C_HOST) || !defined(VELREPORT_HAVE_POPPLER)
    QSKIP("the example hosts are not built here (VELREPORT_BUILD_EXAMPLES=OFF) or Poppler is missing");
#endif
    QVERIFY(m_dir.isValid());
}

void tst_ExampleHosts::hosts_data()
{
    QTest::addColumn<Host>("host");
#ifdef VELREPORT_C_HOST
    const QString examples = QStringLiteral(VELREPORT_EXAMPLES_DIR);
    QTest::newRow("C") << Host{QStringLiteral(VELREPORT_C_HOST), {examples}};
    QTest::newRow("Python") << Host{QStringLiteral("python3"), {QStringLiteral(VELREPORT_PYTHON_HOST),
                                                                 QStringLiteral(VELREPORT_SHARED_LIBRARY), examples}};
    QTest::newRow("Qt") << Host{QStringLiteral(VELREPORT_QT_HOST), {examples}};
#endif
}

QStringList tst_ExampleHosts::run(const Host &host, const QString &base, const QStringList &variables)
{
    // A host on a server: no display, no platform chosen.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!host.program.endsWith(QLatin1String("qt-host")))
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    else
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString &variable : variables) {
        const int equals = variable.indexOf(QLatin1Char('='));
        environment.insert(variable.left(equals), variable.mid(equals + 1));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(host.program, host.arguments + QStringList{base});
    if (!process.waitForFinished(120000))
        return {QStringLiteral("host did not finish")};
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {QStringLiteral("host failed: ") + out + err};
    if (out.trimmed() != QLatin1String("PDF written to ") + base + QLatin1String(".pdf"))
        return {QStringLiteral("host said: ") + out};
    if (!err.contains(QLatin1String("VELReportCore: Success")) && !host.program.endsWith(QLatin1String("qt-host")))
        return {QStringLiteral("no stage line: ") + err};
    return pageTexts(base + QLatin1String(".pdf"));
}

void tst_ExampleHosts::hosts()
{
    QFETCH(Host, host);
    const QString base = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    const QStringList pages = run(host, base);
    QVERIFY2(pages.size() >= 3, qPrintable(pages.join('\n')));
    m_pages.insert(QString::fromLatin1(QTest::currentDataTag()), pages);

    // Cover, directory and content each start on a page of their own.
    QVERIFY2(pages.first().contains(QLatin1String("Quarterly sales report")), qPrintable(pages.first()));
    QVERIFY(pages.first().contains(QLatin1String("Northwind Traders")));
    const QString directory = pages.at(1);
    // The directory band file's title, and its entries with page numbers.
    QVERIFY2(directory.contains(QLatin1String("Contents")), qPrintable(directory));
    // Each entry: its number, its heading, then (after blanks or leader dots) its page.
    for (const char *entry : {"1 Summary", "2 Orders by region", "3 Notes", "3.1 Method", "3.2 Sources"}) {
        const QRegularExpression withPage(QRegularExpression::escape(QLatin1String(entry))
                                          + QStringLiteral("[\\s.\u00b7\u2026_-]*\\d+(?![.\\d])"));
        QVERIFY2(withPage.match(directory).hasMatch(), entry);
    }

    const QString content = pages.mid(2).join(QLatin1Char('\n'));
    QVERIFY2(content.contains(QLatin1String("Northwind Traders - Quarterly sales report")), qPrintable(content));
    QVERIFY(content.contains(QLatin1String("Page 1 of")));
    QVERIFY(content.contains(QLatin1String("Made with velreport from per-band templates")));
    QVERIFY(content.contains(QLatin1String("41,250.00")));
    QVERIFY(content.contains(QLatin1String("Anna Berg")));
    QVERIFY(content.contains(QLatin1String("10248")) && content.contains(QLatin1String("Vins et alcools Chevalier")));
    QVERIFY(content.contains(QLatin1String("Richter Supermarkt")));
    QVERIFY(!content.contains(QLatin1String("$F{")));
}

void tst_ExampleHosts::sameReportFromEveryHost()
{
    QCOMPARE(m_pages.size(), 3);
    QCOMPARE(m_pages.value(QStringLiteral("Python")), m_pages.value(QStringLiteral("C")));
    QCOMPARE(m_pages.value(QStringLiteral("Qt")), m_pages.value(QStringLiteral("C")));
}

void tst_ExampleHosts::hostsInEnvironments_data()
{
    // Hosts without an application object of their own, in environments as
    // servers and containers have them: each makes the same report.
    QTest::addColumn<Host>("host");
    QTest::addColumn<QStringList>("variables");
#ifdef VELREPORT_C_HOST
    const QString examples = QStringLiteral(VELREPORT_EXAMPLES_DIR);
    const QList<QPair<const char *, Host>> hosts{
        {"C", Host{QStringLiteral(VELREPORT_C_HOST), {examples}}},
        {"Python", Host{QStringLiteral("python3"), {QStringLiteral(VELREPORT_PYTHON_HOST),
                                                     QStringLiteral(VELREPORT_SHARED_LIBRARY), examples}}}};
    const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    const QList<QPair<const char *, QStringList>> environments{
        {"stale DISPLAY", {"DISPLAY=:99"}},
        {"Wayland socket gone", {"WAYLAND_DISPLAY=wayland-9", "XDG_RUNTIME_DIR=" + runtime}},
        {"xcb platform", {"QT_QPA_PLATFORM=xcb"}},
        {"misspelt platform", {"QT_QPA_PLATFORM=offscren"}},
        {"minimal platform", {"QT_QPA_PLATFORM=minimal"}}};
    for (const auto &host : hosts)
        for (const auto &environment : environments)
            QTest::addRow("%s, %s", host.first, environment.first) << host.second << environment.second;
#endif
}

void tst_ExampleHosts::hostsInEnvironments()
{
    QFETCH(Host, host);
    QFETCH(QStringList, variables);

    const QString base = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    const QStringList pages = run(host, base, variables);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(','), 0, 0);
    QCOMPARE(pages, m_pages.value(name));
}

void tst_ExampleHosts::emptyFieldsKeepTheirColumns_data()
{
    hosts_data();
}

void tst_ExampleHosts::emptyFieldsKeepTheirColumns()
{
#ifdef VELREPORT_C_HOST
    QFETCH(Host, host);
    // The example with a manager left empty: the sales after it stay in their
    // column, and every host reads the same records.
    const QString examples = m_dir.filePath(QStringLiteral("empty-field"));
    if (!QFileInfo::exists(examples)) {
        QVERIFY(QDir().mkpath(examples + QLatin1String("/templates")));
        const QDir source(QStringLiteral(VELREPORT_EXAMPLES_DIR));
        for (const QString &name : QDir(source.filePath(QStringLiteral("templates"))).entryList(QDir::Files))
            QFile::copy(source.filePath(QStringLiteral("templates/") + name), examples + QLatin1String("/templates/") + name);
        QFile in(source.filePath(QStringLiteral("records.tsv")));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray records = in.readAll();
        QVERIFY(records.contains("region\tSouth\tCarlos Diaz\t13,600.00"));
        records.replace("region\tSouth\tCarlos Diaz\t13,600.00", "region\tSouth\t\t13,600.00");
        QFile out(examples + QLatin1String("/records.tsv"));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(records) == records.size());
    }
    Host edited = host;
    edited.arguments.last() = examples;
    const QString base = m_dir.filePath(QStringLiteral("empty-field-") + QString::fromLatin1(QTest::currentDataTag()));
    const QStringList pages = run(edited, base);
    QVERIFY2(pages.size() >= 3, qPrintable(pages.join('\n')));
    const QString content = pages.mid(2).join(QLatin1Char('\n'));
    QVERIFY(!content.contains(QLatin1String("Carlos Diaz")));
    // South's sales stand under North's, in the sales column.
    const QString pdf = base + QLatin1String(".pdf");
    QVERIFY(wordMiddle(pdf, QStringLiteral("18,400.00")) > 0);
    QVERIFY(qAbs(wordMiddle(pdf, QStringLiteral("13,600.00")) - wordMiddle(pdf, QStringLiteral("18,400.00"))) < 1);
    QStringList expected = run(host, base + QLatin1String("-unchanged"));
    for (QString &page : expected)
        page.replace(QLatin1String("Carlos Diaz"), QString());
    QCOMPARE(pages.mid(2).join(QLatin1Char(' ')).simplified(), expected.mid(2).join(QLatin1Char(' ')).simplified());
#endif
}

QTEST_GUILESS_MAIN(tst_ExampleHosts)
#include "tst_examplehosts.moc"
