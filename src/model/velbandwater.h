/*
 * Declares a band that adds a page number to the inherited band properties and can create or clone
 * itself.
 */
#ifndef VELBANDWATER_H
#define VELBANDWATER_H

#include "velbandinterface.h"

namespace VEL_Report {

class VELBandWaterPrivate;

// The watermark band.
class VELBandWater : public VELBandInterface
{
    Q_OBJECT
    Q_PROPERTY(int pageNum READ pageNum WRITE setPageNum)

public:
    explicit VELBandWater(QObject *parent = nullptr);

    int pageNum() const;
    void setPageNum(int pageNum);

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *clone() const override;

protected:
    // Takes over d, so each object needs a record of its own.
    VELBandWater(VELBandWaterPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELBandWater)
};

} // namespace VEL_Report

#endif // VELBANDWATER_H
