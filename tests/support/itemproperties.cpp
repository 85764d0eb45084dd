#include "itemproperties.h"

#include "velbaseiteminterface.h"

#include <QtCore/QMetaProperty>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPen>

namespace TestSupport {

QVariant changedValue(const QByteArray &type, const QVariant &current)
{
    if (type == "int")
        return current.toInt() + 7;
    if (type == "bool")
        return !current.toBool();
    if (type == "double")
        return current.toDouble() + 1.5;
    if (type == "QString")
        return current.toString() + QStringLiteral("x");
    if (type == "QStringList")
        return current.toStringList() << QStringLiteral("added");
    if (type == "QColor")
        return current.value<QColor>() == QColor(Qt::darkCyan) ? QColor(Qt::darkRed) : QColor(Qt::darkCyan);
    if (type == "QFont") {
        QFont font = current.value<QFont>();
        font.setBold(!font.bold());
        font.setPixelSize(font.pixelSize() == 33 ? 34 : 33);
        return font;
    }
    if (type == "QPen") {
        QPen pen = current.value<QPen>();
        pen.setWidth(pen.width() + 3);
        return pen;
    }
    if (type == "QBrush")
        return QBrush(current.value<QBrush>().style() == Qt::SolidPattern ? Qt::Dense3Pattern : Qt::SolidPattern);
    if (type == "QRectF")
        return current.toRectF().adjusted(1, 2, 3, 4);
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
        properties.insert(QString::fromLatin1(property.name()), property.read(item));
    }
    return properties;
}

bool changeItemProperties(QObject *item)
{
    const QMetaObject *meta = item->metaObject();
    for (int i = VEL_Report::VELBaseItemInterface::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = changedValue(property.typeName(), property.read(item));
        if (!value.isValid() || !property.write(item, value) || property.read(item) != value)
            return false;
    }
    return true;
}

} // namespace TestSupport
