#ifndef VELIMAGE_P_H
#define VELIMAGE_P_H

#include "velitem_p.h"

#include <QtCore/QSize>

namespace VEL_Report {

class VELImagePrivate : public VELItemPrivate
{
public:
    VELImagePrivate() = default;
    VELImagePrivate(const VELImagePrivate &other) = default;

    int showmode = 1;
    int widthmode = 0;
    int heightmode = 0;
    QSize size = QSize(0, 0);
    double opacity = 0.0;
    // The picture's own size as measured from the file; invalid until measured.
    QSize naturalSize;
};

} // namespace VEL_Report

#endif // VELIMAGE_P_H
