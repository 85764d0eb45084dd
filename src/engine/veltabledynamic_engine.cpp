// Binding and render building of dynamic tables.

#include "veltabledynamic.h"

namespace VEL_Report {

int VELTableDynamic::fillData(const FieldConditions &)
{
    // Not expanded yet: the table keeps its template as it stands.
    return 0;
}

VELRenderTable *VELTableDynamic::createRenderTable()
{
    // Not built yet: there is no render table for a dynamic table.
    return nullptr;
}

} // namespace VEL_Report
