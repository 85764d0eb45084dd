#include "librarylock.h"

#include <QtCore/QMutex>

namespace VEL_Report {

namespace {

QRecursiveMutex &libraryMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

} // namespace

LibraryLock::LibraryLock()
{
    libraryMutex().lock();
}

LibraryLock::~LibraryLock()
{
    libraryMutex().unlock();
}

} // namespace VEL_Report
