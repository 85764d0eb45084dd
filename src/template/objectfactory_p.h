#ifndef OBJECTFACTORY_P_H
#define OBJECTFACTORY_P_H

#include "model/velbandappendix.h"
#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velbanddirectory.h"
#include "model/velbandfooter.h"
#include "model/velbandheader.h"
#include "model/velbandwater.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velimage.h"
#include "model/velparagraph.h"
#include "model/velreport.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltablegroup.h"
#include "model/veltemplate.h"
#include "model/veltext.h"

// The work of the object factories of VELReportCore, for a core that may be
// null: the template reader, which has no core, makes its objects here too.
namespace VEL_Report {

// The parent a factory gives the new object: the one given, for most classes.
template <typename T>
QObject *factoryParent(QObject *parent)
{
    return parent;
}

// Content and directory bands belong under a report only.
template <>
inline QObject *factoryParent<VELBandContent>(QObject *parent)
{
    return qobject_cast<VELReport *>(parent);
}

template <>
inline QObject *factoryParent<VELBandDirectory>(QObject *parent)
{
    return qobject_cast<VELReport *>(parent);
}

// A template band always starts without a parent.
template <>
inline QObject *factoryParent<VELTemplate>(QObject *)
{
    return nullptr;
}

template <typename T>
T *createReportObject(VELReportCore *core, QObject *parent)
{
    T *object = new T(factoryParent<T>(parent));
    object->setReportCore(core);
    return object;
}

} // namespace VEL_Report

#endif // OBJECTFACTORY_P_H
