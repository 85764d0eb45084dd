#ifndef VELBANDCONTENT_H
#define VELBANDCONTENT_H

#include "velbandinterface.h"

namespace VEL_Report {

class VELBandFooter;
class VELBandHeader;
class VELBandContentPrivate;

// The report body; holds the page header and page footer bands as children.
class VELBandContent : public VELBandInterface
{
    Q_OBJECT
    Q_PROPERTY(int height READ height WRITE setHeight)
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(int left READ left WRITE setLeft)
    Q_PROPERTY(int right READ right WRITE setRight)

public:
    explicit VELBandContent(QObject *parent = nullptr);

    int height() const;
    void setHeight(int height);
    int width() const;
    void setWidth(int width);
    int left() const;
    void setLeft(int left);
    int right() const;
    void setRight(int right);

    // The first direct child of that band class, or null; deeper bands are not found.
    VELBandHeader *headerBand() const;
    VELBandFooter *footerBand() const;

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *clone() const override;

protected:
    VELBandContent(VELBandContentPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELBandContent)
};

} // namespace VEL_Report

#endif // VELBANDCONTENT_H
