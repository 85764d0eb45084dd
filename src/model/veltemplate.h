#ifndef VELTEMPLATE_H
#define VELTEMPLATE_H

#include "velbandinterface.h"

namespace VEL_Report {

class VELTemplatePrivate;

// A band the template reader creates for a template element.
class VELTemplate : public VELBandInterface
{
    Q_OBJECT

public:
    explicit VELTemplate(QObject *parent = nullptr);

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *clone() const override;

protected:
    VELTemplate(VELTemplatePrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELTemplate)
};

} // namespace VEL_Report

#endif // VELTEMPLATE_H
