#include "wordblock.h"

namespace VEL_Report {

WordBlock::~WordBlock() = default;

} // namespace VEL_Report
