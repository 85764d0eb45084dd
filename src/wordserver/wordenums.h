#ifndef WORDENUMS_H
#define WORDENUMS_H

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace VEL_Report {

// The enumerations of the word-processor server. A value arrives as a number or
// as the enumerator's name in text; a name the enumeration does not hold, an
// empty text or a number outside it is rejected, never read as 0.
class WordEnums
{
public:
    enum Kind {
        ParagraphAlignment, BorderType, LineStyle, Orientation, BreakType, SeekView,
        ViewType, LineSpacingRule, CellVerticalAlignment, PageNumberStyle,
        PageNumberAlignment, FieldType, AutoFitBehavior, RowAlignment, GoToItem,
        GoToDirection, Unit, MovementType
    };

    static bool value(Kind kind, const QVariant &value, int *result, QString *error);
    static QString kindName(Kind kind);
};

} // namespace VEL_Report

#endif // WORDENUMS_H
