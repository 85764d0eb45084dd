#ifndef VELPAGEINTERFACE_H
#define VELPAGEINTERFACE_H

#include "veliteminterface.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtGui/QPen>

namespace VEL_Report {

class VELPageInterfacePrivate;
class VELRenderTableCell;

// One page of the page layout: its size, number and the extents of its
// content, header and footer areas. The render cells placed on it are its
// direct Qt children, which it owns; the pages of its template map it does not.
class VELPageInterface : public VELItemInterface
{
    Q_OBJECT

public:
    explicit VELPageInterface(QObject *parent = nullptr);

    VELBaseItemInterface *create(QObject *parent) const override;
    // A detached clone with the creating core; with withChildren, copies of
    // the page's cells under their names. The template map is not copied.
    VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    // Pages take no part in binding.
    void setValue(const QString &value, int index) override;
    void handleCommand(ItemCommand &command) override;
    VELBaseItemInterface *clone() const override;
    // The clone without a Qt parent.
    virtual VELPageInterface *cloneDetached() const;

    QMarginsF contentMargins() const;
    void setContentMargins(const QMarginsF &margins);
    int orientation() const;
    void setOrientation(int orientation);
    int pageNumber() const;
    void setPageNumber(int number);
    // The six vertical extents are kept as doubles and read as whole pixels.
    int contentTop() const;
    void setContentTop(double top);
    int contentBottom() const;
    void setContentBottom(double bottom);
    QMarginsF headerMargins() const;
    void setHeaderMargins(const QMarginsF &margins);
    QMarginsF footerMargins() const;
    void setFooterMargins(const QMarginsF &margins);
    int headerTop() const;
    void setHeaderTop(double top);
    int headerBottom() const;
    void setHeaderBottom(double bottom);
    int footerTop() const;
    void setFooterTop(double top);
    int footerBottom() const;
    void setFooterBottom(double bottom);
    // 0 content page, 1 cover page, 2 directory page.
    int kind() const;
    void setKind(int kind);
    QPen headerLinePen() const;
    void setHeaderLinePen(const QPen &pen);
    QPen footerLinePen() const;
    void setFooterLinePen(const QPen &pen);
    double headerLeft() const;
    void setHeaderLeft(double x);
    double headerRight() const;
    void setHeaderRight(double x);
    double footerLeft() const;
    void setFooterLeft(double x);
    double footerRight() const;
    void setFooterRight(double x);
    QSize pageSize() const;
    void setPageSize(const QSize &size);

    // Orientation -> the page to copy when a new page of that orientation is
    // needed; this page does not own them.
    const QMap<int, VELPageInterface *> &pageTemplates() const;
    void setTemplates(const QMap<int, VELPageInterface *> &templates);
    // The same map, open to changes.
    QMap<int, VELPageInterface *> &templates();

    // A deep copy numbered index + 1, without templates.
    VELPageInterface *clonePage(int index) const;
    // The page after page: a deep copy of its template for orientation, numbered
    // number + 1, with page's templates, Qt parent and name; null without a template.
    static VELPageInterface *nextPage(VELPageInterface *page, int number, int orientation);

protected:
    VELPageInterface(VELPageInterfacePrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELPageInterface)
    QMap<int, VELPageInterface *> m_pageTemplates;
};

// The render cells placed directly on the page, in child order; with a name, only those so named.
QList<VELRenderTableCell *> findDirectCellChildren(const VELPageInterface *page);
QList<VELRenderTableCell *> findDirectCellChildren(const VELPageInterface *page, const QString &name);

} // namespace VEL_Report

#endif // VELPAGEINTERFACE_H
