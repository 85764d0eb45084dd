#include "baseformat.h"

namespace VEL_Report {

// Out of line, so that the library holds the one vtable and type information
// of each record that a host's objects and the adapter's type checks share.
BaseFormat::~BaseFormat() = default;
BandFormat::~BandFormat() = default;
TableFormat::~TableFormat() = default;
CellFormat::~CellFormat() = default;
ParagraphFormat::~ParagraphFormat() = default;
TextFormat::~TextFormat() = default;
ImageFormat::~ImageFormat() = default;

} // namespace VEL_Report
