#ifndef ITEMPROPERTIES_H
#define ITEMPROPERTIES_H

#include <QtCore/QVariantMap>

class QObject;

// Fixtures for report items read and written through their Qt properties.
namespace TestSupport {

// Every property an item declares from VELBaseItemInterface on, by name.
QVariantMap itemProperties(const QObject *item);

// Writes a value different from the current one to each of those properties;
// true when every property then reads back the value written.
bool changeItemProperties(QObject *item);

} // namespace TestSupport

#endif // ITEMPROPERTIES_H
