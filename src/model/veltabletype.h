#ifndef VELTABLETYPE_H
#define VELTABLETYPE_H

#include <QtCore/QObject>

namespace VEL_Report {

// Holder of the table border and break enumerations; never instantiated.
class VELTableType : public QObject
{
    Q_OBJECT
public:
    enum TableBoardFlag {
        Nothing = 0,
        TableHeaderBottom = 1,
        TableHeader = 2,
        TableHeaderBottomAndBottom = 3,
        TableHeaderAndBottom = 4,
        TableAll = 5
    };
    Q_ENUM(TableBoardFlag)
    enum TableBreakFlag { NoBreak = 0, NoBreakAndTile = 1, TableBreak = 2, RecordBreak = 3 };
    Q_ENUM(TableBreakFlag)

private:
    VELTableType() = delete;
};

} // namespace VEL_Report

#endif // VELTABLETYPE_H
