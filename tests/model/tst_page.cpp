#include "model/itemcommand.h"
#include "model/velpageinterface.h"
#include "model/velrendertablecell.h"

#include <QtTest/QtTest>

using namespace VEL_Report;

class tst_Page : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void extentsReadAsWholePixels();
    void cloneHasNoCellsCopyHasCopies();
    void copyKeepsRecordAndCore();
    void clonePageNumbersFromIndex();
    void templateMap();
    void nextPage();
    void nextPageWithoutTemplate_data();
    void nextPageWithoutTemplate();
    void findDirectCellChildren();
    void ignoresBinding();
};

namespace {

// A made-up address that is only stored and compared. It must not be dereferenced, as no object
// exists there.
VELReportCore *const sentinelCore = reinterpret_cast<VELReportCore *>(0x1234);

// The parent owns the new cell, so callers do not delete it.
VELRenderTableCell *addCell(QObject *parent, const QString &name)
{
    auto *cell = new VELRenderTableCell(parent);
    cell->setObjectName(name);
    return cell;
}

// Lists the names in child order, which lets a test compare the set of cells and their sequence at
// once. Unnamed cells appear as empty strings.
QStringList cellNames(const VELPageInterface *page)
{
    QStringList names;
    const auto cells = VEL_Report::findDirectCellChildren(page);
    for (const VELRenderTableCell *cell : cells)
        names << cell->objectName();
    return names;
}

} // namespace

void tst_Page::defaults()
{
    VELPageInterface page;
    QCOMPARE(page.contentMargins(), QMarginsF());
    QCOMPARE(page.headerMargins(), QMarginsF());
    QCOMPARE(page.footerMargins(), QMarginsF());
    QCOMPARE(page.orientation(), 0);
    QCOMPARE(page.pageNumber(), 0);
    QCOMPARE(page.kind(), 0);
    QCOMPARE(page.contentTop(), 0);
    QCOMPARE(page.contentBottom(), 0);
    QCOMPARE(page.headerTop(), 0);
    QCOMPARE(page.footerBottom(), 0);
    QCOMPARE(page.headerLeft(), 0.0);
    QCOMPARE(page.footerRight(), 0.0);
    // A default QPen would draw a solid line, so the page has to set NoPen itself.
    QCOMPARE(page.headerLinePen().style(), Qt::NoPen);
    QCOMPARE(page.footerLinePen().style(), Qt::NoPen);
    QVERIFY(!page.pageSize().isValid());
    QVERIFY(page.pageTemplates().isEmpty());
    // A page declares no properties of its own: its schema ends with the item properties.
    QCOMPARE(page.metaObject()->propertyOffset(), page.metaObject()->propertyCount());
}

void tst_Page::extentsReadAsWholePixels()
{
    VELPageInterface page;
    // The setters take fractions and these getters return int, cut toward zero: 100.9 reads as 100
    // and -3.7 as -3, not -4.
    page.setContentBottom(100.9);
    page.setContentTop(-3.7);
    page.setHeaderBottom(55.5);
    QCOMPARE(page.contentBottom(), 100);
    QCOMPARE(page.contentTop(), -3);
    QCOMPARE(page.headerBottom(), 55);
}

void tst_Page::cloneHasNoCellsCopyHasCopies()
{
    QObject report;
    VELPageInterface page(&report);
    addCell(&page, QStringLiteral("CONST"));
    addCell(&page, QString());
    new QObject(&page); // not a cell: never copied

    // clone() keeps the parent but leaves out the cells. The scoped pointer deletes the clone
    // before report goes, which also removes it from the parent's list.
    QScopedPointer<VELBaseItemInterface> clone(page.clone());
    QCOMPARE(clone->parent(), &report);
    QVERIFY(clone->children().isEmpty());

    // copy() returns an object without a parent, which the caller must delete. Its first argument
    // decides whether the cells come along.
    QScopedPointer<VELBaseItemInterface> flat(page.copy(false, true));
    QVERIFY(!flat->parent());
    QVERIFY(flat->children().isEmpty());

    QScopedPointer<VELBaseItemInterface> deep(page.copy(true, true));
    auto *copied = qobject_cast<VELPageInterface *>(deep.data());
    QVERIFY(copied);
    QVERIFY(!copied->parent());
    QCOMPARE(cellNames(copied), (QStringList{QStringLiteral("CONST"), QString()}));
    // Two, not three: the plain QObject added above is left behind.
    QCOMPARE(copied->children().size(), 2);
    // The copies are new cells, not the page's own.
    QVERIFY(!page.children().contains(copied->children().first()));
}

