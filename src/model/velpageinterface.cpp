/*
 * Holds a page's geometry and makes new pages by copying existing ones. The geometry sits in the
 * private object, so cloning copies it in one step, while the cells are Qt children and have to be
 * copied one by one. Both clonePage and nextPage go through copy and then set what it leaves out,
 * such as the page number. The template map is a member of the page itself, outside the private
 * object, so it has to be handed on explicitly.
 */
#include "velpageinterface.h"
#include "velpageinterface_p.h"

#include "velrendertablecell.h"

namespace VEL_Report {

VELPageInterface::VELPageInterface(QObject *parent)
    : VELPageInterface(new VELPageInterfacePrivate, parent)
{
}

VELPageInterface::VELPageInterface(VELPageInterfacePrivate *d, QObject *parent)
    : VELItemInterface(d, parent)
{
}

VELBaseItemInterface *VELPageInterface::create(QObject *parent) const
{
    return new VELPageInterface(parent);
}

// Sets neither a Qt parent nor the page's object name on the result, so the caller owns the copy
// and names it if needed. The last argument has no effect.
VELBaseItemInterface *VELPageInterface::copy(bool withChildren, bool) const
{
    // The virtual call lets a subclass supply a page of its own type.
    VELPageInterface *result = cloneDetached();
    result->setReportCore(reportCore());
    if (withChildren) {
        const auto cells = findDirectCellChildren(this);
        for (const VELRenderTableCell *cell : cells) {
            VELRenderTableCell *copied = cell->cloneAppearance(true, result);
            // The name is what the named findDirectCellChildren looks cells up by, so the copy
            // must carry it to be found on the new page.
            copied->setObjectName(cell->objectName());
        }
    }
    return result;
}

void VELPageInterface::setValue(const QString &, int)
{
}

void VELPageInterface::handleCommand(ItemCommand &)
{
}

VELBaseItemInterface *VELPageInterface::clone() const
{
    // The clone gets the same Qt parent as this page, but none of its cells.
    return new VELPageInterface(new VELPageInterfacePrivate(*d_func()), parent());
}

VELPageInterface *VELPageInterface::cloneDetached() const
{
    return new VELPageInterface(new VELPageInterfacePrivate(*d_func()), nullptr);
}

QMarginsF VELPageInterface::contentMargins() const
{
    return d_func()->contentMargins;
}

void VELPageInterface::setContentMargins(const QMarginsF &margins)
{
    d_func()->contentMargins = margins;
}

int VELPageInterface::orientation() const
{
    return d_func()->orientation;
}

void VELPageInterface::setOrientation(int orientation)
{
    // Stores the value alone; the page size is not swapped to match.
    d_func()->orientation = orientation;
}

int VELPageInterface::pageNumber() const
{
    return d_func()->pageNumber;
}

void VELPageInterface::setPageNumber(int number)
{
    d_func()->pageNumber = number;
}

int VELPageInterface::contentTop() const
{
    // The cast cuts towards zero instead of rounding, so 99.9 reads as 99; the stored double keeps
    // its fraction. The value must fit an int. The other five vertical extents read the same way.
    return static_cast<int>(d_func()->contentTop);
}

void VELPageInterface::setContentTop(double top)
{
    d_func()->contentTop = top;
}

int VELPageInterface::contentBottom() const
{
    return static_cast<int>(d_func()->contentBottom);
}

void VELPageInterface::setContentBottom(double bottom)
{
    d_func()->contentBottom = bottom;
}

QMarginsF VELPageInterface::headerMargins() const
{
    return d_func()->headerMargins;
}

void VELPageInterface::setHeaderMargins(const QMarginsF &margins)
{
    d_func()->headerMargins = margins;
}

QMarginsF VELPageInterface::footerMargins() const
{
    return d_func()->footerMargins;
}

void VELPageInterface::setFooterMargins(const QMarginsF &margins)
{
    d_func()->footerMargins = margins;
}

int VELPageInterface::headerTop() const
{
    return static_cast<int>(d_func()->headerTop);
}

void VELPageInterface::setHeaderTop(double top)
{
    d_func()->headerTop = top;
}

int VELPageInterface::headerBottom() const
{
    return static_cast<int>(d_func()->headerBottom);
}

void VELPageInterface::setHeaderBottom(double bottom)
{
    d_func()->headerBottom = bottom;
}

int VELPageInterface::footerTop() const
{
    return static_cast<int>(d_func()->footerTop);
}

void VELPageInterface::setFooterTop(double top)
{
    d_func()->footerTop = top;
}

int VELPageInterface::footerBottom() const
{
    return static_cast<int>(d_func()->footerBottom);
}

void VELPageInterface::setFooterBottom(double bottom)
{
    d_func()->footerBottom = bottom;
}

int VELPageInterface::kind() const
{
    return d_func()->kind;
}

void VELPageInterface::setKind(int kind)
{
    d_func()->kind = kind;
}

QPen VELPageInterface::headerLinePen() const
{
    return d_func()->headerLinePen;
}

void VELPageInterface::setHeaderLinePen(const QPen &pen)
{
    d_func()->headerLinePen = pen;
}

QPen VELPageInterface::footerLinePen() const
{
    return d_func()->footerLinePen;
}

void VELPageInterface::setFooterLinePen(const QPen &pen)
{
    d_func()->footerLinePen = pen;
}

double VELPageInterface::headerLeft() const
{
    return d_func()->headerLeft;
}

void VELPageInterface::setHeaderLeft(double x)
{
    d_func()->headerLeft = x;
}

double VELPageInterface::headerRight() const
{
    return d_func()->headerRight;
}

void VELPageInterface::setHeaderRight(double x)
{
    d_func()->headerRight = x;
}

double VELPageInterface::footerLeft() const
{
    return d_func()->footerLeft;
}

void VELPageInterface::setFooterLeft(double x)
{
    d_func()->footerLeft = x;
}

double VELPageInterface::footerRight() const
{
    return d_func()->footerRight;
}

void VELPageInterface::setFooterRight(double x)
{
    d_func()->footerRight = x;
}

QSize VELPageInterface::pageSize() const
{
    return d_func()->pageSize;
}

void VELPageInterface::setPageSize(const QSize &size)
{
    d_func()->pageSize = size;
}

const QMap<int, VELPageInterface *> &VELPageInterface::pageTemplates() const
{
    return m_pageTemplates;
}

void VELPageInterface::setTemplates(const QMap<int, VELPageInterface *> &templates)
{
    // Copies the pointers, not the pages, so the templates must outlive their use through this
    // map.
    m_pageTemplates = templates;
}

QMap<int, VELPageInterface *> &VELPageInterface::templates()
{
    // Changes stay with this page: a page that nextPage made earlier holds its own map value and
    // does not see them.
    return m_pageTemplates;
}

VELPageInterface *VELPageInterface::clonePage(int index) const
{
    // The cast relies on copy returning a page, which an override must keep to.
    auto *page = static_cast<VELPageInterface *>(copy(true, true));
    // The index counts from 0, so index 0 becomes page 1.
    page->setPageNumber(index + 1);
    return page;
}

VELPageInterface *VELPageInterface::nextPage(VELPageInterface *page, int number, int orientation)
{
    if (!page)
        return nullptr;
    // value() gives null for an orientation without an entry and adds nothing to the map.
    const VELPageInterface *pageTemplate = page->m_pageTemplates.value(orientation);
    if (!pageTemplate)
        return nullptr;
    // Cells and geometry come from the template, not from the page before; the orientation
    // argument is only the key, and the new page reports the orientation its template holds.
    auto *next = static_cast<VELPageInterface *>(pageTemplate->copy(true, true));
    // The number passed in is that of the page before: 3 gives page 4.
    next->setPageNumber(number + 1);
    // Without its own map the new page could not produce a successor, since nextPage would find no
    // template there.
    next->setTemplates(page->m_pageTemplates);
    // If the page before has no parent, neither has the new one, and the caller must delete it.
    next->setParent(page->parent());
    next->setObjectName(page->objectName());
    return next;
}

QList<VELRenderTableCell *> findDirectCellChildren(const VELPageInterface *page)
{
    if (!page)
        return {};
    // The null name matches cells of every name, and the option leaves out cells nested deeper
    // than the page's own children.
    return page->findChildren<VELRenderTableCell *>(QString(), Qt::FindDirectChildrenOnly);
}

QList<VELRenderTableCell *> findDirectCellChildren(const VELPageInterface *page, const QString &name)
{
    if (!page)
        return {};
    // Names need not be unique: all direct cells with this name are returned.
    return page->findChildren<VELRenderTableCell *>(name, Qt::FindDirectChildrenOnly);
}

} // namespace VEL_Report
