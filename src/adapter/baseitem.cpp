#include "baseitem.h"

namespace VEL_Report {

BaseItem::BaseItem(int kind)
    : kind(kind)
{
}

// Destructors out of line: the library holds the one vtable and type
// information of each class, shared by a host's objects and the adapter.
BaseItem::~BaseItem() = default;

Text::Text()
    : BaseItem(0)
{
}

Text::~Text() = default;

Image::Image()
    : BaseItem(1)
{
}

Image::~Image() = default;

Paragraph::~Paragraph() = default;

Cell::~Cell() = default;

Table::Table()
    : BaseItem(4)
{
}

Table::Table(int kind)
    : BaseItem(kind)
{
}

Table::~Table() = default;

TableDynamic::TableDynamic()
    : Table(5)
{
}

TableDynamic::~TableDynamic() = default;

TableGroup::TableGroup()
    : Table(6)
{
}

TableGroup::~TableGroup() = default;

} // namespace VEL_Report
