#ifndef VELBANDFOOTER_H
#define VELBANDFOOTER_H

#include "velbandinterface.h"

namespace VEL_Report {

class VELBandFooterPrivate;

// The page footer band, a child of the content band.
class VELBandFooter : public VELBandInterface
{
    Q_OBJECT

public:
    explicit VELBandFooter(QObject *parent = nullptr);

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *clone() const override;

protected:
    VELBandFooter(VELBandFooterPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELBandFooter)
};

} // namespace VEL_Report

#endif // VELBANDFOOTER_H
