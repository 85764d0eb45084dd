#ifndef MODELLOGGING_H
#define MODELLOGGING_H

#include <QtCore/QLoggingCategory>

// Painting of render cells. Its debug lines come once per painted fragment,
// so they are off unless switched on (QT_LOGGING_RULES="velreport.render.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcRender)

// The report model: what laying out the report's cells cannot show.
Q_DECLARE_LOGGING_CATEGORY(lcModel)

#endif // MODELLOGGING_H
