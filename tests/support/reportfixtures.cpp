#include "reportfixtures.h"

#include "itemproperties.h"

#include "model/velbandappendix.h"
#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velbanddirectory.h"
#include "model/velbandfooter.h"
#include "model/velbandheader.h"
#include "model/velbandinterface.h"
#include "model/velbandwater.h"
#include "model/velcell.h"
#include "model/velcolumn.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velimage.h"
#include "model/velpageinterface.h"
#include "model/velparagraph.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltablegroup.h"
#include "model/veltemplate.h"
#include "model/veltext.h"

#include <QtCore/QDebug>
#include <QtCore/QHash>

using namespace VEL_Report;

namespace TestSupport {

namespace {

// Gives the factories of all classes one function pointer type; a constructor itself has no
// address to put in the table.
template <typename T>
VELBaseItemInterface *makeDefault(QObject *parent)
{
    return new T(parent);
}

} // namespace

VELReportCore *sentinelCore(int which)
{
    // Static storage keeps both addresses distinct and unchanged for the whole run, so they can be
    // compared as core pointers. The index must be 0 or 1.
    static char sentinels[2];
    return reinterpret_cast<VELReportCore *>(&sentinels[which]);
}

VELBaseItemInterface *makeItem(const QString &className, QObject *parent)
{
    using Factory = VELBaseItemInterface *(*)(QObject *);
    static const QHash<QString, Factory> factories{
        {QStringLiteral("VELBandCover"), makeDefault<VELBandCover>},
        {QStringLiteral("VELBandContent"), makeDefault<VELBandContent>},
        {QStringLiteral("VELBandDirectory"), makeDefault<VELBandDirectory>},
        {QStringLiteral("VELBandAppendix"), makeDefault<VELBandAppendix>},
        {QStringLiteral("VELBandHeader"), makeDefault<VELBandHeader>},
        {QStringLiteral("VELBandFooter"), makeDefault<VELBandFooter>},
        {QStringLiteral("VELBandWater"), makeDefault<VELBandWater>},
        {QStringLiteral("VELTemplate"), makeDefault<VELTemplate>},
        {QStringLiteral("VELCell"), makeDefault<VELCell>},
        {QStringLiteral("VELColumnHeader"), makeDefault<VELColumnHeader>},
        {QStringLiteral("VELColumnContent"), makeDefault<VELColumnContent>},
        {QStringLiteral("VELColumnBottom"), makeDefault<VELColumnBottom>},
        {QStringLiteral("VELText"), makeDefault<VELText>},
        {QStringLiteral("VELImage"), makeDefault<VELImage>},
        {QStringLiteral("VELParagraph"), makeDefault<VELParagraph>},
        {QStringLiteral("VELTableFix"), makeDefault<VELTableFix>},
        {QStringLiteral("VELTableDynamic"), makeDefault<VELTableDynamic>},
        {QStringLiteral("VELSubTable"), makeDefault<VELSubTable>},
        {QStringLiteral("VELTableGroup"), makeDefault<VELTableGroup>},
        {QStringLiteral("VELPageInterface"), makeDefault<VELPageInterface>},
    };
    // For an unknown name value() returns a null function pointer, which becomes the null result
    // below.
    const Factory factory = factories.value(className);
    return factory ? factory(parent) : nullptr;
}

namespace {

// The new item belongs to parent through the QObject tree, so callers keep the pointer only to add
// children or set more on it.
template <typename T>
T *makeNamed(QObject *parent, const QString &name, int core)
{
    auto *item = new T(parent);
    item->setObjectName(name);
    item->setReportCore(sentinelCore(core));
    return item;
}

// A column with a cell holding a text, as tables hold them.
void addTableContent(VELBaseItemInterface *table, const QString &prefix)
{
    // Column and text get core 1 and the cell between them core 0, so a copy that handed one core
    // down the branch would print differently.
    auto *column = makeNamed<VELColumnHeader>(table, prefix + QStringLiteral("h"), 1);
    auto *cell = makeNamed<VELCell>(column, prefix + QStringLiteral("c"), 0);
    makeNamed<VELText>(cell, prefix + QStringLiteral("t"), 1);
}

// The first cast that matches decides, so a class that derives from another one tested here has to
// come before its base. The function does not call itself: nested tables get their content from
// the explicit calls, which keeps the tree finite.
void addItems(VELBaseItemInterface *item)
{
    if (qobject_cast<VELTableFix *>(item)) {
        addTableContent(item, QStringLiteral("fix."));
    } else if (qobject_cast<VELTableDynamic *>(item)) {
        addTableContent(item, QStringLiteral("dyn."));
        auto *content = makeNamed<VELColumnContent>(item, QStringLiteral("content"), 1);
        content->columnKey = QStringLiteral("A");
        makeNamed<VELCell>(content, QStringLiteral("content.c"), 0);
        makeNamed<VELColumnBottom>(item, QStringLiteral("bottom"), 0);
        // This branch goes deepest: below the table, sub is at depth 0, inner at 1, in.h at 2,
        // in.c at 3 and in.t at 4.
        auto *sub = makeNamed<VELSubTable>(item, QStringLiteral("sub"), 0);
        addTableContent(makeNamed<VELTableDynamic>(sub, QStringLiteral("inner"), 1), QStringLiteral("in."));
    } else if (qobject_cast<VELSubTable *>(item)) {
        addTableContent(makeNamed<VELTableDynamic>(item, QStringLiteral("inner"), 1), QStringLiteral("in."));
    } else if (qobject_cast<VELTableGroup *>(item)) {
        addTableContent(makeNamed<VELTableFix>(item, QStringLiteral("fix"), 0), QStringLiteral("fix."));
        // Left without children, so the group also holds an empty table.
        makeNamed<VELTableDynamic>(item, QStringLiteral("dyn"), 1);
        auto *nested = makeNamed<VELTableGroup>(item, QStringLiteral("nested"), 0);
        addTableContent(makeNamed<VELTableFix>(nested, QStringLiteral("nestedfix"), 1), QStringLiteral("n."));
    } else if (qobject_cast<VELColumn *>(item)) {
        // Two cells, c0 with t0 and c1 with t1, make the order of children visible.
        for (int i = 0; i < 2; ++i) {
            auto *cell = makeNamed<VELCell>(item, QStringLiteral("c%1").arg(i), 1);
            makeNamed<VELText>(cell, QStringLiteral("t%1").arg(i), 0);
        }
    } else if (qobject_cast<VELCell *>(item)) {
        auto *paragraph = makeNamed<VELParagraph>(item, QStringLiteral("p"), 1);
        makeNamed<VELText>(paragraph, QStringLiteral("t"), 0);
        makeNamed<VELImage>(paragraph, QStringLiteral("i"), 1);
    } else if (qobject_cast<VELParagraph *>(item)) {
        makeNamed<VELText>(item, QStringLiteral("text"), 1);
        makeNamed<VELImage>(item, QStringLiteral("image"), 0);
    } else if (qobject_cast<VELBandInterface *>(item)) {
        addTableContent(makeNamed<VELTableFix>(item, QStringLiteral("table"), 1), QStringLiteral("fix."));
        makeNamed<VELBandHeader>(item, QStringLiteral("header"), 0);
    } else {
        // Texts and images hold no items; one given to them is not copied either.
        makeNamed<VELText>(item, QStringLiteral("child"), 1);
    }
}

// Changes the items below object but not object itself, and descends through plain QObjects too.
// The frame is reset after changeItemProperties because that call writes properties of the table
// as well. A property that cannot be changed ends the program, since a value left at its default
// would not show whether a copy carried it.
void changeSubtree(QObject *object)
{
    for (QObject *child : object->children()) {
        if (qobject_cast<VELBaseItemInterface *>(child) && !changeItemProperties(child))
            qFatal("cannot change the properties of %s", child->metaObject()->className());
        // A fixed table's own frame is no part of what copies carry.
        if (auto *table = qobject_cast<VELTableFix *>(child))
            table->setFrame(0);
        changeSubtree(child);
    }
}

// Writes a parent before its children, in child order, with the root's direct children at depth 0.
void appendLines(const QObject *object, int depth, bool itemsOnly, QStringList &lines)
{
    for (const QObject *child : object->children()) {
        const auto *item = qobject_cast<const VELBaseItemInterface *>(child);
        // Skipping here also skips the recursion, so items below a plain object are left out with
        // it.
        if (itemsOnly && !item)
            continue;
        QString line;
        QDebug debug(&line);
        debug.nospace() << depth << ' ' << child->metaObject()->className() << " '" << child->objectName() << "'";
        if (item) {
            const auto core = item->reportCore();
            // Prints 0 or 1 for the sentinels, 2 for another non-null core and -1 for none.
            debug << " core " << (core == sentinelCore(0) ? 0 : core == sentinelCore(1) ? 1 : core ? 2 : -1);
            debug << ' ' << itemPropertyValues(item);
        }
        if (const auto *content = qobject_cast<const VELColumnContent *>(child))
            debug << " key " << content->columnKey;
        lines << line;
        appendLines(child, depth + 1, itemsOnly, lines);
    }
}

} // namespace

void addChildItems(VELBaseItemInterface *item)
{
    new QObject(item);
    addItems(item);
    // Runs after the tree is complete, so that every item in it is changed. The names given by
    // makeNamed survive, because objectName lies before the range of properties rewritten.
    changeSubtree(item);
    const QList<VELBaseItemInterface *> items = item->childItems();
    // first() needs a non-empty list; each branch of addItems creates at least one direct child
    // item.
    new QObject(items.first());
}

QStringList subtreeLines(const QObject *root, bool itemsOnly)
{
    QStringList lines;
    appendLines(root, 0, itemsOnly, lines);
    return lines;
}

VELText *makeText(const QString &text, QObject *parent, const QString &name)
{
    auto *item = new VELText(parent);
    item->setText(text);
    item->setObjectName(name);
    return item;
}

VELImage *makeImage(const QString &path, QObject *parent, const QString &name)
{
    auto *item = new VELImage(parent);
    // An image takes its path through setText, as a text takes its words.
    item->setText(path);
    item->setObjectName(name);
    return item;
}

ProbeItem::ProbeItem(QObject *parent)
    : VELItemInterface(parent)
{
}

VELBaseItemInterface *ProbeItem::create(QObject *parent) const
{
    return new ProbeItem(parent);
}

// Both flags are ignored, so a probe copies the same way whatever the caller asks for.
VELBaseItemInterface *ProbeItem::copy(bool, bool) const
{
    return containerCopy(false);
}

void ProbeItem::setValue(const QString &value, int index)
{
    values.append({value, index});
}

// Name and input are appended together, so equal indexes in commands and inputs belong to the same
// command.
void ProbeItem::handleCommand(ItemCommand &command)
{
    commands.append(command.name);
    inputs.append(command.input);
}

// The clone shares this item's parent but starts with empty records.
VELBaseItemInterface *ProbeItem::clone() const
{
    return new ProbeItem(parent());
}

} // namespace TestSupport