void tst_Page::copyKeepsRecordAndCore()
{
    VELPageInterface page;
    page.setReportCore(sentinelCore);
    page.setKind(2);
    page.setOrientation(1);
    page.setPageSize(QSize(3508, 2479));
    page.setFooterTop(3300.5);
    page.setHeaderLinePen(QPen(Qt::red));
    VELPageInterface other;
    // The copy must drop this map while keeping the other values, as the last check shows.
    page.setTemplates({{0, &other}});

    QScopedPointer<VELBaseItemInterface> item(page.copy(true, false));
    auto *copied = static_cast<VELPageInterface *>(item.data());
    QCOMPARE(copied->reportCore(), sentinelCore);
    QCOMPARE(copied->kind(), 2);
    QCOMPARE(copied->orientation(), 1);
    QCOMPARE(copied->pageSize(), QSize(3508, 2479));
    QCOMPARE(copied->footerTop(), 3300);
    QCOMPARE(copied->headerLinePen().color(), QColor(Qt::red));
    QVERIFY(copied->templates().isEmpty());
}

void tst_Page::clonePageNumbersFromIndex()
{
    VELPageInterface page;
    addCell(&page, QStringLiteral("CONST"));
    // The argument is an index counted from zero and the page number counts from one, so 6 becomes
    // 7. The cells are copied, and the templates are not.
    QScopedPointer<VELPageInterface> copy(page.clonePage(6));
    QCOMPARE(copy->pageNumber(), 7);
    QCOMPARE(cellNames(copy.data()), QStringList{QStringLiteral("CONST")});
    QVERIFY(copy->templates().isEmpty());
}

void tst_Page::templateMap()
{
    VELPageInterface portrait;
    VELPageInterface landscape;
    VELPageInterface page;
    page.setTemplates({{0, &portrait}, {1, &landscape}});
    QCOMPARE(page.pageTemplates().value(0), &portrait);
    QCOMPARE(page.pageTemplates().value(1), &landscape);

    // Setting the templates replaces the whole map; changes through the open
    // map are seen under the member's name.
    page.setTemplates({{1, &portrait}});
    QCOMPARE(page.pageTemplates().keys(), QList<int>{1});
    page.templates().insert(0, &landscape);
    QCOMPARE(page.pageTemplates().value(0), &landscape);
    QCOMPARE(page.pageTemplates().value(1), &portrait);

    // The page does not own its templates.
    {
        // Leaving this block destroys holder. If it deleted its templates, portrait, which lives
        // on the stack, would be destroyed here and again at the end of the test.
        VELPageInterface holder;
        holder.setTemplates(page.pageTemplates());
    }
    QCOMPARE(portrait.pageSize(), QSize());
}

