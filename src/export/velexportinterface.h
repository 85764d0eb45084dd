#ifndef VELEXPORTINTERFACE_H
#define VELEXPORTINTERFACE_H

#include "model/velbaseinterface.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QScopedPointer>
#include <QtGui/QImage>

namespace VEL_Report {

class DirectoryNode;
class PaintCache;
class VELExportInterfacePrivate;
class VELPageInterface;
class VELRenderTable;
class VELReport;

// Base of the exporters. An exporter serves one export of one report, whose
// render tables it finds among the report's direct children by band key. It
// offers page templates, the directory tables and the watermark images.
//
// Ownership: the report is not owned. The directory's entries table is a Qt
// child of the exporter and goes with it; the title table is the report's.
class VELExportInterface : public VELBaseInterface
{
    Q_OBJECT

public:
    explicit VELExportInterface(QObject *parent = nullptr);
    explicit VELExportInterface(VELReport *report, QObject *parent = nullptr);
    ~VELExportInterface() override;

    virtual QString typeName() const = 0;
    // New exporters of the same kind without a report; not meant to export.
    virtual VELExportInterface *create(QObject *parent) const = 0;
    virtual VELExportInterface *copy(bool withChildren, bool topLevel) const = 0;
    virtual void setValue(const QString &value, int index) = 0;
    // The whole export to path; false when no file was written.
    virtual bool exportFile(const QString &path) = 0;
    virtual VELExportInterface *createDetached() const = 0;

    VELReport *report() const;
    // Orientation (0 portrait, 1 landscape) -> watermark image: the part of
    // the page that the watermark inks, its place on the page as its offset.
    const QMap<int, QImage> &watermarkImages() const;

    // An empty page of the kind (0 content, 1 cover, 2 directory) and
    // orientation, sized and divided by the report's pixel margins. Only
    // content pages have header and footer areas. The caller owns it.
    VELPageInterface *createPageTemplate(int kind, int orientation) const;
    // The directory as render tables named "DIR": the title table (when the
    // directory band has a title), then the entries table (when there are
    // headings). Empty without a directory band.
    QList<VELRenderTable *> buildDirectoryTables();
    // Each node's page text: the number of the last content page that holds
    // a cell of its heading number.
    void fillDirectoryPageNumbers(const QList<DirectoryNode *> &nodes);
    // Paints the "WATER" tables into one transparent image for each of the
    // orientations; an orientation whose watermark inks nothing gets none.
    void renderWatermarkImages(const QList<int> &orientations = {0, 1});

protected:
    VELExportInterface(VELExportInterfacePrivate *d, QObject *parent);
    // What this export's painting keeps: pictures loaded once, the font last set.
    PaintCache *paintCache() const;
    // The watermark image of the orientation on a whole transparent page at
    // its place; a null image when there is none.
    QImage watermarkPage(int orientation) const;

    QScopedPointer<VELExportInterfacePrivate> d_ptr;

private:
    Q_DECLARE_PRIVATE(VELExportInterface)
};

} // namespace VEL_Report

#endif // VELEXPORTINTERFACE_H
