#include "librarylock.h"

#include <mutex>

namespace VEL_Report {

namespace {

// A standard mutex rather than Qt's: thread sanitizers follow it.
std::recursive_mutex &libraryMutex()
{
    static std::recursive_mutex mutex;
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
