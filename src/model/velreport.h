#ifndef VELREPORT_H
#define VELREPORT_H

#include "itemcommand.h"

#include <QtCore/QList>
#include <QtCore/QMargins>
#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QImage>

#include "itemcommand.h"

namespace VEL_Report {

class VELBandAppendix;
class VELBandContent;
class VELBandCover;
class VELBandDirectory;
class VELBandWater;
class VELRenderTable;
class VELSubTable;
class VELTable;
class VELTableFix;

// Root of a report: its children are the bands (the page header and footer
// bands stand under the content band). Holds the report-wide settings that
// templates carry and the page geometry the export works out.
// Also defined in engine/velreport_{binding,geometry,pipeline,watermark}.cpp.
class VELReport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int marginleft READ marginleft WRITE setMarginleft)
    Q_PROPERTY(int margintop READ margintop WRITE setMargintop)
    Q_PROPERTY(int marginright READ marginright WRITE setMarginright)
    Q_PROPERTY(int marginbottom READ marginbottom WRITE setMarginbottom)
    Q_PROPERTY(int borderleft READ borderleft WRITE setBorderleft)
    Q_PROPERTY(int bordertop READ bordertop WRITE setBordertop)
    Q_PROPERTY(int borderright READ borderright WRITE setBorderright)
    Q_PROPERTY(int borderbottom READ borderbottom WRITE setBorderbottom)
    Q_PROPERTY(int numberstyle READ numberstyle WRITE setNumberstyle)
    Q_PROPERTY(QString waterpath READ waterpath WRITE setWaterpath)
    Q_PROPERTY(QSize watersize READ watersize WRITE setWatersize)
    Q_PROPERTY(int wateropacity READ wateropacity WRITE setWateropacity)
    Q_PROPERTY(int waterangle READ waterangle WRITE setWaterangle)
    Q_PROPERTY(int watershowtype READ watershowtype WRITE setWatershowtype)
    Q_PROPERTY(QString waterinfo READ waterinfo WRITE setWaterinfo)
    Q_PROPERTY(QFont defaultfont READ defaultfont WRITE setDefaultfont)
    Q_PROPERTY(int waterposition READ waterposition WRITE setWaterposition)
    Q_PROPERTY(bool showborder READ showborder WRITE setShowborder)
    Q_PROPERTY(bool hasdirectory READ hasdirectory WRITE setHasdirectory)

