#ifndef PACKAGECHECK_H
#define PACKAGECHECK_H

// Word packages checked against the Office Open XML transitional schemas of
// tests/data/ooxml-schemas with xmllint (libxml2-utils): every XML part must
// validate, every other part must be a picture under word/media/.

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace PackageCheck {

// What is wrong with the package, one line a problem; empty when every part validates.
QStringList problems(const QString &package);

} // namespace PackageCheck

// Fails the running test when a part of the package does not validate.
#define VERIFY_PACKAGE(package)                                                                    \
    do {                                                                                           \
        const QStringList packageProblems = PackageCheck::problems(package);                       \
        QVERIFY2(packageProblems.isEmpty(), qPrintable(packageProblems.join(QLatin1Char('\n'))));  \
    } while (false)

// Fails the running test when a package new in a CheckedTemporaryDir does not validate.
#define VERIFY_NEW_PACKAGES(directory)                                                             \
    do {                                                                                           \
        const QStringList packageProblems = (directory).checkNewPackages();                        \
        QVERIFY2(packageProblems.isEmpty(), qPrintable(packageProblems.join(QLatin1Char('\n'))));  \
    } while (false)

// A temporary directory whose Word packages (.doc, .docx) are checked when it
// goes, so that those a connection saves as it closes are checked too: a
// package that does not validate fails the running test.
class CheckedTemporaryDir : public QTemporaryDir
{
public:
    CheckedTemporaryDir() = default;
    ~CheckedTemporaryDir();
    Q_DISABLE_COPY(CheckedTemporaryDir)

    // The problems of the packages below the directory that are new or changed
    // since the last check.
    QStringList checkNewPackages();

private:
    QHash<QString, QByteArray> m_checked; // path -> digest of the bytes checked
};

#endif // PACKAGECHECK_H
