#ifndef VELIMAGETYPE_H
#define VELIMAGETYPE_H

#include <QtCore/QObject>

namespace VEL_Report {

// Holder of the image sizing enumerations for the meta-object system; never instantiated.
class VELImageType : public QObject
{
    Q_OBJECT
public:
    enum ImageWidthFlag { SelfWidth = 0, DefinedWidth = 1 };
    Q_ENUM(ImageWidthFlag)
    enum ImageHeightFlag { SelfHeight = 0, CalHeight = 1, DefinedHeight = 2 };
    Q_ENUM(ImageHeightFlag)

private:
    VELImageType() = delete;
};

} // namespace VEL_Report

#endif // VELIMAGETYPE_H
