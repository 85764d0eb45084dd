#ifndef VELBANDHEADER_H
#define VELBANDHEADER_H

#include "velbandinterface.h"

namespace VEL_Report {

class VELBandHeaderPrivate;

// The page header band, a child of the content band.
class VELBandHeader : public VELBandInterface
{
    Q_OBJECT

public:
    explicit VELBandHeader(QObject *parent = nullptr);

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *clone() const override;

protected:
    VELBandHeader(VELBandHeaderPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELBandHeader)
};

} // namespace VEL_Report

#endif // VELBANDHEADER_H
