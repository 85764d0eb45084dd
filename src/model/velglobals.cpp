#include "velglobals.h"

namespace VEL_Report {

DataRegistry dataRegistry;

} // namespace VEL_Report
