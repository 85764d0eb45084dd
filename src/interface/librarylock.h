#ifndef LIBRARYLOCK_H
#define LIBRARYLOCK_H

#include <QtCore/QtGlobal>

namespace VEL_Report {

// Holds the library's one process-wide lock while it lives. Everything that
// touches the process-wide state (the data registry, the heading counters,
// the directory tree, the application object of a C call) runs under it, so
// a call made while another runs, on any thread, waits for it. The lock is
// recursive: a C function's calls into VELReportCore take it again.
class LibraryLock
{
public:
    LibraryLock();
    ~LibraryLock();

private:
    Q_DISABLE_COPY(LibraryLock)
};

} // namespace VEL_Report

#endif // LIBRARYLOCK_H
