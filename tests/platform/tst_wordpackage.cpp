#include "reportbuilder.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

class TestWordPackage : public QObject
{
    Q_OBJECT

private slots:
    void smoke()
    {
        const QString dir = QStringLiteral("/tmp/wordsmoke");
        QDir().mkpath(dir);
        const ReportPictures pictures = ReportPictures::write(dir);
        QVERIFY(buildReport(dir + QStringLiteral("/report.doc"), pictures));
    }
};

// The test class is declared in this source file, so its moc code has to be included after it;
// without that the meta-object is undefined at link time.
QTEST_MAIN(TestWordPackage)
#include "tst_wordpackage.moc"
