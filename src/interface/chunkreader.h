#ifndef CHUNKREADER_H
#define CHUNKREADER_H

#include "velreportc.h"

#include <QtCore/QList>

namespace VEL_Report {

class VELModelDataSet;

// Rebuilds the data sets of one table from its chunk records (the buffer of
// Fill): the chunks are counted per data-set index, and the data sets take
// their chunks in buffer order. Reads only the count chunks given, and in a
// chunk only its 4096-byte text area. The caller owns the records returned.
QList<VELModelDataSet *> readChunkRecords(const ChunkRecord *records, int count);

} // namespace VEL_Report

#endif // CHUNKREADER_H
