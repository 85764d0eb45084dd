#ifndef VELCOLUMNHEADER_H
#define VELCOLUMNHEADER_H

#include "velcolumn.h"

namespace VEL_Report {

class VELColumnHeaderPrivate;

// A column of a fixed table, or a title column of a dynamic table.
class VELColumnHeader : public VELColumn
{
    Q_OBJECT

public:
    explicit VELColumnHeader(QObject *parent = nullptr);

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *clone() const override;

protected:
    VELColumnHeader(VELColumnHeaderPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELColumnHeader)
};

} // namespace VEL_Report

#endif // VELCOLUMNHEADER_H
