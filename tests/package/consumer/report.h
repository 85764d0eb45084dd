// The host's own header of a name the library also installs, with the guard a
// host would give it: both stand side by side.
#ifndef REPORT_H
#define REPORT_H

struct HostReport
{
    const char *title;
};

#endif // REPORT_H
