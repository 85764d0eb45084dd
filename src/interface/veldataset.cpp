/*
 * Gives records a QObject base without a parent, so no parent deletes them.
 */
#include "veldataset.h"

namespace VEL_Report {

VELDataSet::VELDataSet()
    : QObject(nullptr)
{
}

VELDataSet::~VELDataSet() = default;

} // namespace VEL_Report
