/*
 * Constructs and destroys the adapter base, handing the parent to QObject.
 */
#include "baseadapter.h"

namespace VEL_Report {

BaseAdapter::BaseAdapter(QObject *parent)
    : QObject(parent)
{
}

BaseAdapter::~BaseAdapter() = default;

} // namespace VEL_Report
