#ifndef CLASSSCHEMA_H
#define CLASSSCHEMA_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

class QObject;

// The Qt property schema of every report class, in one table: what templates
// read and write by name.
namespace TestSupport {

struct PropertySpec
{
    QByteArray name;
    QByteArray type;        // type name as the meta-object gives it
    QVariant defaultValue;  // value of a new object, type included
    QByteArray declaredBy;  // class that declares the property
};

struct ClassSchema
{
    QString className;          // without namespace: "VELCell", "VELReport", ...
    QByteArray superClass;      // full name of the direct base class
    QList<PropertySpec> properties; // every property from index 0, in meta-object order
};

const QList<ClassSchema> &classSchemas();

// A new default object of the named report class or VELReport, or null.
QObject *makeReportObject(const QString &className, QObject *parent = nullptr);

} // namespace TestSupport

#endif // CLASSSCHEMA_H
