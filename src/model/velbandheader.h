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
    // Bands are never copied through the item protocol: always null.
    VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    // Bands take no part in binding: values and commands are ignored.
    void setValue(const QString &value, int index) override;
    void handleCommand(ItemCommand &command) override;
    VELBaseItemInterface *clone() const override;

protected:
    VELBandHeader(VELBandHeaderPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELBandHeader)
};

} // namespace VEL_Report

#endif // VELBANDHEADER_H
