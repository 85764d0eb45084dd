#include "wordenums.h"

#include "automation/automationdispatch.h"

namespace VEL_Report {

namespace {

struct Enumerator
{
    const char *name;
    int value;
};

struct Enumeration
{
    const char *name;
    std::initializer_list<Enumerator> enumerators;
};

const Enumeration &enumeration(WordEnums::Kind kind)
{
    static const Enumeration table[] = {
        { "WdParagraphAlignment", { { "wdAlignParagraphLeft", 0 }, { "wdAlignParagraphCenter", 1 },
                                    { "wdAlignParagraphRight", 2 }, { "wdAlignParagraphJustify", 3 } } },
        { "WdBorderType", { { "wdBorderTop", -1 }, { "wdBorderLeft", -2 }, { "wdBorderBottom", -3 },
                            { "wdBorderRight", -4 }, { "wdBorderHorizontal", -5 },
                            { "wdBorderVertical", -6 } } },
        // "DefaultBorderLineStyle" names the default line style of new borders: single.
        { "WdLineStyle", { { "wdLineStyleNone", 0 }, { "wdLineStyleSingle", 1 },
                           { "DefaultBorderLineStyle", 1 } } },
        { "WdOrientation", { { "wdOrientPortrait", 0 }, { "wdOrientLandscape", 1 } } },
        { "WdBreakType", { { "wdSectionBreakNextPage", 2 }, { "wdLineBreak", 6 }, { "wdPageBreak", 7 } } },
        { "WdSeekView", { { "wdSeekMainDocument", 0 }, { "wdSeekCurrentPageHeader", 9 },
                          { "wdSeekCurrentPageFooter", 10 } } },
        { "WdViewType", { { "wdNormalView", 1 }, { "wdOutlineView", 2 }, { "wdPrintView", 3 },
                          { "wdPrintPreview", 4 }, { "wdMasterView", 5 }, { "wdWebView", 6 },
                          { "wdReadingView", 7 }, { "wdConflictView", 8 } } },
        { "WdLineSpacing", { { "wdLineSpaceSingle", 0 }, { "wdLineSpace1pt5", 1 },
                             { "wdLineSpaceDouble", 2 }, { "wdLineSpaceAtLeast", 3 },
                             { "wdLineSpaceExactly", 4 }, { "wdLineSpaceMultiple", 5 } } },
        { "WdCellVerticalAlignment", { { "wdCellAlignVerticalTop", 0 },
                                       { "wdCellAlignVerticalCenter", 1 },
                                       { "wdCellAlignVerticalBottom", 3 } } },
        { "WdPageNumberStyle", { { "wdPageNumberStyleArabic", 0 } } },
        { "WdPageNumberAlignment", { { "wdAlignPageNumberLeft", 0 }, { "wdAlignPageNumberCenter", 1 },
                                     { "wdAlignPageNumberRight", 2 } } },
        { "WdFieldType", { { "wdFieldNumPages", 26 }, { "wdFieldPage", 33 }, { "wdFieldPageRef", 37 } } },
        { "WdAutoFitBehavior", { { "wdAutoFitFixed", 0 }, { "wdAutoFitContent", 1 },
                                 { "wdAutoFitWindow", 2 } } },
        { "WdRowAlignment", { { "wdAlignRowLeft", 0 }, { "wdAlignRowCenter", 1 },
                              { "wdAlignRowRight", 2 } } },
        { "WdGoToItem", { { "wdGoToSection", 0 } } },
        { "WdGoToDirection", { { "wdGoToLast", -1 }, { "wdGoToFirst", 1 }, { "wdGoToAbsolute", 1 },
                               { "wdGoToNext", 2 }, { "wdGoToPrevious", 3 } } },
        { "WdUnits", { { "wdCharacter", 1 }, { "wdParagraph", 4 }, { "wdLine", 5 },
                       { "wdStory", 6 } } },
        { "WdMovementType", { { "wdMove", 0 }, { "wdExtend", 1 } } },
    };
    return table[kind];
}

} // namespace

QString WordEnums::kindName(Kind kind)
{
    return QString::fromLatin1(enumeration(kind).name);
}

bool WordEnums::value(Kind kind, const QVariant &value, int *result, QString *error)
{
    const Enumeration &known = enumeration(kind);
    int number = 0;
    bool numeric = false;
    if (value.userType() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) {
            *error = QStringLiteral("rejects an empty %1 name").arg(kindName(kind));
            return false;
        }
        // Names come as the word processor spells them; other cases match too.
        for (Qt::CaseSensitivity sensitivity : { Qt::CaseSensitive, Qt::CaseInsensitive }) {
            for (const Enumerator &enumerator : known.enumerators) {
                if (text.compare(QLatin1String(enumerator.name), sensitivity) == 0) {
                    *result = enumerator.value;
                    return true;
                }
            }
        }
        number = text.toInt(&numeric);
        if (!numeric) {
            *error = QStringLiteral("rejects \"%1\": no %2 of that name").arg(text, kindName(kind));
            return false;
        }
    } else {
        number = Automation::toInt(value, &numeric);
        if (!numeric) {
            *error = QStringLiteral("needs a %1 value").arg(kindName(kind));
            return false;
        }
    }
    for (const Enumerator &enumerator : known.enumerators) {
        if (enumerator.value == number) {
            *result = number;
            return true;
        }
    }
    *error = QStringLiteral("rejects %1: no %2 of that value").arg(number).arg(kindName(kind));
    return false;
}

} // namespace VEL_Report
