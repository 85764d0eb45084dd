#ifndef VELIMAGE_H
#define VELIMAGE_H

#include "velitem.h"

#include <QtCore/QSize>

namespace VEL_Report {

class VELImagePrivate;

// A picture in a paragraph. Its text is the file path, literal or a field
// reference; binding measures the picture's natural size from the file.
class VELImage : public VELItem
{
    Q_OBJECT
    Q_PROPERTY(int showmode READ showmode WRITE setShowmode)
    // The image's own opacity, distinct from the item's.
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(QSize size READ size WRITE setSize)
    Q_PROPERTY(int widthmode READ widthmode WRITE setWidthmode)
    Q_PROPERTY(int heightmode READ heightmode WRITE setHeightmode)

public:
    enum class ShowMode { Clip = 0, Real = 1, Scale = 2 };
    Q_ENUM(ShowMode)

    explicit VELImage(QObject *parent = nullptr);

    int showmode() const;
    void setShowmode(int mode);
    double opacity() const;
    void setOpacity(double opacity);
    QSize size() const;
    void setSize(const QSize &size);
    int widthmode() const;
    void setWidthmode(int mode);
    int heightmode() const;
    void setHeightmode(int mode);

    // The picture's size in its own pixels; invalid when unknown.
    QSize imageSize() const;
    // Stores size; a height of 0 or less measures the file named by the text instead.
    void setImageSize(const QSize &size);

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    void setValue(const QString &value, int index) override;
    void handleCommand(ItemCommand &command) override;
    VELBaseItemInterface *clone() const override;

protected:
    VELImage(VELImagePrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELImage)
};

} // namespace VEL_Report

#endif // VELIMAGE_H
