#include "itemproperties.h"

#include "model/velbaseiteminterface.h"

#include <QtCore/QMetaProperty>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPen>

namespace TestSupport {

QVariant changedValue(const QByteArray &type, const QVariant &current, int salt)
{
    if (type == "int")
        return current.toInt() + 7 + salt;
    if (type == "bool")
        return !current.toBool();
    if (type == "double")
        return current.toDouble() + 1.5 + salt;
    if (type == "QString")
        return current.toString() + QStringLiteral("x%1").arg(salt);
    if (type == "QStringList")
        return current.toStringList() << QStringLiteral("added %1").arg(salt);
    if (type == "QColor")
        return current.value<QColor>() == QColor(Qt::darkCyan) ? QColor(Qt::darkRed) : QColor(Qt::darkCyan);
    if (type == "QFont") {
        QFont font = current.value<QFont>();
        font.setBold(!font.bold());
        // With salt 0 a font of pixel size 33 becomes 34, and any other size becomes 33.
        font.setPixelSize(font.pixelSize() == 33 + salt ? 34 + salt : 33 + salt);
        return font;
    }
    if (type == "QPen") {
        QPen pen = current.value<QPen>();
        pen.setWidth(pen.width() + 3 + salt);
        return pen;
    }
    if (type == "QBrush")
        return QBrush(current.value<QBrush>().style() == Qt::SolidPattern ? Qt::Dense3Pattern : Qt::SolidPattern);
    // With salt 0 a rectangle at (0, 0) of 10 by 10 moves to (1, 2) and grows to 12 by 12.
    if (type == "QRectF")
        return current.toRectF().adjusted(1, 2, 3 + salt, 4 + salt);
    if (type == "QSize") {
        const QSize size = current.toSize();
        // A default QSize is -1 by -1; clamping to 0 first turns it into 5 by 6 for salt 0.
        return QSize(qMax(size.width(), 0) + 5 + salt, qMax(size.height(), 0) + 6 + salt);
    }
    if (type == "Qt::Alignment") {
        const auto align = current.value<Qt::Alignment>();
        return QVariant::fromValue(align == (Qt::AlignLeft | Qt::AlignTop) ? Qt::Alignment(Qt::AlignRight)
                                                                            : Qt::AlignLeft | Qt::AlignTop);
    }
    return QVariant();
}

QVariantMap itemProperties(const QObject *item)
{
    QVariantMap properties;
    const QMetaObject *meta = item->metaObject();
    for (int i = VEL_Report::VELBaseItemInterface::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // A redeclared name has a higher index in the derived class, so its value replaces the
        // inherited one here.
        properties.insert(QString::fromLatin1(property.name()), property.read(item));
    }
    return properties;
}

QVariantList itemPropertyValues(const QObject *item)
{
    QVariantList values;
    const QMetaObject *meta = item->metaObject();
    for (int i = VEL_Report::VELBaseItemInterface::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i)
        values.append(meta->property(i).read(item));
    return values;
}

bool changeItemProperties(QObject *item)
{
    const QMetaObject *meta = item->metaObject();
    for (int i = VEL_Report::VELBaseItemInterface::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // The index serves as salt: two int properties of 0 at indexes 4 and 5 become 11 and 12.
        const QVariant value = changedValue(property.typeName(), property.read(item), i);
        if (!value.isValid())
            return false;
        // Reading back catches a setter that ignores or adjusts the value.
        bool written = property.write(item, value) && property.read(item) == value;
        // A property that a later one of the same name hides and that reports
        // that one's value (a fixed table's inherited frame) changes by name.
        if (!written && meta->indexOfProperty(property.name()) != i)
            written = item->setProperty(property.name(), value) && property.read(item) == value;
        // Properties written before a failure keep their new values.
        if (!written)
            return false;
    }
    return true;
}

} // namespace TestSupport
