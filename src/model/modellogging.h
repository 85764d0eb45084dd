#ifndef MODELLOGGING_H
#define MODELLOGGING_H

#include <QtCore/QLoggingCategory>

// Painting of render cells. Its debug lines come once per painted fragment,
// so they are off unless switched on (QT_LOGGING_RULES="velreport.render.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcRender)

#endif // MODELLOGGING_H
