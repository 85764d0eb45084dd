#include "classschema.h"

#include "model/velreport.h"
#include "reportfixtures.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPen>

namespace TestSupport {

namespace {

using Properties = QList<PropertySpec>;

// The properties one class declares, each tagged with that class.
Properties declared(const char *className, const QList<QPair<QByteArray, QPair<QByteArray, QVariant>>> &list)
{
    Properties properties;
    // Callers pass the bare class name; "VELCell" becomes the owner "VEL_Report::VELCell", the
    // form in which Qt's meta-object reports it.
    const QByteArray owner = QByteArray("VEL_Report::") + className;
    // An entry such as {"rowspan", {"int", 1}} is unpacked into name, type name and default value,
    // and the owner is added as the fourth part.
    for (const auto &entry : list)
        properties.append({entry.first, entry.second.first, entry.second.second, owner});
    return properties;
}

// Both settings are needed for a match, because a plain QPen has width 1 and a bevel join, and
// comparing pens takes width and join style into account.
QPen defaultBorderPen()
{
    QPen pen;
    pen.setWidth(0);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The owner is written out here, since declared() would put the report namespace in front of
// QObject. Like the lists below, this one is built on first use and then shared by reference.
const Properties &qobjectProperties()
{
    static const Properties properties{{"objectName", "QString", QString(), "QObject"}};
    return properties;
}

// objectName appears twice in this list, once from QObject and once redeclared by
// VELBaseInterface, and the owner tells the two apart. Do not merge them: a meta-object also lists
// a redeclared property separately. Base entries come first, as in Qt's own property numbering.
const Properties &baseItemProperties()
{
    static const Properties properties = qobjectProperties()
        + declared("VELBaseInterface", {{"objectName", {"QString", QString()}}})
        + declared("VELBaseItemInterface", {{"geometry", {"QRectF", QRectF()}},
                                            {"frame", {"int", 0}},
                                            {"borderPen", {"QPen", defaultBorderPen()}},
                                            {"backgroundBrush", {"QBrush", QBrush()}},
                                            {"borderType", {"int", 1}}});
    return properties;
}

const Properties &itemInterfaceProperties()
{
    // The alignment is wrapped with fromValue so that the variant holds the flags type
    // Qt::Alignment, matching the type name beside it, and not a plain number.
    static const Properties properties = baseItemProperties()
        + declared("VELItemInterface", {{"backcolor", {"QColor", QColor()}},
                                        {"textcolor", {"QColor", QColor()}},
                                        {"font", {"QFont", QFont()}},
                                        {"align", {"Qt::Alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignCenter))}}});
    return properties;
}

const Properties &itemProperties()
{
    static const Properties properties = itemInterfaceProperties()
        + declared("VELItem", {{"text", {"QString", QStringLiteral("")}},
                               {"group", {"bool", false}},
                               {"opacity", {"double", 0.0}},
                               {"angle", {"double", 0.0}}});
    return properties;
}

// Bands build on the base item list and not on itemInterfaceProperties(). They therefore declare
// font themselves and have no backcolor, textcolor or align.
const Properties &bandProperties()
{
    // The default of showline is a pen that draws nothing, which differs from a
    // default-constructed QPen with its solid line.
    static const Properties properties = baseItemProperties()
        + declared("VELBandInterface", {{"font", {"QFont", QFont()}},
                                        {"marginLeft", {"int", 0}},
                                        {"marginTop", {"int", 0}},
                                        {"marginRight", {"int", 0}},
                                        {"marginBottom", {"int", 0}},
                                        {"orientation", {"int", 0}},
                                        {"showline", {"QPen", QPen(Qt::NoPen)}}});
    return properties;
}

// Used unchanged for the header, content and bottom columns. The owner of these five entries
// remains VELColumn, also in the lists of the derived classes.
const Properties &columnProperties()
{
    static const Properties properties = itemInterfaceProperties()
        + declared("VELColumn", {{"width", {"int", 100}},
                                 {"dynamic", {"bool", false}},
                                 {"breakrow", {"bool", false}},
                                 {"breakflag", {"bool", false}},
                                 {"colrepeatbreak", {"bool", false}}});
    return properties;
}

// Holds what the fixed and the dynamic table have in common; each adds its own entries in
// makeSchemas().
const Properties &tableProperties()
{
    static const Properties properties = itemInterfaceProperties()
        + declared("VELTable", {{"tablewidth", {"int", 100}},
                                {"height", {"int", 0}},
                                {"rownum", {"int", 0}},
                                {"colnum", {"int", 0}},
                                {"marginleft", {"int", 0}},
                                {"marginright", {"int", 0}},
                                {"newpage", {"bool", false}},
                                {"orientation", {"int", 0}},
                                {"padding", {"double", 0.0}}});
    return properties;
}

QList<ClassSchema> makeSchemas()
{
    const QByteArray ns("VEL_Report::");
    // The two characters are given as code points, so the title does not depend on the encoding of
    // the source file. The first is turned into a QString so that the plus joins text.
    const QString directoryTitle = QString(QChar(0x76EE)) + QChar(0x5F55);
    QList<ClassSchema> schemas;
    // A base whose name starts with Q is taken for a Qt class and stays as it is, while others get
    // the namespace: "QObject" is kept, "VELColumn" becomes "VEL_Report::VELColumn". The class
    // name itself stays bare, which is the form makeReportObject() compares with.
    const auto add = [&](const char *name, const char *base, const Properties &properties) {
        schemas.append({QString::fromLatin1(name), base[0] == 'Q' ? QByteArray(base) : ns + base, properties});
    };

    add("VELBandCover", "VELBandInterface", bandProperties() + declared("VELBandCover", {{"pageNum", {"int", 1}}}));
    add("VELBandContent", "VELBandInterface",
        bandProperties() + declared("VELBandContent", {{"height", {"int", 0}},
                                                       {"width", {"int", 0}},
                                                       {"left", {"int", 0}},
                                                       {"right", {"int", 0}}}));
    // Property names are case-sensitive in Qt: this class has pagenum, whereas the cover and water
    // bands have pageNum.
    add("VELBandDirectory", "VELBandInterface",
        bandProperties() + declared("VELBandDirectory", {{"pagenum", {"int", 0}},
                                                         {"dirtype", {"int", 0}},
                                                         {"manual", {"bool", false}},
                                                         {"dirgrade", {"int", 4}},
                                                         {"name", {"QString", directoryTitle}},
                                                         {"namefont", {"QFont", QFont()}},
                                                         {"namealgin", {"int", 0}}}));
    // The appendix, header, footer and template classes add no properties of their own, so they
    // share the plain band list.
    add("VELBandAppendix", "VELBandInterface", bandProperties());
    add("VELBandHeader", "VELBandInterface", bandProperties());
    add("VELBandFooter", "VELBandInterface", bandProperties());
    add("VELBandWater", "VELBandInterface", bandProperties() + declared("VELBandWater", {{"pageNum", {"int", 1}}}));
    add("VELTemplate", "VELBandInterface", bandProperties());

    // The report derives directly from QObject, so its list starts there and has none of the item
    // properties such as geometry. Its margin names are all lower case, unlike marginLeft and the
    // others of the bands.
    add("VELReport", "QObject",
        qobjectProperties()
            + declared("VELReport", {{"marginleft", {"int", 0}},
                                     {"margintop", {"int", 0}},
                                     {"marginright", {"int", 0}},
                                     {"marginbottom", {"int", 0}},
                                     {"borderleft", {"int", 0}},
                                     {"bordertop", {"int", 0}},
                                     {"borderright", {"int", 0}},
                                     {"borderbottom", {"int", 0}},
                                     {"numberstyle", {"int", 0}},
                                     // An empty watermark path, but no watermark text at all.
                                     {"waterpath", {"QString", QStringLiteral("")}},
                                     {"watersize", {"QSize", QSize()}},
                                     {"wateropacity", {"int", 100}},
                                     {"waterangle", {"int", 0}},
                                     {"watershowtype", {"int", 0}},
                                     {"waterinfo", {"QString", QString()}},
                                     {"defaultfont", {"QFont", QFont()}},
                                     {"waterposition", {"int", 0}},
                                     {"showborder", {"bool", false}},
                                     {"hasdirectory", {"bool", false}}}));

    // A cell derives from VELItemInterface, not from VELItem, so its group flag is a declaration
    // of its own, separate from the one that texts and images inherit.
    add("VELCell", "VELItemInterface",
        itemInterfaceProperties() + declared("VELCell", {{"rowspan", {"int", 1}},
                                                         {"colspan", {"int", 1}},
                                                         {"rowindex", {"int", 0}},
                                                         {"colindex", {"int", 0}},
                                                         {"dynamic", {"bool", false}},
                                                         {"tranrow", {"bool", false}},
                                                         {"group", {"bool", false}},
                                                         {"cellframe", {"int", 15}},
                                                         {"padding", {"double", 0.0}}}));
    add("VELColumnHeader", "VELColumn", columnProperties());
    add("VELColumnContent", "VELColumn", columnProperties());
    add("VELColumnBottom", "VELColumn", columnProperties());

    add("VELText", "VELItem",
        itemProperties() + declared("VELText", {{"textclose", {"int", 0}},
                                                {"spaceflag", {"int", 0}},
                                                {"wrapflag", {"int", -1}},
                                                {"charformat", {"int", 128}}}));
    // opacity is listed twice for images, once inherited from VELItem and once redeclared here,
    // each with its own owner.
    add("VELImage", "VELItem",
        itemProperties() + declared("VELImage", {{"showmode", {"int", 1}},
                                                 {"opacity", {"double", 0.0}},
                                                 {"size", {"QSize", QSize(0, 0)}},
                                                 {"widthmode", {"int", 0}},
                                                 {"heightmode", {"int", 0}}}));
    // A paragraph skips the VELItem level as well, and so has no text, group, opacity or angle.
    add("VELParagraph", "VELItemInterface",
        itemInterfaceProperties() + declared("VELParagraph", {{"identification", {"QString", QStringLiteral("")}},
                                                              {"firstident", {"int", 0}},
                                                              {"grade", {"int", 0}},
                                                              {"showgrade", {"bool", false}},
                                                              {"fontpixelsize", {"int", 30}},
                                                              {"linespace", {"double", 0.0}},
                                                              {"distancebefore", {"double", 0.0}},
                                                              {"distanceafter", {"double", 0.0}}}));

    // frame is already part of the base item list; the fixed table declares it again, which gives
    // a second entry with this class as owner.
    add("VELTableFix", "VELTable", tableProperties() + declared("VELTableFix", {{"frame", {"int", 0}}}));
    // The boolean defaults are mixed: colrepeat, colshow, linewrap and shownorecord start as true,
    // while titlerepeat, dynamic and transpose start as false.
    add("VELTableDynamic", "VELTable",
        tableProperties() + declared("VELTableDynamic", {{"titlerepeat", {"bool", false}},
                                                         {"colrepeat", {"bool", true}},
                                                         {"colshow", {"bool", true}},
                                                         {"tablenames", {"QStringList", QStringList()}},
                                                         {"fieldkeys", {"QStringList", QStringList()}},
                                                         {"dynamickey", {"QString", QStringLiteral("")}},
                                                         {"dynamic", {"bool", false}},
                                                         {"linewrap", {"bool", true}},
                                                         {"shownorecord", {"bool", true}},
                                                         {"breaktype", {"int", 0}},
                                                         {"transpose", {"bool", false}},
                                                         {"tablebordertype", {"int", 0}},
                                                         {"subHeaderPos", {"int", 0}}}));
    // fieldkeys is declared separately by the dynamic table, the subtable and the table group, not
    // by a common base, so a change to one does not carry over to the others.
    add("VELSubTable", "VELBaseItemInterface",
        baseItemProperties() + declared("VELSubTable", {{"fieldkeys", {"QStringList", QStringList()}}}));
    add("VELTableGroup", "VELBaseItemInterface",
        baseItemProperties() + declared("VELTableGroup", {{"groupflag", {"bool", false}},
                                                          {"recordpage", {"bool", true}},
                                                          {"tablenames", {"QStringList", QStringList()}},
                                                          {"fieldkeys", {"QStringList", QStringList()}}}));
    return schemas;
}

} // namespace

const QList<ClassSchema> &classSchemas()
{
    // Built on the first call and kept from then on. The QFont defaults take the application's
    // font at that moment, so the first call should come after the application object exists and
    // its font is set.
    static const QList<ClassSchema> schemas = makeSchemas();
    return schemas;
}

// Expects the bare class name as stored in the schema. The report is handled here because it is no
// item; other names go to makeItem(). The parent, if given, owns the report; with a null parent
// the caller has to delete it.
QObject *makeReportObject(const QString &className, QObject *parent)
{
    if (className == QLatin1String("VELReport")) {
        auto *report = new VEL_Report::VELReport;
        report->setParent(parent);
        return report;
    }
    return makeItem(className, parent);
}

} // namespace TestSupport
