#ifndef VELFRAME_H
#define VELFRAME_H

#include <QtCore/QObject>

namespace VEL_Report {

// Holder of an enumeration for the meta-object system; never instantiated.
class VELFrame : public QObject
{
    Q_OBJECT
public:
    enum FrameFlag { FrameNothing = 0, FrameLeft = 1, FrameRight = 2, FrameTop = 4, FrameBottom = 8, FrameAll = 15 };
    Q_ENUM(FrameFlag)

private:
    VELFrame() = delete;
};

} // namespace VEL_Report

#endif // VELFRAME_H
