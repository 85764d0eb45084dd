#ifndef APPLICATIONSCOPE_H
#define APPLICATIONSCOPE_H

class QApplication;

namespace VEL_Report {

// The application object of one exporting C call. A host that has one keeps
// it; otherwise one is made for the call and ended with it. A host without a
// display (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM) gets the offscreen
// platform for the call, so Qt does not abort it.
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
    bool m_platformSet = false;
};

} // namespace VEL_Report

#endif // APPLICATIONSCOPE_H
