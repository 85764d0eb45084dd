#ifndef VELITEMINTERFACE_H
#define VELITEMINTERFACE_H

#include "velbaseiteminterface.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

namespace VEL_Report {

class VELItemInterfacePrivate;

// Base of everything that stands inside a band: the colours, font and
// alignment that cell and text layout read.
class VELItemInterface : public VELBaseItemInterface
{
    Q_OBJECT
    Q_PROPERTY(QColor backcolor READ backcolor WRITE setBackcolor)
    Q_PROPERTY(QColor textcolor READ textcolor WRITE setTextcolor)
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(Qt::Alignment align READ align WRITE setAlign)

public:
    explicit VELItemInterface(QObject *parent = nullptr);

    QColor backcolor() const;
    void setBackcolor(const QColor &color);
    QColor textcolor() const;
    void setTextcolor(const QColor &color);
    QFont font() const;
    void setFont(const QFont &font);
    Qt::Alignment align() const;
    void setAlign(Qt::Alignment align);

protected:
    VELItemInterface(VELItemInterfacePrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELItemInterface)
};

} // namespace VEL_Report

#endif // VELITEMINTERFACE_H
