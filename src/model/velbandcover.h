/*
 * Declares the cover band, which adds a page number property to the shared band properties.
 */
#ifndef VELBANDCOVER_H
#define VELBANDCOVER_H

#include "velbandinterface.h"

namespace VEL_Report {

class VELBandCoverPrivate;

// The cover band: the items of the cover pages.
class VELBandCover : public VELBandInterface
{
    Q_OBJECT
    Q_PROPERTY(int pageNum READ pageNum WRITE setPageNum)

public:
    explicit VELBandCover(QObject *parent = nullptr);

    int pageNum() const;
    void setPageNum(int pageNum);

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *clone() const override;

protected:
    // Lets clone() hand in already copied data; d must be a VELBandCoverPrivate, since d_func()
    // casts to it unchecked.
    VELBandCover(VELBandCoverPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELBandCover)
};

} // namespace VEL_Report

#endif // VELBANDCOVER_H
