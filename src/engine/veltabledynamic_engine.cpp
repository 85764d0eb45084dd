// Binding of dynamic tables.

#include "veltabledynamic.h"

namespace VEL_Report {

int VELTableDynamic::fillData(const FieldConditions &)
{
    // Not expanded yet: the table keeps its template as it stands.
    return 0;
}

} // namespace VEL_Report
