#ifndef VELCELL_H
#define VELCELL_H

#include "veliteminterface.h"

namespace VEL_Report {

class VELCellPrivate;

// One cell of a table column, placed in the table grid by its own row and
// column index. Holds one paragraph and passes values and commands to it.
class VELCell : public VELItemInterface
{
    Q_OBJECT
    Q_PROPERTY(int rowspan READ rowspan WRITE setRowspan)
    Q_PROPERTY(int colspan READ colspan WRITE setColspan)
    Q_PROPERTY(int rowindex READ rowindex WRITE setRowindex)
    Q_PROPERTY(int colindex READ colindex WRITE setColindex)
    Q_PROPERTY(bool dynamic READ dynamic WRITE setDynamic)
    Q_PROPERTY(bool tranrow READ tranrow WRITE setTranrow)
    Q_PROPERTY(bool group READ group WRITE setGroup)
    Q_PROPERTY(int cellframe READ cellframe WRITE setCellframe)
    Q_PROPERTY(double padding READ padding WRITE setPadding)

public:
    explicit VELCell(QObject *parent = nullptr);
    VELCell(int row, int column, QObject *parent = nullptr);

    int rowspan() const;
    void setRowspan(int rowspan);
    int colspan() const;
    void setColspan(int colspan);
    int rowindex() const;
    void setRowindex(int rowindex);
    int colindex() const;
    void setColindex(int colindex);
    bool dynamic() const;
    void setDynamic(bool dynamic);
    bool tranrow() const;
    void setTranrow(bool tranrow);
    bool group() const;
    void setGroup(bool group);
    int cellframe() const;
    void setCellframe(int cellframe);
    double padding() const;
    void setPadding(double padding);

    void setIndexes(int row, int column);
    // The first direct child item (the paragraph), or null.
    VELBaseItemInterface *firstChildItem() const;

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    // The value reaches every direct child item with index 0.
    void setValue(const QString &value, int index) override;
    // A command without a name reaches nobody.
    void handleCommand(ItemCommand &command) override;
    VELBaseItemInterface *clone() const override;

protected:
    VELCell(VELCellPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELCell)
};

} // namespace VEL_Report

#endif // VELCELL_H
