/*
 * Builds test data paths from a directory fixed at compile time.
 */
#include "testsupport.h"

namespace TestSupport {

QString dataPath(const QString &relative)
{
    return QStringLiteral(VELREPORT_TEST_DATA_DIR "/") + relative;
}

} // namespace TestSupport
