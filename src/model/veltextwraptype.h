#ifndef VELTEXTWRAPTYPE_H
#define VELTEXTWRAPTYPE_H

#include <QtCore/QObject>

namespace VEL_Report {

// Holder of an enumeration for the meta-object system; never instantiated.
class VELTextWrapType : public QObject
{
    Q_OBJECT
public:
    enum TextWrapFlag { Cut = -1, Letter = 0, Word = 1 };
    Q_ENUM(TextWrapFlag)

private:
    VELTextWrapType() = delete;
};

} // namespace VEL_Report

#endif // VELTEXTWRAPTYPE_H
