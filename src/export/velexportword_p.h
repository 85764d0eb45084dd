#ifndef VELEXPORTWORD_P_H
#define VELEXPORTWORD_P_H

#include "velexportinterface_p.h"
#include "wordpicturefiles.h"

#include <QtCore/QVector>

#include <memory>

class QWord;

namespace VEL_Report {

class VELRenderTable;

class VELExportWORDPrivate : public VELExportInterfacePrivate
{
public:
    explicit VELExportWORDPrivate(VELReport *report = nullptr);
    ~VELExportWORDPrivate() override;

    std::unique_ptr<QWord> word;
    // The number of the content's first section, which holds the page header
    // and footer: the one after the cover's sections, and one more once the
    // directory stands before it.
    int contentSection = 1;
    // The orientation of the section at the insertion point while the cover
    // and the content are written.
    int orientation = 0;
    // The column widths of the Word table being written, in points.
    QVector<double> columnWidths;
    // Layout pixels between the table's left edge and that of the column
    // piece being written: the piece stands at the table's edge.
    double pieceShift = 0.0;
    // The render table being written, for the log line of one that cannot be.
    const VELRenderTable *writing = nullptr;
    // A table could not be written whole: the export answers failure.
    bool tableLeftOut = false;
    // The files the document's pictures are inserted from.
    WordPictureFiles pictures;
};

} // namespace VEL_Report

#endif // VELEXPORTWORD_P_H
