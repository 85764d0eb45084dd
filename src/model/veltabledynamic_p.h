/*
 * Holds the settings of a record-driven table on top of those common to all tables, with the
 * values a new table starts from.
 */
#ifndef VELTABLEDYNAMIC_P_H
#define VELTABLEDYNAMIC_P_H

#include "veltable_p.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace VEL_Report {

class VELTableDynamicPrivate : public VELTablePrivate
{
public:
    VELTableDynamicPrivate() = default;
    // Memberwise for the fields below, but the base part runs VELTablePrivate's own copy
    // constructor, which leaves the export geometry at 0.
    VELTableDynamicPrivate(const VELTableDynamicPrivate &other) = default;

    bool titlerepeat = false;
    bool colrepeat = true;
    bool colshow = true;
    QStringList tablenames;
    QStringList fieldkeys;
    QString dynamickey = QStringLiteral("");
    bool dynamic = false;
    bool linewrap = true;
    bool shownorecord = true;
    // 0 is VELTableType::NoBreak.
    int breaktype = 0;
    bool transpose = false;
    // 0 is VELTableType::Nothing.
    int tablebordertype = 0;
    int subHeaderPos = 0;
};

} // namespace VEL_Report

#endif // VELTABLEDYNAMIC_P_H
