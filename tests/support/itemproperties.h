#ifndef ITEMPROPERTIES_H
#define ITEMPROPERTIES_H

#include <QtCore/QByteArray>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

class QObject;

// Fixtures for report items read and written through their Qt properties.
namespace TestSupport {

// A value of the named property type that differs from current; invalid for
// a type it does not know. Different salts give different numbers, sizes,
// strings, fonts and pens, so that values written to several properties
// do not coincide.
QVariant changedValue(const QByteArray &type, const QVariant &current, int salt = 0);

// Every property an item declares from VELBaseItemInterface on, by name.
QVariantMap itemProperties(const QObject *item);

// The values of those properties by index, hidden ones included.
QVariantList itemPropertyValues(const QObject *item);

// Writes a value different from the current one, and from that of the other
// properties where the type allows, to each of those properties; true when
// every property then reads back the value written.
bool changeItemProperties(QObject *item);

} // namespace TestSupport

#endif // ITEMPROPERTIES_H