public:
    VELReport();

    int marginleft() const;
    void setMarginleft(int marginleft);
    int margintop() const;
    void setMargintop(int margintop);
    int marginright() const;
    void setMarginright(int marginright);
    int marginbottom() const;
    void setMarginbottom(int marginbottom);
    int borderleft() const;
    void setBorderleft(int borderleft);
    int bordertop() const;
    void setBordertop(int bordertop);
    int borderright() const;
    void setBorderright(int borderright);
    int borderbottom() const;
    void setBorderbottom(int borderbottom);
    int numberstyle() const;
    void setNumberstyle(int numberstyle);
    QString waterpath() const;
    void setWaterpath(const QString &waterpath);
    QSize watersize() const;
    void setWatersize(const QSize &watersize);
    int wateropacity() const;
    void setWateropacity(int wateropacity);
    int waterangle() const;
    void setWaterangle(int waterangle);
    int watershowtype() const;
    void setWatershowtype(int watershowtype);
    QString waterinfo() const;
    void setWaterinfo(const QString &waterinfo);
    QFont defaultfont() const;
    void setDefaultfont(const QFont &defaultfont);
    int waterposition() const;
    void setWaterposition(int waterposition);
    bool showborder() const;
    void setShowborder(bool showborder);
    bool hasdirectory() const;
    void setHasdirectory(bool hasdirectory);

    // Sets marginleft, margintop, marginright and marginbottom.
    void setPageMargins(const QMargins &margins);

    QFont font() const;

    // Page geometry in layout pixels, written by the export.
    QMarginsF headerMargins() const;
    void setHeaderMargins(const QMarginsF &headerMargins);
    QMarginsF footerMargins() const;
    void setFooterMargins(const QMarginsF &footerMargins);
    QMarginsF contentMargins() const;
    void setContentMargins(const QMarginsF &contentMargins);
    QSize portraitPageSize() const;
    void setPortraitPageSize(const QSize &portraitPageSize);

    // Page geometry: the one set of rules that turn percent geometry into pixels.
    // The page size for an orientation: portrait, or portrait swapped for any other value.
    QSize pageSize(int orientation) const;
    // Margins in whole percent of the page size as pixels, unrounded.
    static QMarginsF percentMarginsToPixels(const QMargins &margins, const QSize &pageSize);
    // Gives the table its pixel width and available height on a page of that
    // orientation; its marginleft and marginright become pixels from the page edges.
    void layoutTableGeometry(VELTable *table, int orientation) const;
    // The pixels left of the content width right of a block of width percent at
    // offset x percent; x becomes the block's pixel position on the page.
    double percentToContentX(double &x, double width) const;

    // The first direct child of that band class, or null; deeper bands are not found.
    VELBandCover *coverBand() const;
    VELBandContent *contentBand() const;
    VELBandDirectory *directoryBand() const;
    VELBandWater *waterBand() const;
    VELBandAppendix *appendixBand() const;

    // Export pipeline: margins, binding, transformation into render tables
    // named by band key, then the exporter of the type. Changes the report in
    // place, so a report serves one export: a second call is refused. True
    // when the exporter wrote the file.
    bool exportReport(const QString &fileName, int exportType);
    // One image of the watermark picture with the watermark text below it;
    // null with neither.
    QImage composeWatermarkImage() const;

    // Binding
    // Binds each table of the list under the conditions: fixed and dynamic
    // tables bind themselves (a dynamic table that answers -1 is deleted),
    // table groups are copied once per key tuple, each copy's items bound
    // under its own key pairs. Other items stay as they are. Returns 0.
    int bindItems(QList<QObject *> items, const FieldConditions &conditions);
    // The distinct lists of the key fields' values among the records that
    // pass the conditions and have every key field, in order of first appearance.
    static QList<QStringList> groupKeyTuples(const QStringList &keys, const QList<QObject *> &records,
                                             const FieldConditions &conditions);

private:
    void PreHandleMargin();
    void BindData();
    void TransformReport();
    bool ExportFile(const QString &fileName, int exportType);
    void transformItem(const QString &key, QObject *item);
    void transformSubTables(VELRenderTable *parent, VELSubTable *subTable, int count, int &subHeaderPos,
                            bool &merged);
    void transformHeaderTable(const QString &key, VELTableFix *table, int orientation);
    void adoptRenderTable(VELRenderTable *table, const QString &key);

    bool m_exported = false;
    QMarginsF m_headerMargins = QMarginsF(0, 0, 0, 100);
    QMarginsF m_footerMargins = QMarginsF(0, 100, 0, 0);
    QMarginsF m_contentMargins;
    int m_borderleft = 0;
    int m_bordertop = 0;
    int m_borderbottom = 0;
    int m_borderright = 0;
    bool m_showborder = false;
    int m_marginleft = 0;
    int m_margintop = 0;
    int m_marginbottom = 0;
    int m_marginright = 0;
    int m_numberstyle = 0;
    bool m_hasdirectory = false;
    QFont m_font;
    QSize m_portraitPageSize;
    QString m_waterpath = QStringLiteral("");
    QSize m_watersize;
    int m_wateropacity = 100;
    int m_waterangle = 0;
    int m_watershowtype = 0;
    QString m_waterinfo;
    QFont m_defaultfont;
    int m_waterposition = 0;
};

} // namespace VEL_Report

#endif // VELREPORT_H
