#ifndef VELBANDAPPENDIX_H
#define VELBANDAPPENDIX_H

#include "velbandinterface.h"

namespace VEL_Report {

class VELBandAppendixPrivate;

// The appendix band: loaded and saved with templates, produces no output.
class VELBandAppendix : public VELBandInterface
{
    Q_OBJECT

public:
    explicit VELBandAppendix(QObject *parent = nullptr);

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *clone() const override;

protected:
    VELBandAppendix(VELBandAppendixPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELBandAppendix)
};

} // namespace VEL_Report

#endif // VELBANDAPPENDIX_H