void tst_Page::nextPage()
{
    QObject report;
    VELPageInterface portrait;
    portrait.setPageSize(QSize(2479, 3508));
    VELRenderTableCell *header = addCell(&portrait, QStringLiteral("CONST"));
    // Values that differ from those expected on the new page, so the checks below can tell a reset
    // from a plain copy.
    header->setRowSpan(3);
    header->setState(0);
    VELPageInterface landscape;
    landscape.setOrientation(1);
    const QMap<int, VELPageInterface *> templates{{0, &portrait}, {1, &landscape}};

    auto *page = new VELPageInterface(&report);
    page->setObjectName(QStringLiteral("CONTENT"));
    page->setTemplates(templates);

    // The new page is put together from two sources. Parent, object name and template map come
    // from the current page; size and cells come from the template stored under the orientation.
    // The number is the given index plus one, so 4 gives 5.
    VELPageInterface *next = VELPageInterface::nextPage(page, 4, 0);
    QVERIFY(next);
    QCOMPARE(next->pageNumber(), 5);
    QCOMPARE(next->parent(), &report);
    QCOMPARE(next->objectName(), QStringLiteral("CONTENT"));
    QCOMPARE(next->pageTemplates(), templates);
    QCOMPARE(next->pageSize(), QSize(2479, 3508));
    const auto cells = VEL_Report::findDirectCellChildren(next);
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells.first()->objectName(), QStringLiteral("CONST"));
    // The copied cell starts afresh: the template's row span of 3 becomes 1 and its state of 0
    // becomes -1.
    QCOMPARE(cells.first()->rowSpan(), 1);
    QCOMPARE(cells.first()->state(), -1);
    // The template itself is left as it was.
    QCOMPARE(VEL_Report::findDirectCellChildren(&portrait).size(), 1);

    // Works only because the first new page carries the template map on, so a chain of pages can
    // change orientation at each step.
    VELPageInterface *turned = VELPageInterface::nextPage(next, 5, 1);
    QVERIFY(turned);
    QCOMPARE(turned->orientation(), 1);
    QCOMPARE(turned->pageNumber(), 6);
}

// The first row has a map that holds only orientation 0 and asks for 1; the second has no map at
// all.
void tst_Page::nextPageWithoutTemplate_data()
{
    QTest::addColumn<bool>("withTemplates");
    QTest::addColumn<int>("orientation");
    QTest::newRow("no template for landscape") << true << 1;
    QTest::newRow("no templates at all") << false << 0;
}

void tst_Page::nextPageWithoutTemplate()
{
    QFETCH(bool, withTemplates);
    QFETCH(int, orientation);
    QObject report;
    VELPageInterface portrait;
    auto *page = new VELPageInterface(&report);
    if (withTemplates)
        page->setTemplates({{0, &portrait}});
    QVERIFY(!VELPageInterface::nextPage(page, 1, orientation));
    // The only child is still the page made above, so a failed call leaves no unfinished page in
    // the report.
    QCOMPARE(report.children().size(), 1);
    QVERIFY(!VELPageInterface::nextPage(nullptr, 1, 0));
}

void tst_Page::findDirectCellChildren()
{
    VELPageInterface page;
    VELRenderTableCell *first = addCell(&page, QStringLiteral("CONST"));
    // This cell and the one under the plain holder have matching names but are not direct
    // children, so a recursive search would return four "CONST" cells instead of two.
    addCell(first, QStringLiteral("CONST")); // inside another cell: not on the page
    auto *holder = new QObject(&page);
    addCell(holder, QStringLiteral("CONST"));
    addCell(&page, QStringLiteral("other"));
    addCell(&page, QStringLiteral("CONST"));

    QCOMPARE(cellNames(&page), (QStringList{"CONST", "other", "CONST"}));
    // The namespace must be written out, because inside this class the test slot of the same name
    // hides the free function.
    QCOMPARE(VEL_Report::findDirectCellChildren(&page, QStringLiteral("CONST")).size(), 2);
    QCOMPARE(VEL_Report::findDirectCellChildren(&page, QStringLiteral("CONST")).first(), first);
    QVERIFY(VEL_Report::findDirectCellChildren(nullptr).isEmpty());
}

void tst_Page::ignoresBinding()
{
    VELPageInterface page;
    VELRenderTableCell *cell = addCell(&page, QStringLiteral("CONST"));
    ItemCommand command;
    // Neither the command nor setValue may have an effect on a page: no result is added to the
    // command, and the cell keeps its name.
    command.name = QStringLiteral("fieldname");
    page.handleCommand(command);
    page.setValue(QStringLiteral("value"), 0);
    QVERIFY(command.results.isEmpty());
    QCOMPARE(cell->objectName(), QStringLiteral("CONST"));
}

QTEST_MAIN(tst_Page)
#include "tst_page.moc"
