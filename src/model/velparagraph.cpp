#include "velparagraph.h"
#include "velparagraph_p.h"

#include "directorynode.h"
#include "directorytree.h"
#include "itemcommand.h"
#include "velglobals.h"

namespace VEL_Report {

namespace {

// Grades come from templates: a deeper heading is numbered at this level, so a
// bogus grade cannot make number texts and counter tables of billions of levels.
constexpr int deepestHeadingGrade = 32;

// Counts the heading of level grade and returns its number text: the counts
// of levels 1 to grade joined by ".", then one blank; a level without a count
// reads 0 and is entered with it.
QString nextHeadingNumber(int grade)
{
    auto counter = headingCounters.find(grade);
    if (counter != headingCounters.end()) {
        ++counter.value();
        for (auto it = headingCounters.begin(); it != headingCounters.end();) {
            if (it.key() > grade)
                it = headingCounters.erase(it);
            else
                ++it;
        }
    } else {
        headingCounters.insert(grade, 1);
    }

    QString number;
    for (int level = 1; level < grade; ++level) {
        auto it = headingCounters.find(level);
        if (it == headingCounters.end())
            it = headingCounters.insert(level, 0);
        number += QString::number(it.value()) + QLatin1Char('.');
    }
    return number + QString::number(headingCounters.value(grade)) + QLatin1Char(' ');
}

// The node a new heading of level grade hangs under: the latest heading of the
// nearest shallower level still in the tree, else the root. After a skipped
// level this is the nearest shallower heading rather than none.
DirectoryNode *headingParent(int grade)
{
    DirectoryNode *parent = directoryRoot;
    int parentLevel = 0;
    for (auto it = lastHeadingNode.cbegin(); it != lastHeadingNode.cend(); ++it) {
        if (it.key() < grade && it.key() > parentLevel && directoryTree->contains(it.value())) {
            parent = it.value();
            parentLevel = it.key();
        }
    }
    return parent;
}

} // namespace

VELParagraph::VELParagraph(QObject *parent)
    : VELParagraph(new VELParagraphPrivate, parent)
{
}

VELParagraph::VELParagraph(VELParagraphPrivate *d, QObject *parent)
    : VELItemInterface(d, parent)
{
}

QString VELParagraph::identification() const
{
    return d_func()->identification;
}

void VELParagraph::setIdentification(const QString &identification)
{
    d_func()->identification = identification;
}

int VELParagraph::firstident() const
{
    return d_func()->firstident;
}

void VELParagraph::setFirstident(const int &firstident)
{
    d_func()->firstident = firstident;
}

int VELParagraph::grade() const
{
    return d_func()->grade;
}

void VELParagraph::setGrade(const int &grade)
{
    d_func()->grade = grade;
}

bool VELParagraph::showgrade() const
{
    return d_func()->showgrade;
}

void VELParagraph::setShowgrade(const bool &showgrade)
{
    d_func()->showgrade = showgrade;
}

int VELParagraph::fontpixelsize() const
{
    return d_func()->fontpixelsize;
}

void VELParagraph::setFontpixelsize(const int &fontpixelsize)
{
    d_func()->fontpixelsize = fontpixelsize;
}

double VELParagraph::linespace() const
{
    return d_func()->linespace;
}

void VELParagraph::setLinespace(const double &linespace)
{
    d_func()->linespace = linespace;
}

double VELParagraph::distancebefore() const
{
    return d_func()->distancebefore;
}

void VELParagraph::setDistancebefore(const double &distancebefore)
{
    d_func()->distancebefore = distancebefore;
}

double VELParagraph::distanceafter() const
{
    return d_func()->distanceafter;
}

void VELParagraph::setDistanceafter(const double &distanceafter)
{
    d_func()->distanceafter = distanceafter;
}

VELBaseItemInterface *VELParagraph::findDirectItemChild() const
{
    return findChild<VELBaseItemInterface *>(QString(), Qt::FindDirectChildrenOnly);
}

DirectoryNode *VELParagraph::createDirectoryNode()
{
    Q_D(VELParagraph);
    const int grade = qMin(d->grade, deepestHeadingGrade);
    if (grade < 1)
        return nullptr;

    const QString number = nextHeadingNumber(grade);
    d->identification = number;

    // A heading closes the branches of every deeper level: their last nodes
    // must not become parents of later headings.
    for (auto it = lastHeadingNode.begin(); it != lastHeadingNode.end();) {
        if (it.key() > grade)
            it = lastHeadingNode.erase(it);
        else
            ++it;
    }

    // Outside an export there is no directory to hang the heading into.
    if (!directoryTree)
        return nullptr;

    auto *node = new DirectoryNode(QString(), QString::number(grade), number);
    if (!directoryTree->appendChild(node, headingParent(grade))) {
        delete node;
        return nullptr;
    }
    lastHeadingNode.insert(grade, node);
    return node;
}

VELBaseItemInterface *VELParagraph::create(QObject *parent) const
{
    return new VELParagraph(parent);
}

VELBaseItemInterface *VELParagraph::copy(bool withChildren, bool) const
{
    return containerCopy(withChildren);
}

void VELParagraph::setValue(const QString &value, int)
{
    forwardValue(value);
}

void VELParagraph::handleCommand(ItemCommand &command)
{
    if (command.name.isEmpty())
        return;
    forwardCommand(command);
}

VELBaseItemInterface *VELParagraph::clone() const
{
    return new VELParagraph(new VELParagraphPrivate(*d_func()), parent());
}

} // namespace VEL_Report
