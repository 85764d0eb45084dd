// Messages of the Word export that a person answers: a box or dialog opens
// only in a widget application on a real display, on the application's own
// thread; everywhere else the message goes to the log. Each case runs in a
// child process of its own platform, on an X display of its own (Xvfb) or
// offscreen.
#include "export/velexportword.h"
#include "model/velreport.h"
#include "word/qword.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTextStream>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include <cstdlib>
#include <memory>

namespace {

// The child: "--prompt-child export|dialog gui|worker" fails a Word export
// (or asks for a file name) on the application's thread or on a worker
// thread. Every box or dialog that shows is written down as "shown <class>
// <title> <text>"; one on the application's thread is answered, one on any
// other thread cannot be and ends the child with 3. Last comes "answer <0|1>".
int runPromptChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool dialog = qstrcmp(argv[2], "dialog") == 0;
    const bool worker = qstrcmp(argv[3], "worker") == 0;
    QTextStream out(stdout);
    bool answer = true;
    const auto attempt = [&answer, dialog] {
        if (dialog) {
            QWord word;
            answer = word.createNewWordWithDialog(QDir::tempPath());
        } else {
            VEL_Report::VELReport report;
            VEL_Report::VELExportWORD exporter(&report);
            answer = exporter.exportFile(QString());
        }
    };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&app, &out] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *shown = qobject_cast<QDialog *>(widget);
            if (!shown || !shown->isVisible())
                continue;
            const auto *box = qobject_cast<QMessageBox *>(shown);
            out << "shown " << shown->metaObject()->className() << ' ' << shown->windowTitle() << ' '
                << (box ? box->text() : QString()) << '\n';
            out.flush();
            if (shown->thread() != app.thread())
                std::_Exit(3);
            shown->reject();
        }
    });
    watch.start(20);
    if (worker) {
        const std::unique_ptr<QThread> thread(QThread::create(attempt));
        QObject::connect(thread.get(), &QThread::finished, &app, &QCoreApplication::quit);
        thread->start();
        app.exec();
        thread->wait();
    } else {
        QTimer::singleShot(0, &app, [&attempt, &app] {
            attempt();
            app.quit();
        });
        app.exec();
    }
    out << "answer " << int(answer) << '\n';
    return 0;
}

} // namespace

class tst_ExportWordPrompt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void asksOnlyWhereAPersonCanAnswer_data();
    void asksOnlyWhereAPersonCanAnswer();

private:
    QProcess m_display; // Xvfb, serving m_displayName
    QString m_displayName;
};

void tst_ExportWordPrompt::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return;
    // Xvfb takes the first free display and names it on standard output.
    m_display.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("800x600x24")});
    QVERIFY(m_display.waitForStarted());
    while (!m_display.canReadLine() && m_display.waitForReadyRead(30000)) {
    }
    const QString number = QString::fromLatin1(m_display.readLine()).trimmed();
    QVERIFY2(!number.isEmpty(), qPrintable(QString::fromLocal8Bit(m_display.readAllStandardError())));
    m_displayName = QLatin1Char(':') + number;
}

void tst_ExportWordPrompt::cleanupTestCase()
{
    if (m_display.state() == QProcess::NotRunning)
        return;
    m_display.terminate();
    m_display.waitForFinished();
}

void tst_ExportWordPrompt::asksOnlyWhereAPersonCanAnswer_data()
{
    QTest::addColumn<QString>("what");  // "export": a Word export that cannot create its document; "dialog": the file name asked for
    QTest::addColumn<bool>("display");  // on an X display, else offscreen
    QTest::addColumn<QString>("thread"); // "gui" or "worker"
    QTest::addColumn<QString>("shown");  // the box or dialog shown, or empty
    QTest::addColumn<QString>("logged"); // the warning logged, or empty

    const QString failed = QStringLiteral("Error Failed to create word file!");
    const QString asked = QStringLiteral("Report Information");
    QTest::newRow("export, display, GUI thread") << "export" << true << "gui" << ("QMessageBox " + failed) << "";
    QTest::newRow("export, display, worker thread") << "export" << true << "worker" << "" << failed;
    QTest::newRow("export, offscreen, GUI thread") << "export" << false << "gui" << "" << failed;
    QTest::newRow("export, offscreen, worker thread") << "export" << false << "worker" << "" << failed;
    QTest::newRow("dialog, display, GUI thread") << "dialog" << true << "gui" << ("QFileDialog " + asked + ' ') << "";
    QTest::newRow("dialog, display, worker thread") << "dialog" << true << "worker" << "" << asked;
}

void tst_ExportWordPrompt::asksOnlyWhereAPersonCanAnswer()
{
    QFETCH(QString, what);
    QFETCH(bool, display);
    QFETCH(QString, thread);
    QFETCH(QString, shown);
    QFETCH(QString, logged);
    if (display && m_displayName.isEmpty())
        QSKIP("Xvfb is missing");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), display ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    if (display) {
        environment.insert(QStringLiteral("DISPLAY"), m_displayName);
        // Under the leak check, Qt's X platform leaves allocations of the
        // session bus and of libraries it has unloaded again, which no
        // suppression can name; these children check what is shown only.
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        if (!sanitizer.isEmpty())
            environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer + QStringLiteral(":detect_leaks=0"));
    } else {
        environment.remove(QStringLiteral("DISPLAY"));
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--prompt-child"), what, thread});
    // A box nobody answers would hold the child for ever.
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(QStringLiteral("exit %1\n%2\n%3").arg(child.exitCode()).arg(output, errors)));
    QStringList expected;
    if (!shown.isEmpty())
        expected << QStringLiteral("shown ") + shown;
    expected << QStringLiteral("answer 0");
    QCOMPARE(output.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    if (logged.isEmpty())
        QVERIFY2(!errors.contains(QLatin1String("Failed to create word file!")) && !errors.contains(QLatin1String("Report Information")),
                 qPrintable(errors));
    else
        QVERIFY2(errors.contains(logged), qPrintable(errors));
}

int main(int argc, char *argv[])
{
    if (argc > 3 && qstrcmp(argv[1], "--prompt-child") == 0)
        return runPromptChild(argc, argv);
    QApplication app(argc, argv);
    tst_ExportWordPrompt test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exportwordprompt.moc"
