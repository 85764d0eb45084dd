#ifndef BINDINGFIXTURES_H
#define BINDINGFIXTURES_H

#include "model/velcell.h"
#include "model/velcolumn.h"
#include "model/velglobals.h"
#include "model/velparagraph.h"
#include "model/veltext.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

// Records and small table trees for the binding tests.
namespace BindingFixtures {

// A data record with the text fields the binding tests read.
class Row : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString a MEMBER a)
    Q_PROPERTY(QString b MEMBER b)
    Q_PROPERTY(QString k MEMBER k)
    Q_PROPERTY(QString v MEMBER v)
    Q_PROPERTY(QString name MEMBER name)

public:
    QString id;
    QString a;
    QString b;
    QString k;
    QString v;
    QString name;
};

// A record of another class, without the field a.
class Other : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString b MEMBER b)
    Q_PROPERTY(QString name MEMBER name)

public:
    QString b;
    QString name;
};

// A record whose fields are set by name ("a" -> "1", ...).
template <typename Record = Row>
Record *record(const QVariantMap &fields)
{
    auto *made = new Record;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        made->setProperty(it.key().toUtf8().constData(), it.value());
    return made;
}

// Registers records under a table name and deletes them when it goes.
class Registry
{
public:
    ~Registry()
    {
        VEL_Report::dataRegistry.clear();
        qDeleteAll(m_owned);
    }

    void add(const QString &table, const QList<QObject *> &records)
    {
        VEL_Report::dataRegistry[table].append(records);
        m_owned.append(records);
    }

private:
    QList<QObject *> m_owned;
};

// A cell at (row, col) of the column holding a paragraph with one text.
inline VEL_Report::VELCell *addCell(VEL_Report::VELBaseItemInterface *column, const QString &text, int row = 0,
                                    int col = 0, bool group = false)
{
    auto *cell = new VEL_Report::VELCell(row, col, column);
    auto *paragraph = new VEL_Report::VELParagraph(cell);
    auto *item = new VEL_Report::VELText(paragraph);
    item->setText(text);
    item->setGroup(group);
    return cell;
}

template <typename Column>
Column *addColumn(QObject *table, int width, bool dynamic = false)
{
    auto *column = new Column(table);
    column->setWidth(width);
    column->setDynamic(dynamic);
    return column;
}

// The text of the cell's first text item.
inline QString cellText(const QObject *cell)
{
    const auto *text = cell->findChild<VEL_Report::VELText *>();
    return text ? text->text() : QString();
}

// The texts of a column's cells, in child order.
inline QStringList columnTexts(const VEL_Report::VELBaseItemInterface *column)
{
    QStringList texts;
    const auto cells = column->findChildren<VEL_Report::VELCell *>(QString(), Qt::FindDirectChildrenOnly);
    for (const VEL_Report::VELCell *cell : cells)
        texts.append(cellText(cell));
    return texts;
}

template <typename Column>
QList<Column *> directChildren(const QObject *parent)
{
    return parent->findChildren<Column *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace BindingFixtures

#endif // BINDINGFIXTURES_H
