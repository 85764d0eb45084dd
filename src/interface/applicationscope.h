#ifndef APPLICATIONSCOPE_H
#define APPLICATIONSCOPE_H

class QApplication;

namespace VEL_Report {

// The application object of one exporting C call. A host that has one keeps
// it; otherwise one is made for the call and ended with it. The library only
// writes files, so the one it makes always runs on the offscreen platform,
// whatever DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM say: a display that
// is gone or a platform that cannot start would otherwise abort the host.
class ApplicationScope
{
public:
    ApplicationScope();
    ~ApplicationScope();

    // False when the host's own application object is not a GUI one: the
    // layout needs fonts, which need a QGuiApplication.
    bool ready() const;

private:
    ApplicationScope(const ApplicationScope &) = delete;
    ApplicationScope &operator=(const ApplicationScope &) = delete;

    QApplication *m_application = nullptr;
};

} // namespace VEL_Report

#endif // APPLICATIONSCOPE_H
