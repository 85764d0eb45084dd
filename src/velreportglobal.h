/*
 * Switches the export macro between building the library and using it.
 */
#ifndef VELREPORTGLOBAL_H
#define VELREPORTGLOBAL_H

#include <QtCore/qglobal.h>

#if defined(VELREPORT_BUILD)
#  define VELREPORT_EXPORT Q_DECL_EXPORT
#else
#  define VELREPORT_EXPORT Q_DECL_IMPORT
#endif

#endif // VELREPORTGLOBAL_H
