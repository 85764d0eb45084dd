#ifndef VELREPORT_BASEITEM_H
#define VELREPORT_BASEITEM_H

#include "velreportglobal.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace VEL_Report {

class BaseFormat;
class CellFormat;
class ParagraphFormat;

// Items of the outside report model: plain data a host builds and owns; no
// object owns or deletes what its pointers name. Null pointers are allowed
// and skipped by the adapter.
//
// Base of the texts, images and tables. The kind tells what the item is
// (0 text, 1 image, 4 fixed table, 5 dynamic table, 6 table group); an item
// whose class or format record does not fit its kind is not mapped.
class VELREPORT_EXPORT BaseItem
{
public:
    explicit BaseItem(int kind = -1);
    virtual ~BaseItem();

    // A TextFormat, ImageFormat or TableFormat as the kind asks; not read
    // for table groups.
    BaseFormat *format = nullptr;
    int kind = -1;
    // The text of a Text, the file path of an Image.
    QString text;
};

class VELREPORT_EXPORT Text : public BaseItem
{
public:
    Text();
    ~Text() override;
};

class VELREPORT_EXPORT Image : public BaseItem
{
public:
    Image();
    ~Image() override;
};

// The content of a cell: its texts and images, in order.
class VELREPORT_EXPORT Paragraph
{
public:
    virtual ~Paragraph();

    ParagraphFormat *format = nullptr;
    QList<BaseItem *> items;
};

class VELREPORT_EXPORT Cell
{
public:
    virtual ~Cell();

    CellFormat *format = nullptr;
    Paragraph *paragraph = nullptr;
};

// A fixed table: column key to (row key to cell).
class VELREPORT_EXPORT Table : public BaseItem
{
public:
    Table();
    ~Table() override;

    // For a TableDynamic, its title cells.
    QMap<int, QMap<int, Cell *>> cells;

protected:
    explicit Table(int kind);
};

// A table whose content row repeats per data record, with title cells
// (Table::cells), one content cell per column and bottom cells.
class VELREPORT_EXPORT TableDynamic : public Table
{
public:
    TableDynamic();
    ~TableDynamic() override;

    bool hasSubTable = false;
    int subHeaderPos = 0;
    // Join fields of the sub-table.
    QStringList fieldKeys;
    TableDynamic *subTable = nullptr;
    QMap<int, Cell *> contentCells;
    QMap<int, QMap<int, Cell *>> bottomCells;
};

// Tables (and further groups) repeated once per group of records.
class VELREPORT_EXPORT TableGroup : public Table
{
public:
    TableGroup();
    ~TableGroup() override;

    QStringList fieldKeys;
    QStringList tableNames;
    QList<Table *> tables;
};

} // namespace VEL_Report

#endif // VELREPORT_BASEITEM_H
