#ifndef OBJECTFACTORY_P_H
#define OBJECTFACTORY_P_H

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
#include "velparagraph.h"
#include "velreport.h"
#include "velsubtable.h"
#include "veltabledynamic.h"
#include "veltablefix.h"
#include "veltablegroup.h"
#include "veltemplate.h"
#include "veltext.h"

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
