/*
 * Stores the report-wide settings and looks up the bands among the report's direct children. Each
 * setter assigns its value as given: no range check, no change signal and no recalculation of
 * another setting, so the last write wins. The settings declared as properties are read and
 * written by name through these same methods. The band lookups search the children at each call
 * and cache nothing, so they follow bands being added or deleted.
 */
#include "velreport.h"

#include "velbandappendix.h"
#include "velbandcontent.h"
#include "velbandcover.h"
#include "velbanddirectory.h"
#include "velbandwater.h"

namespace VEL_Report {

// Passes no parent, so whoever creates the report must also delete it or give it a parent.
VELReport::VELReport()
    : QObject(nullptr)
{
}

int VELReport::marginleft() const
{
    return m_marginleft;
}

void VELReport::setMarginleft(int marginleft)
{
    m_marginleft = marginleft;
}

int VELReport::margintop() const
{
    return m_margintop;
}

void VELReport::setMargintop(int margintop)
{
    m_margintop = margintop;
}

int VELReport::marginright() const
{
    return m_marginright;
}

void VELReport::setMarginright(int marginright)
{
    m_marginright = marginright;
}

int VELReport::marginbottom() const
{
    return m_marginbottom;
}

void VELReport::setMarginbottom(int marginbottom)
{
    m_marginbottom = marginbottom;
}

int VELReport::borderleft() const
{
    return m_borderleft;
}

void VELReport::setBorderleft(int borderleft)
{
    m_borderleft = borderleft;
}

int VELReport::bordertop() const
{
    return m_bordertop;
}

void VELReport::setBordertop(int bordertop)
{
    m_bordertop = bordertop;
}

int VELReport::borderright() const
{
    return m_borderright;
}

void VELReport::setBorderright(int borderright)
{
    m_borderright = borderright;
}

int VELReport::borderbottom() const
{
    return m_borderbottom;
}

void VELReport::setBorderbottom(int borderbottom)
{
    m_borderbottom = borderbottom;
}

int VELReport::numberstyle() const
{
    return m_numberstyle;
}

void VELReport::setNumberstyle(int numberstyle)
{
    m_numberstyle = numberstyle;
}

QString VELReport::waterpath() const
{
    return m_waterpath;
}

void VELReport::setWaterpath(const QString &waterpath)
{
    m_waterpath = waterpath;
}

QSize VELReport::watersize() const
{
    return m_watersize;
}

void VELReport::setWatersize(const QSize &watersize)
{
    m_watersize = watersize;
}

int VELReport::wateropacity() const
{
    return m_wateropacity;
}

void VELReport::setWateropacity(int wateropacity)
{
    m_wateropacity = wateropacity;
}

int VELReport::waterangle() const
{
    return m_waterangle;
}

void VELReport::setWaterangle(int waterangle)
{
    m_waterangle = waterangle;
}

int VELReport::watershowtype() const
{
    return m_watershowtype;
}

void VELReport::setWatershowtype(int watershowtype)
{
    m_watershowtype = watershowtype;
}

QString VELReport::waterinfo() const
{
    return m_waterinfo;
}

void VELReport::setWaterinfo(const QString &waterinfo)
{
    m_waterinfo = waterinfo;
}

QFont VELReport::defaultfont() const
{
    return m_defaultfont;
}

void VELReport::setDefaultfont(const QFont &defaultfont)
{
    m_defaultfont = defaultfont;
}

int VELReport::waterposition() const
{
    return m_waterposition;
}

void VELReport::setWaterposition(int waterposition)
{
    m_waterposition = waterposition;
}

bool VELReport::showborder() const
{
    return m_showborder;
}

// Independent of the four border values: setting those does not turn this flag on, and clearing it
// keeps them.
void VELReport::setShowborder(bool showborder)
{
    m_showborder = showborder;
}

bool VELReport::hasdirectory() const
{
    return m_hasdirectory;
}

// Only a flag: it neither creates nor removes a band, and directoryBand() answers without looking
// at it.
void VELReport::setHasdirectory(bool hasdirectory)
{
    m_hasdirectory = hasdirectory;
}

// Overwrites what the four single margin setters stored. QMargins(10, 20, 30, 40) gives left 10,
// top 20, right 30 and bottom 40.
void VELReport::setPageMargins(const QMargins &margins)
{
    m_marginleft = margins.left();
    m_margintop = margins.top();
    m_marginright = margins.right();
    m_marginbottom = margins.bottom();
}

// A separate member from the default font: setDefaultfont() does not change what this returns.
QFont VELReport::font() const
{
    return m_font;
}

QMarginsF VELReport::headerMargins() const
{
    return m_headerMargins;
}

void VELReport::setHeaderMargins(const QMarginsF &headerMargins)
{
    m_headerMargins = headerMargins;
}

QMarginsF VELReport::footerMargins() const
{
    return m_footerMargins;
}

void VELReport::setFooterMargins(const QMarginsF &footerMargins)
{
    m_footerMargins = footerMargins;
}

QMarginsF VELReport::contentMargins() const
{
    return m_contentMargins;
}

void VELReport::setContentMargins(const QMarginsF &contentMargins)
{
    m_contentMargins = contentMargins;
}

// Before the first set this is a default QSize, which Qt treats as invalid (-1 x -1), not as 0 x
// 0.
QSize VELReport::portraitPageSize() const
{
    return m_portraitPageSize;
}

void VELReport::setPortraitPageSize(const QSize &portraitPageSize)
{
    m_portraitPageSize = portraitPageSize;
}

// The null name matches a child of any name, so the class alone decides. findChild reads the
// class's meta-object, which is why the band headers are included here and a forward declaration
// is not enough. The report keeps ownership of the band returned.
VELBandCover *VELReport::coverBand() const
{
    return findChild<VELBandCover *>(QString(), Qt::FindDirectChildrenOnly);
}

VELBandContent *VELReport::contentBand() const
{
    return findChild<VELBandContent *>(QString(), Qt::FindDirectChildrenOnly);
}

VELBandDirectory *VELReport::directoryBand() const
{
    return findChild<VELBandDirectory *>(QString(), Qt::FindDirectChildrenOnly);
}

VELBandWater *VELReport::waterBand() const
{
    return findChild<VELBandWater *>(QString(), Qt::FindDirectChildrenOnly);
}

VELBandAppendix *VELReport::appendixBand() const
{
    return findChild<VELBandAppendix *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace VEL_Report
