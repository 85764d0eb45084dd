#include "velimage.h"
#include "velimage_p.h"

#include "fieldreference.h"
#include "imageinfo.h"
#include "itemcommand.h"

namespace VEL_Report {

VELImage::VELImage(QObject *parent)
    : VELImage(new VELImagePrivate, parent)
{
}

VELImage::VELImage(VELImagePrivate *d, QObject *parent)
    : VELItem(d, parent)
{
}

int VELImage::showmode() const
{
    return d_func()->showmode;
}

void VELImage::setShowmode(int mode)
{
    d_func()->showmode = mode;
}

double VELImage::opacity() const
{
    return d_func()->opacity;
}

void VELImage::setOpacity(double opacity)
{
    d_func()->opacity = opacity;
}

QSize VELImage::size() const
{
    return d_func()->size;
}

void VELImage::setSize(const QSize &size)
{
    d_func()->size = size;
}

int VELImage::widthmode() const
{
    return d_func()->widthmode;
}

void VELImage::setWidthmode(int mode)
{
    d_func()->widthmode = mode;
}

int VELImage::heightmode() const
{
    return d_func()->heightmode;
}

void VELImage::setHeightmode(int mode)
{
    d_func()->heightmode = mode;
}

QSize VELImage::imageSize() const
{
    return d_func()->naturalSize;
}

void VELImage::setImageSize(const QSize &size)
{
    d_func()->naturalSize = size.height() <= 0 ? ImageInfo::imageSize(text()) : size;
}

VELBaseItemInterface *VELImage::create(QObject *parent) const
{
    return new VELImage(parent);
}

VELBaseItemInterface *VELImage::clone() const
{
    auto *record = new VELImagePrivate(*d_func());
    // A copy is measured again when binding gives it its path.
    record->naturalSize = QSize();
    return new VELImage(record, parent());
}

VELBaseItemInterface *VELImage::copy(bool withChildren, bool topLevel) const
{
    Q_UNUSED(withChildren)
    Q_UNUSED(topLevel)
    VELBaseItemInterface *result = clone();
    result->setReportCore(reportCore());
    return result;
}

void VELImage::setValue(const QString &value, int index)
{
    Q_UNUSED(index)
    setText(value);
    // The new path names a new picture: measure it, so that the size never
    // stays that of the previous file.
    setImageSize(QSize());
}

void VELImage::handleCommand(ItemCommand &command)
{
    static const QStringList names = {QStringLiteral("parsevalue"), QStringLiteral("setvalue"),
                                      QStringLiteral("fieldname")};
    switch (names.indexOf(command.name)) {
    case 0: {
        const QString value = resolveFieldReference(text(), group() ? command.arguments : FieldConditions());
        if (!value.isNull())
            setText(value);
        setImageSize(QSize());
        break;
    }
    case 1: {
        const QString field = parseFieldReference(text()).second;
        // As for texts: a path that is no reference has no field to match,
        // so a pair with an empty field name does not wipe it.
        for (const auto &pair : qAsConst(command.arguments)) {
            if (!field.isNull() && pair.first == field) {
                setText(pair.second);
                break;
            }
        }
        setImageSize(QSize());
        break;
    }
    case 2:
        command.results.append(fieldName());
        break;
    default:
        break;
    }
}

} // namespace VEL_Report
