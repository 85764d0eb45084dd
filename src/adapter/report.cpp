#include "report.h"

namespace VEL_Report {

// Out of line: the library holds the class's one vtable and type information.
Report::~Report() = default;

} // namespace VEL_Report
