#include "reportfixtures.h"

#include "velbandappendix.h"
#include "velbandcontent.h"
#include "velbandcover.h"
#include "velbanddirectory.h"
#include "velbandfooter.h"
#include "velbandheader.h"
#include "velbandwater.h"
#include "velcell.h"
#include "velcolumnbottom.h"
#include "velcolumncontent.h"
#include "velcolumnheader.h"
#include "velimage.h"
#include "velpageinterface.h"
#include "velparagraph.h"
#include "velsubtable.h"
#include "veltabledynamic.h"
#include "veltablefix.h"
#include "veltablegroup.h"
#include "veltemplate.h"
#include "veltext.h"

#include <QtCore/QHash>

using namespace VEL_Report;

namespace TestSupport {

namespace {

template <typename T>
VELBaseItemInterface *makeDefault(QObject *parent)
{
    return new T(parent);
}

} // namespace

VELReportCore *sentinelCore(int which)
{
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
    const Factory factory = factories.value(className);
    return factory ? factory(parent) : nullptr;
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

VELBaseItemInterface *ProbeItem::copy(bool, bool) const
{
    return containerCopy(false);
}

void ProbeItem::setValue(const QString &value, int index)
{
    values.append({value, index});
}

void ProbeItem::handleCommand(ItemCommand &command)
{
    commands.append(command.name);
    inputs.append(command.input);
}

VELBaseItemInterface *ProbeItem::clone() const
{
    return new ProbeItem(parent());
}

} // namespace TestSupport
