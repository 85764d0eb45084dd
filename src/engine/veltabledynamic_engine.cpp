// Render building of dynamic tables.

#include "veltabledynamic.h"

namespace VEL_Report {

VELRenderTable *VELTableDynamic::createRenderTable()
{
    // Not built yet: there is no render table for a dynamic table.
    return nullptr;
}

} // namespace VEL_Report
