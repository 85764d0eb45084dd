#ifndef REPORTFIXTURES_H
#define REPORTFIXTURES_H

#include "model/itemcommand.h"
#include "model/veliteminterface.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace VEL_Report {
class VELImage;
class VELReportCore;
class VELText;
} // namespace VEL_Report

// Small report trees and probes shared by the model tests.
namespace TestSupport {

// A distinct non-null core pointer for each index (0 or 1); never dereferenced.
VEL_Report::VELReportCore *sentinelCore(int which = 0);

// A new default object of the named report class ("VELCell", "VELTableFix",
// "VELBandCover", ...) under parent, or null for an unknown name.
VEL_Report::VELBaseItemInterface *makeItem(const QString &className, QObject *parent = nullptr);

// Gives item children that show how its class copies them: every kind of
// child item it can hold, each named, carrying a core (sentinelCore) and
// properties changed from their defaults (but a fixed table's own frame, which
// copies do not carry), nested where the class nests, and a
// plain QObject beside them and below the first of them.
void addChildItems(VEL_Report::VELBaseItemInterface *item);

// One line per object below root in tree order (root itself left out): depth,
// class, name, core, property values by index and a content column's key.
// With itemsOnly, plain objects and everything below them are left out.
QStringList subtreeLines(const QObject *root, bool itemsOnly = false);

VEL_Report::VELText *makeText(const QString &text, QObject *parent = nullptr, const QString &name = QString());
VEL_Report::VELImage *makeImage(const QString &path, QObject *parent = nullptr, const QString &name = QString());

// An item that records the values and commands that reach it.
class ProbeItem : public VEL_Report::VELItemInterface
{
public:
    explicit ProbeItem(QObject *parent = nullptr);

    VEL_Report::VELBaseItemInterface *create(QObject *parent) const override;
    VEL_Report::VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    void setValue(const QString &value, int index) override;
    void handleCommand(VEL_Report::ItemCommand &command) override;
    VEL_Report::VELBaseItemInterface *clone() const override;

    QList<QPair<QString, int>> values;
    QStringList commands;
    QList<QStringList> inputs;
};

} // namespace TestSupport

#endif // REPORTFIXTURES_H
