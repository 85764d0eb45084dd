/*
 * Keeps colours, font and alignment in the private object created by the most derived constructor,
 * so one allocation serves the whole class chain.
 */
#include "veliteminterface.h"
#include "veliteminterface_p.h"

namespace VEL_Report {

VELItemInterface::VELItemInterface(QObject *parent)
    : VELItemInterface(new VELItemInterfacePrivate, parent)
{
}

// Subclasses enter here with their own private, which must derive from VELItemInterfacePrivate
// because the accessors read it as that type.
VELItemInterface::VELItemInterface(VELItemInterfacePrivate *d, QObject *parent)
    : VELBaseItemInterface(d, parent)
{
}

QColor VELItemInterface::backcolor() const
{
    return d_func()->backcolor;
}

void VELItemInterface::setBackcolor(const QColor &color)
{
    // Only stores the colour; no signal is emitted here.
    d_func()->backcolor = color;
}

QColor VELItemInterface::textcolor() const
{
    return d_func()->textcolor;
}

void VELItemInterface::setTextcolor(const QColor &color)
{
    d_func()->textcolor = color;
}

QFont VELItemInterface::font() const
{
    return d_func()->font;
}

void VELItemInterface::setFont(const QFont &font)
{
    d_func()->font = font;
}

Qt::Alignment VELItemInterface::align() const
{
    return d_func()->align;
}

void VELItemInterface::setAlign(Qt::Alignment align)
{
    d_func()->align = align;
}

} // namespace VEL_Report
