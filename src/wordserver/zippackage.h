#ifndef ZIPPACKAGE_H
#define ZIPPACKAGE_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

namespace VEL_Report {

// The parts of a package, zipped in memory with libzip (deflated, in the
// order added).
class ZipPackage
{
public:
    void add(const QString &name, const QByteArray &data);
    bool write(QByteArray *archive, QString *error) const;

private:
    QList<QPair<QString, QByteArray>> parts;
};

} // namespace VEL_Report

#endif // ZIPPACKAGE_H
