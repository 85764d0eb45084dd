#ifndef VELTABLEGROUP_H
#define VELTABLEGROUP_H

#include "itemcommand.h"
#include "velbaseiteminterface.h"

#include <QtCore/QStringList>

namespace VEL_Report {

class VELTableGroupPrivate;

// A group of tables (and further groups) that binding repeats once per
// distinct combination of the key fields' values. Values and commands stop here.
class VELTableGroup : public VELBaseItemInterface
{
    Q_OBJECT
    Q_PROPERTY(bool groupflag READ groupflag WRITE setGroupflag)
    Q_PROPERTY(bool recordpage READ recordpage WRITE setRecordpage)
    Q_PROPERTY(QStringList tablenames READ tablenames WRITE setTablenames)
    Q_PROPERTY(QStringList fieldkeys READ fieldkeys WRITE setFieldkeys)

public:
    explicit VELTableGroup(QObject *parent = nullptr);

    bool groupflag() const;
    void setGroupflag(bool groupflag);
    bool recordpage() const;
    void setRecordpage(bool recordpage);
    // The first entry names the registry table whose records are grouped.
    QStringList tablenames() const;
    void setTablenames(const QStringList &tablenames);
    // The key fields: one group copy per distinct combination of their values.
    QStringList fieldkeys() const;
    void setFieldkeys(const QStringList &fieldkeys);

    // The first direct child item, or null.
    VELBaseItemInterface *firstChildItem() const;
    // Binds every direct child table under the conditions; their answers are
    // not looked at. Returns 0.
    int fillTables(const FieldConditions &conditions);

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    void setValue(const QString &value, int index) override;
    void handleCommand(ItemCommand &command) override;
    VELBaseItemInterface *clone() const override;

protected:
    VELTableGroup(VELTableGroupPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELTableGroup)
};

} // namespace VEL_Report

#endif // VELTABLEGROUP_H
