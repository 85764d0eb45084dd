#ifndef VELEXPORTPDF_H
#define VELEXPORTPDF_H

#include "velexportinterface.h"

class QPainter;

namespace VEL_Report {

class VELExportPDFPrivate;

// Writes a report as a PDF file: cover, directory and content pages laid out
// from the report's render tables, A4 at 300 dots per inch, one layout pixel
// one device pixel. The pages it makes are children of the report, named by
// group ("COVER", "DIR", "CONTENT"); the page templates are its own.
class VELExportPDF : public VELExportInterface
{
    Q_OBJECT

public:
    explicit VELExportPDF(QObject *parent = nullptr);
    explicit VELExportPDF(VELReport *report, QObject *parent = nullptr);
    ~VELExportPDF() override;

    QString typeName() const override;
    VELExportInterface *create(QObject *parent) const override;
    VELExportInterface *copy(bool withChildren, bool topLevel) const override;
    void setValue(const QString &value, int index) override;
    // Templates, layout, watermark and painting. False, with a warning that
    // names the path, when the file cannot be written; an exporter exports once.
    bool exportFile(const QString &path) override;
    VELExportInterface *createDetached() const override;

    // The page on which the last table layout ended.
    VELPageInterface *currentPage() const;

    // Templates of kinds 0 (content), 1 (cover) and 2 (directory), each
    // portrait and landscape.
    void buildPageTemplates();
    // The templates of a kind by orientation; empty for an unknown kind.
    QMap<int, VELPageInterface *> pageTemplates(int kind) const;
    // The first page of a group, a copy of the kind's template for the
    // orientation under the report; null without such a template.
    VELPageInterface *newPage(const QString &name, int kind, int orientation);
    VELPageInterface *newCoverPage();
    VELPageInterface *newDirectoryPage();
    VELPageInterface *newContentPage(int orientation);

    // Cover and content, page placeholders, then the directory. False, with
    // a warning, when a page that tables go onto has no room for content.
    bool layoutReport();
    bool layoutCoverAndContent();
    // Places the page header and footer on the templates of the kind.
    void applyHeaderFooter(int kind);
    // "$D{PAGENO}" and "$D{PAGETOTAL}" of the content pages.
    void fillPageNumbers();
    bool layoutDirectory();

    // Paints every page into the file at path; false when it cannot be written.
    bool paintDocument(const QString &path);
    // Paints pages one after the other, each on a PDF page of its own
    // orientation; the painter's device starts the pages after the first.
    void paintPages(QPainter *painter, const QList<VELPageInterface *> &pages);
    void paintHeaderFooterLines(QPainter *painter, const VELPageInterface *page);
    void paintWatermark(QPainter *painter, int orientation);

private:
    Q_DECLARE_PRIVATE(VELExportPDF)
};

} // namespace VEL_Report

#endif // VELEXPORTPDF_H
