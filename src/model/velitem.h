#ifndef VELITEM_H
#define VELITEM_H

#include "veliteminterface.h"

#include <QtCore/QString>

namespace VEL_Report {

class VELItemPrivate;

// Common base of texts and images: the text (a literal, a field reference or
// an image path) and how binding resolves it.
class VELItem : public VELItemInterface
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool group READ group WRITE setGroup)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(double angle READ angle WRITE setAngle)

public:
    explicit VELItem(QObject *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    bool group() const;
    void setGroup(bool group);
    double opacity() const;
    void setOpacity(double opacity);
    double angle() const;
    void setAngle(double angle);

    // The field part of the item's own "$F{table.field}" reference, or "".
    QString fieldName() const;

    // Abstract: only texts and images are cloned.
    VELBaseItemInterface *clone() const override;

protected:
    VELItem(VELItemPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELItem)
};

} // namespace VEL_Report

#endif // VELITEM_H
