/*
 * Holds the geometry and line pens of a page, which cloning copies as a whole. The template map is
 * not among them, so a copied page starts without templates.
 */
#ifndef VELPAGEINTERFACE_P_H
#define VELPAGEINTERFACE_P_H

#include "veliteminterface_p.h"

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtGui/QPen>

namespace VEL_Report {

class VELPageInterfacePrivate : public VELItemInterfacePrivate
{
public:
    VELPageInterfacePrivate() = default;
    VELPageInterfacePrivate(const VELPageInterfacePrivate &other) = default;

    QMarginsF contentMargins;
    int orientation = 0;
    int pageNumber = 0;
    double contentTop = 0;
    double contentBottom = 0;
    QMarginsF headerMargins;
    QMarginsF footerMargins;
    double headerTop = 0;
    double headerBottom = 0;
    double footerTop = 0;
    double footerBottom = 0;
    int kind = 0;
    // A default QPen would draw a solid black line; with NoPen no line is drawn until a pen is
    // set.
    QPen headerLinePen = QPen(Qt::NoPen);
    QPen footerLinePen = QPen(Qt::NoPen);
    double headerLeft = 0;
    double headerRight = 0;
    double footerLeft = 0;
    double footerRight = 0;
    // Invalid until set, as a default QSize is -1 by -1.
    QSize pageSize;
};

} // namespace VEL_Report

#endif // VELPAGEINTERFACE_P_H
