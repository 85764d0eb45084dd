#ifndef VELTEXT_P_H
#define VELTEXT_P_H

#include "velitem_p.h"

namespace VEL_Report {

class VELTextPrivate : public VELItemPrivate
{
public:
    VELTextPrivate() = default;
    VELTextPrivate(const VELTextPrivate &other) = default;

    int textclose = 0;
    int charformat = 128;
    int spaceflag = 0;
    int wrapflag = -1;
    // Binding gave the text a record's value; templates do not carry it.
    bool holdsValue = false;
};

} // namespace VEL_Report

#endif // VELTEXT_P_H
