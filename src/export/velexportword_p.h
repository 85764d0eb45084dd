#ifndef VELEXPORTWORD_P_H
#define VELEXPORTWORD_P_H

#include "velexportinterface_p.h"
#include "wordpicturefiles.h"

#include <QtCore/QVector>

#include <memory>

class QWord;

namespace VEL_Report {

class VELExportWORDPrivate : public VELExportInterfacePrivate
{
public:
    explicit VELExportWORDPrivate(VELReport *report = nullptr);
    ~VELExportWORDPrivate() override;

    std::unique_ptr<QWord> word;
    // The number of the content's first section, which holds the page header
    // and footer: 2 after the cover, 3 once the directory stands before it.
    int sectionCount = 1;
    // The orientation of the content's first section.
    int firstContentOrientation = 0;
    // The column widths of the Word table being written, in points.
    QVector<double> columnWidths;
    // The files the document's pictures are inserted from.
    WordPictureFiles pictures;
};

} // namespace VEL_Report

#endif // VELEXPORTWORD_P_H
