#ifndef VELBANDINTERFACE_H
#define VELBANDINTERFACE_H

#include "velbaseiteminterface.h"

#include <QtCore/QMargins>
#include <QtGui/QFont>
#include <QtGui/QPen>

namespace VEL_Report {

class VELBandInterfacePrivate;

// Base of the bands: a container of the items of one part of the report,
// with its page margins in whole percent of the page.
class VELBandInterface : public VELBaseItemInterface
{
    Q_OBJECT
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(int marginLeft READ marginLeft WRITE setMarginLeft)
    Q_PROPERTY(int marginTop READ marginTop WRITE setMarginTop)
    Q_PROPERTY(int marginRight READ marginRight WRITE setMarginRight)
    Q_PROPERTY(int marginBottom READ marginBottom WRITE setMarginBottom)
    Q_PROPERTY(int orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(QPen showline READ showline WRITE setShowline)

public:
    explicit VELBandInterface(QObject *parent = nullptr);

    QFont font() const;
    void setFont(const QFont &font);
    int marginLeft() const;
    void setMarginLeft(int margin);
    int marginTop() const;
    void setMarginTop(int margin);
    int marginRight() const;
    void setMarginRight(int margin);
    int marginBottom() const;
    void setMarginBottom(int margin);
    int orientation() const;
    void setOrientation(int orientation);
    QPen showline() const;
    void setShowline(const QPen &pen);

    // Note the argument order: left, right, top, bottom.
    void setMarginValues(int left, int right, int top, int bottom);
    void setMargins(const QMargins &margins);
    // The four margins as (left, top, right, bottom), in whole percent.
    QMargins margins() const;

    // Bands are never copied through the item protocol: always null.
    VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    // Bands take no part in binding: values and commands are ignored.
    void setValue(const QString &value, int index) override;
    void handleCommand(ItemCommand &command) override;

protected:
    VELBandInterface(VELBandInterfacePrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELBandInterface)
};

} // namespace VEL_Report

#endif // VELBANDINTERFACE_H
