#ifndef ITEMCOMMAND_H
#define ITEMCOMMAND_H

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace VEL_Report {

// (record property, text value) pairs; a record matches when every pair does.
using FieldConditions = QList<QPair<QString, QString>>;

// A binding request passed by reference down the item tree. Receivers of
// "fieldname" append to results, so the answers of a whole subtree collect
// in one list in tree order.
struct ItemCommand
{
    QString name;
    FieldConditions arguments;
    QStringList input;
    QStringList results;
};

} // namespace VEL_Report

#endif // ITEMCOMMAND_H
