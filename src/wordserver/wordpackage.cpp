#include "wordpackage.h"

#include "interface/outputfile.h"
#include "wordcell.h"
#include "worddocument.h"
#include "wordparagraph.h"
#include "wordrow.h"
#include "wordstory.h"
#include "wordtable.h"
#include "xmlpartwriter.h"
#include "zippackage.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <algorithm>
#include <climits>
#include <cmath>

namespace VEL_Report {

namespace {

const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString R = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString WP = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString A = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString PIC = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
const QString RELS = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString REL_TYPE = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");

QString twips(double points) { return QString::number(qRound(points * 20)); }

QString emu(double points) { return QString::number(qRound64(points * 12700)); }

QString fieldInstruction(const WordInline &field)
{
    switch (field.fieldType) {
    case 33: return QStringLiteral("PAGE");
    case 37: return QStringLiteral("PAGEREF ") + field.bookmark;
    default: return QStringLiteral("NUMPAGES");
    }
}

// A bookmark's start or end inside a paragraph, before the character at offset.
struct Marker
{
    int offset = 0;
    bool start = true;
    int id = 0;
    QString name;
};

struct Relationship
{
    QString id;
    QString type;
    QString target;
};

// One XML part being written, with the relationships it makes.
struct Part
{
    QString name;
    QByteArray xml;
    QList<Relationship> relationships;

    QString relate(const QString &type, const QString &target)
    {
        for (const Relationship &relationship : relationships) {
            if (relationship.type == type && relationship.target == target)
                return relationship.id;
        }
        const QString id = QStringLiteral("rId%1").arg(relationships.size() + 1);
        relationships.append(Relationship { id, type, target });
        return id;
    }
};

class DocumentWriter
{
public:
    explicit DocumentWriter(const WordDocument &document) : document(document) {}
    bool write(ZipPackage *package);

private:
    void writeBlocks(XmlPartWriter &xml, Part &part, const WordContainer &container,
                     const std::vector<std::shared_ptr<WordPicture>> &anchors = {});
    void writeParagraph(XmlPartWriter &xml, Part &part, const WordParagraph &paragraph,
                        const std::vector<std::shared_ptr<WordPicture>> &anchors);
    void writeToc(XmlPartWriter &xml, Part &part, const WordParagraph &paragraph, const WordTocData &toc);
    void writeParagraphProperties(XmlPartWriter &xml, Part &part, const WordParagraph &paragraph);
    void writeTable(XmlPartWriter &xml, Part &part, const WordTable &table);
    void writeRunProperties(XmlPartWriter &xml, const WordCharFormat &format);
    void writeRun(XmlPartWriter &xml, const WordCharFormat &format, const QString &text);
    void writeField(XmlPartWriter &xml, const WordCharFormat &format, const QString &instruction,
                    const QString &result);
    void writePicture(XmlPartWriter &xml, Part &part, const WordPicture &picture, bool floating);
    void writeSectionProperties(XmlPartWriter &xml, Part &part, const WordSection &section, int index);
    void writeParagraphFormat(XmlPartWriter &xml, const WordParagraphFormat &format, bool withBorders);
    QByteArray stylesXml();
    QByteArray settingsXml() const;
    Part storyPart(const QString &name, const QString &root, const WordStory &story);

    const WordDocument &document;
    QList<QPair<QString, QByteArray>> media;
    QHash<QByteArray, QString> mediaNames;
    void addBookmark(const QString &name, const WordLocation &start, const WordLocation &end);
    void addMarker(const WordLocation &location, const Marker &marker);
    bool hasPageReferences() const;

    QHash<const WordParagraph *, QString> bookmarks; // the headings' bookmarks, by name
    QHash<const WordParagraph *, QList<Marker>> markers; // every bookmark's start and end, in order
    QList<Part> stories;
    int drawingId = 0;
    int bookmarkId = 0;
    // The paragraph being written has a bold style (a heading's): its runs
    // that are not bold say so, as the style would make them bold.
    bool boldStyle = false;
    int sectionIndex = 0;
    std::vector<std::shared_ptr<WordSection>> sections;
};

void startPart(XmlPartWriter &xml, const QString &root)
{
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeNamespace(W, QStringLiteral("w"));
    xml.writeNamespace(R, QStringLiteral("r"));
    xml.writeNamespace(WP, QStringLiteral("wp"));
    xml.writeNamespace(A, QStringLiteral("a"));
    xml.writeNamespace(PIC, QStringLiteral("pic"));
    xml.writeStartElement(W, root);
}

void writeBorder(XmlPartWriter &xml, const QString &side, int style)
{
    xml.writeEmptyElement(W, side);
    xml.writeAttribute(W, QStringLiteral("val"), style > 0 ? QStringLiteral("single") : QStringLiteral("nil"));
    if (style > 0) {
        xml.writeAttribute(W, QStringLiteral("sz"), QStringLiteral("4"));
        xml.writeAttribute(W, QStringLiteral("space"), QStringLiteral("0"));
        xml.writeAttribute(W, QStringLiteral("color"), QStringLiteral("auto"));
    }
}

void DocumentWriter::writeRunProperties(XmlPartWriter &xml, const WordCharFormat &format)
{
    xml.writeStartElement(W, QStringLiteral("rPr"));
    if (!format.name.isEmpty()) {
        xml.writeEmptyElement(W, QStringLiteral("rFonts"));
        for (const char *attribute : { "ascii", "hAnsi", "eastAsia", "cs" })
            xml.writeAttribute(W, QLatin1String(attribute), format.name);
    }
    if (format.bold || boldStyle) {
        xml.writeEmptyElement(W, QStringLiteral("b"));
        if (!format.bold)
            xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("0"));
    }
    if (format.italic)
        xml.writeEmptyElement(W, QStringLiteral("i"));
    if (format.color >= 0) {
        xml.writeEmptyElement(W, QStringLiteral("color"));
        // Red, green and blue as two upper-case hexadecimal digits each.
        static const char digits[] = "0123456789ABCDEF";
        QString value(6, QLatin1Char('0'));
        for (int part = 0; part < 3; ++part) {
            const int component = (format.color >> (8 * part)) & 0xFF;
            value[2 * part] = QLatin1Char(digits[component >> 4]);
            value[2 * part + 1] = QLatin1Char(digits[component & 15]);
        }
        xml.writeAttribute(W, QStringLiteral("val"), value);
    }
    if (format.size > 0) {
        const QString halfPoints = QString::number(std::max(2L, std::lround(format.size * 2)));
        xml.writeEmptyElement(W, QStringLiteral("sz"));
        xml.writeAttribute(W, QStringLiteral("val"), halfPoints);
        xml.writeEmptyElement(W, QStringLiteral("szCs"));
        xml.writeAttribute(W, QStringLiteral("val"), halfPoints);
    }
    if (format.superscript || format.subscript) {
        xml.writeEmptyElement(W, QStringLiteral("vertAlign"));
        xml.writeAttribute(W, QStringLiteral("val"), format.superscript ? QStringLiteral("superscript")
                                                                        : QStringLiteral("subscript"));
    }
    xml.writeEndElement();
}

void DocumentWriter::writeRun(XmlPartWriter &xml, const WordCharFormat &format, const QString &text)
{
    xml.writeStartElement(W, QStringLiteral("r"));
    writeRunProperties(xml, format);
    QString pending;
    auto flush = [&]() {
        if (pending.isEmpty())
            return;
        xml.writeStartElement(W, QStringLiteral("t"));
        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml.writeCharacters(pending);
        xml.writeEndElement();
        pending.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('\t')) {
            flush();
            xml.writeEmptyElement(W, QStringLiteral("tab"));
        } else if (c == QChar(0x0C)) {
            flush();
            xml.writeEmptyElement(W, QStringLiteral("br"));
            xml.writeAttribute(W, QStringLiteral("type"), QStringLiteral("page"));
        } else if (c == QChar(0x0B)) {
            flush();
            xml.writeEmptyElement(W, QStringLiteral("br"));
        } else {
            pending.append(c);
        }
    }
    flush();
    xml.writeEndElement();
}

void DocumentWriter::writeField(XmlPartWriter &xml, const WordCharFormat &format, const QString &instruction,
                                const QString &result)
{
    auto fieldChar = [&](const char *type) {
        xml.writeStartElement(W, QStringLiteral("r"));
        writeRunProperties(xml, format);
        xml.writeEmptyElement(W, QStringLiteral("fldChar"));
        xml.writeAttribute(W, QStringLiteral("fldCharType"), QLatin1String(type));
        xml.writeEndElement();
    };
    fieldChar("begin");
    xml.writeStartElement(W, QStringLiteral("r"));
    writeRunProperties(xml, format);
    xml.writeStartElement(W, QStringLiteral("instrText"));
    xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    xml.writeCharacters(QLatin1Char(' ') + instruction + QLatin1Char(' '));
    xml.writeEndElement();
    xml.writeEndElement();
    fieldChar("separate");
    writeRun(xml, format, result);
    fieldChar("end");
}

void DocumentWriter::writePicture(XmlPartWriter &xml, Part &part, const WordPicture &picture, bool floating)
{
    // Pictures of the same bytes share one media part.
    QString mediaName = mediaNames.value(picture.data);
    if (mediaName.isEmpty()) {
        mediaName = QStringLiteral("media/image%1.%2").arg(media.size() + 1).arg(picture.extension);
        media.append(qMakePair(mediaName, picture.data));
        mediaNames.insert(picture.data, mediaName);
    }
    const QString id = part.relate(REL_TYPE + QStringLiteral("image"), mediaName);
    const int docPrId = ++drawingId;
    xml.writeStartElement(W, QStringLiteral("r"));
    xml.writeStartElement(W, QStringLiteral("drawing"));
    xml.writeStartElement(WP, floating ? QStringLiteral("anchor") : QStringLiteral("inline"));
    for (const char *distance : { "distT", "distB", "distL", "distR" })
        xml.writeAttribute(QLatin1String(distance), QStringLiteral("0"));
    if (floating) {
        xml.writeAttribute(QStringLiteral("simplePos"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("relativeHeight"), QString::number(251658240 + docPrId));
        xml.writeAttribute(QStringLiteral("behindDoc"), QStringLiteral("1"));
        xml.writeAttribute(QStringLiteral("locked"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("layoutInCell"), QStringLiteral("1"));
        xml.writeAttribute(QStringLiteral("allowOverlap"), QStringLiteral("1"));
        xml.writeEmptyElement(WP, QStringLiteral("simplePos"));
        xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        static const char *relativeTo[] = { "margin", "page", "column" };
        static const char *relativeToV[] = { "margin", "page", "paragraph" };
        for (int axis = 0; axis < 2; ++axis) {
            const double offset = axis == 0 ? picture.left : picture.top;
            xml.writeStartElement(WP, axis == 0 ? QStringLiteral("positionH") : QStringLiteral("positionV"));
            xml.writeAttribute(QStringLiteral("relativeFrom"),
                               QLatin1String(axis == 0 ? relativeTo[picture.relativeHorizontal]
                                                       : relativeToV[picture.relativeVertical]));
            if (offset == -999995) {
                xml.writeTextElement(WP, QStringLiteral("align"), QStringLiteral("center"));
            } else {
                xml.writeTextElement(WP, QStringLiteral("posOffset"), emu(offset));
            }
            xml.writeEndElement();
        }
    }
    xml.writeEmptyElement(WP, QStringLiteral("extent"));
    xml.writeAttribute(QStringLiteral("cx"), emu(picture.width));
    xml.writeAttribute(QStringLiteral("cy"), emu(picture.height));
    xml.writeEmptyElement(WP, QStringLiteral("effectExtent"));
    for (const char *side : { "l", "t", "r", "b" })
        xml.writeAttribute(QLatin1String(side), QStringLiteral("0"));
    if (floating)
        xml.writeEmptyElement(WP, QStringLiteral("wrapNone"));
    xml.writeEmptyElement(WP, QStringLiteral("docPr"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(docPrId));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Picture %1").arg(docPrId));
    xml.writeStartElement(WP, QStringLiteral("cNvGraphicFramePr"));
    xml.writeEmptyElement(A, QStringLiteral("graphicFrameLocks"));
    xml.writeAttribute(QStringLiteral("noChangeAspect"), QStringLiteral("1"));
    xml.writeEndElement();
    xml.writeStartElement(A, QStringLiteral("graphic"));
    xml.writeStartElement(A, QStringLiteral("graphicData"));
    xml.writeAttribute(QStringLiteral("uri"), PIC);
    xml.writeStartElement(PIC, QStringLiteral("pic"));
    xml.writeStartElement(PIC, QStringLiteral("nvPicPr"));
    xml.writeEmptyElement(PIC, QStringLiteral("cNvPr"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(docPrId));
    xml.writeAttribute(QStringLiteral("name"), QFileInfo(mediaName).fileName());
    xml.writeEmptyElement(PIC, QStringLiteral("cNvPicPr"));
    xml.writeEndElement();
    xml.writeStartElement(PIC, QStringLiteral("blipFill"));
    xml.writeEmptyElement(A, QStringLiteral("blip"));
    xml.writeAttribute(R, QStringLiteral("embed"), id);
    xml.writeStartElement(A, QStringLiteral("stretch"));
    xml.writeEmptyElement(A, QStringLiteral("fillRect"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(PIC, QStringLiteral("spPr"));
    xml.writeStartElement(A, QStringLiteral("xfrm"));
    xml.writeEmptyElement(A, QStringLiteral("off"));
    xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    xml.writeEmptyElement(A, QStringLiteral("ext"));
    xml.writeAttribute(QStringLiteral("cx"), emu(picture.width));
    xml.writeAttribute(QStringLiteral("cy"), emu(picture.height));
    xml.writeEndElement();
    xml.writeStartElement(A, QStringLiteral("prstGeom"));
    xml.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    xml.writeEmptyElement(A, QStringLiteral("avLst"));
    xml.writeEndElement();
    xml.writeEndElement(); // spPr
    xml.writeEndElement(); // pic
    xml.writeEndElement(); // graphicData
    xml.writeEndElement(); // graphic
    xml.writeEndElement(); // inline / anchor
    xml.writeEndElement(); // drawing
    xml.writeEndElement(); // r
}

void DocumentWriter::writeParagraphFormat(XmlPartWriter &xml, const WordParagraphFormat &format, bool withBorders)
{
    // Written when set either way: off must override a style that keeps.
    for (const auto &keep : { qMakePair(format.keepNext, QStringLiteral("keepNext")),
                              qMakePair(format.keepLines, QStringLiteral("keepLines")) }) {
        if (keep.first < 0)
            continue;
        xml.writeEmptyElement(W, keep.second);
        if (keep.first == 0)
            xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("0"));
    }
    if (withBorders && std::any_of(std::begin(format.borders), std::end(format.borders), [](int b) { return b >= 0; })) {
        xml.writeStartElement(W, QStringLiteral("pBdr"));
        static const int order[] = { BorderTop, BorderLeft, BorderBottom, BorderRight };
        static const char *names[] = { "top", "left", "bottom", "right" };
        for (int i = 0; i < 4; ++i) {
            if (format.borders[order[i]] >= 0)
                writeBorder(xml, QLatin1String(names[i]), format.borders[order[i]]);
        }
        xml.writeEndElement();
    }
    if (!format.snapToGrid) {
        xml.writeEmptyElement(W, QStringLiteral("snapToGrid"));
        xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("0"));
    }
    if (format.lineRule != 0 || format.linesBefore >= 0 || format.linesAfter >= 0) {
        xml.writeEmptyElement(W, QStringLiteral("spacing"));
        if (format.linesBefore >= 0)
            xml.writeAttribute(W, QStringLiteral("beforeLines"), QString::number(qRound(format.linesBefore * 100)));
        if (format.linesAfter >= 0)
            xml.writeAttribute(W, QStringLiteral("afterLines"), QString::number(qRound(format.linesAfter * 100)));
        switch (format.lineRule) {
        case 0: break;
        case 1: case 2:
            xml.writeAttribute(W, QStringLiteral("line"), format.lineRule == 1 ? QStringLiteral("360") : QStringLiteral("480"));
            xml.writeAttribute(W, QStringLiteral("lineRule"), QStringLiteral("auto"));
            break;
        case 3: case 4:
            xml.writeAttribute(W, QStringLiteral("line"), twips(std::max(0.05, format.lineSpacing)));
            xml.writeAttribute(W, QStringLiteral("lineRule"), format.lineRule == 3 ? QStringLiteral("atLeast") : QStringLiteral("exact"));
            break;
        default:
            xml.writeAttribute(W, QStringLiteral("line"), QString::number(qRound(format.lineSpacing / 12.0 * 240)));
            xml.writeAttribute(W, QStringLiteral("lineRule"), QStringLiteral("auto"));
            break;
        }
    }
    if (format.leftIndent != 0 || format.rightIndent != 0 || format.leftChars != 0) {
        xml.writeEmptyElement(W, QStringLiteral("ind"));
        if (format.leftChars != 0)
            xml.writeAttribute(W, QStringLiteral("leftChars"), QString::number(format.leftChars));
        xml.writeAttribute(W, QStringLiteral("left"), twips(format.leftIndent));
        xml.writeAttribute(W, QStringLiteral("right"), twips(format.rightIndent));
    }
    if (format.alignment >= 0) {
        static const char *justification[] = { "left", "center", "right", "both" };
        xml.writeEmptyElement(W, QStringLiteral("jc"));
        xml.writeAttribute(W, QStringLiteral("val"), QLatin1String(justification[format.alignment]));
    }
}

void DocumentWriter::writeParagraphProperties(XmlPartWriter &xml, Part &part, const WordParagraph &paragraph)
{
    xml.writeStartElement(W, QStringLiteral("pPr"));
    if (paragraph.style != -1) {
        xml.writeEmptyElement(W, QStringLiteral("pStyle"));
        xml.writeAttribute(W, QStringLiteral("val"), WordDocument::styleId(paragraph.style));
    }
    writeParagraphFormat(xml, paragraph.format, true);
    writeRunProperties(xml, paragraph.markFormat);
    if (paragraph.sectionEnd)
        writeSectionProperties(xml, part, *paragraph.sectionEnd, sectionIndex++);
    xml.writeEndElement();
}

void DocumentWriter::writeParagraph(XmlPartWriter &xml, Part &part, const WordParagraph &paragraph,
                                    const std::vector<std::shared_ptr<WordPicture>> &anchors)
{
    for (const auto &object : paragraph.objects) {
        if (object && object->kind == WordInline::Toc) {
            writeToc(xml, part, paragraph, *object->toc);
            return;
        }
    }
    xml.writeStartElement(W, QStringLiteral("p"));
    boldStyle = document.styles.value(paragraph.style, WordDocument::builtinStyle(paragraph.style)).font.bold;
    writeParagraphProperties(xml, part, paragraph);
    for (const auto &anchor : anchors)
        writePicture(xml, part, *anchor, true);
    // Bookmarks start and end between the runs, at their offsets; runs break there.
    const QList<Marker> marks = markers.value(&paragraph);
    int next = 0;
    const auto markUpTo = [&](int offset) {
        for (; next < marks.size() && marks.at(next).offset <= offset; ++next) {
            const Marker &mark = marks.at(next);
            xml.writeEmptyElement(W, mark.start ? QStringLiteral("bookmarkStart") : QStringLiteral("bookmarkEnd"));
            xml.writeAttribute(W, QStringLiteral("id"), QString::number(mark.id));
            if (mark.start)
                xml.writeAttribute(W, QStringLiteral("name"), mark.name);
        }
    };
    int i = 0;
    while (i < paragraph.text.size()) {
        markUpTo(i);
        const auto &object = paragraph.objects.at(i);
        if (object) {
            if (object->kind == WordInline::Picture)
                writePicture(xml, part, *object->picture, false);
            else if (object->kind == WordInline::Field)
                writeField(xml, paragraph.formats.at(i), fieldInstruction(*object), QStringLiteral("1"));
            ++i;
            continue;
        }
        const int stop = next < marks.size() ? marks.at(next).offset : paragraph.text.size();
        int j = i + 1;
        while (j < paragraph.text.size() && j < stop && !paragraph.objects.at(j)
               && paragraph.formats.at(j) == paragraph.formats.at(i))
            ++j;
        writeRun(xml, paragraph.formats.at(i), paragraph.text.mid(i, j - i));
        i = j;
    }
    markUpTo(INT_MAX);
    boldStyle = false;
    xml.writeEndElement();
}

// The table of contents is one field over paragraphs of its entries; each entry
// points at its heading with a page reference that readers update.
void DocumentWriter::writeToc(XmlPartWriter &xml, Part &part, const WordParagraph &paragraph,
                              const WordTocData &toc)
{
    // Entries take their font from the table-of-contents styles.
    const WordCharFormat format;
    std::vector<const WordParagraph *> headings;
    document.main->forEachParagraph(0, document.main->length(), [&](WordParagraph *candidate, int) {
        if (!bookmarks.value(candidate).isEmpty())
            headings.push_back(candidate);
    });
    size_t next = 0;
    const int count = std::max(1, int(toc.entries.size()));
    // The page numbers stand at the right edge of the text of the section
    // that holds the table of contents.
    const double tabPosition = sections.empty()
        ? 450 : sections[size_t(std::min(sectionIndex, int(sections.size()) - 1))]->textWidth();
    for (int e = 0; e < count; ++e) {
        const bool first = e == 0, lastEntry = e == count - 1;
        const WordTocEntry *entry = toc.entries.isEmpty() ? nullptr : &toc.entries.at(e);
        xml.writeStartElement(W, QStringLiteral("p"));
        xml.writeStartElement(W, QStringLiteral("pPr"));
        xml.writeEmptyElement(W, QStringLiteral("pStyle"));
        xml.writeAttribute(W, QStringLiteral("val"), WordDocument::styleId(entry ? -19 - entry->level : -20));
        xml.writeStartElement(W, QStringLiteral("tabs"));
        xml.writeEmptyElement(W, QStringLiteral("tab"));
        xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("right"));
        xml.writeAttribute(W, QStringLiteral("leader"), QStringLiteral("dot"));
        xml.writeAttribute(W, QStringLiteral("pos"), twips(tabPosition));
        xml.writeEndElement();
        writeRunProperties(xml, format);
        if (lastEntry && paragraph.sectionEnd)
            writeSectionProperties(xml, part, *paragraph.sectionEnd, sectionIndex++);
        xml.writeEndElement();
        if (first) {
            auto fieldChar = [&](const char *type) {
                xml.writeStartElement(W, QStringLiteral("r"));
                xml.writeEmptyElement(W, QStringLiteral("fldChar"));
                xml.writeAttribute(W, QStringLiteral("fldCharType"), QLatin1String(type));
                xml.writeEndElement();
            };
            fieldChar("begin");
            xml.writeStartElement(W, QStringLiteral("r"));
            xml.writeStartElement(W, QStringLiteral("instrText"));
            xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            xml.writeCharacters(QStringLiteral(" TOC \\o \"%1-%2\" \\h \\z \\u ").arg(toc.upperLevel).arg(toc.lowerLevel));
            xml.writeEndElement();
            xml.writeEndElement();
            fieldChar("separate");
        }
        if (entry) {
            QString anchor;
            for (size_t h = next; h < headings.size(); ++h) {
                QString text = headings[h]->text;
                text.remove(QChar(0xFFFC));
                if (text.trimmed() == entry->text && -1 - headings[h]->style == entry->level) {
                    anchor = bookmarks.value(headings[h]);
                    next = h + 1;
                    break;
                }
            }
            if (!anchor.isEmpty()) {
                xml.writeStartElement(W, QStringLiteral("hyperlink"));
                xml.writeAttribute(W, QStringLiteral("anchor"), anchor);
                xml.writeAttribute(W, QStringLiteral("history"), QStringLiteral("1"));
            }
            writeRun(xml, format, entry->text + QLatin1Char('\t'));
            if (!anchor.isEmpty()) {
                writeField(xml, format, QStringLiteral("PAGEREF %1 \\h").arg(anchor), QString());
                xml.writeEndElement();
            }
        }
        if (lastEntry) {
            xml.writeStartElement(W, QStringLiteral("r"));
            xml.writeEmptyElement(W, QStringLiteral("fldChar"));
            xml.writeAttribute(W, QStringLiteral("fldCharType"), QStringLiteral("end"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
}

void DocumentWriter::writeTable(XmlPartWriter &xml, Part &part, const WordTable &table)
{
    // The grid: every column edge any row has.
    QList<int> edges { 0 };
    QSet<int> seen { 0 };
    for (const auto &row : table.rows) {
        double x = 0;
        for (const auto &cell : row->cells) {
            x += cell->width;
            const int edge = qRound(x * 20);
            if (!seen.contains(edge)) {
                seen.insert(edge);
                edges.append(edge);
            }
        }
    }
    std::sort(edges.begin(), edges.end());
    xml.writeStartElement(W, QStringLiteral("tbl"));
    xml.writeStartElement(W, QStringLiteral("tblPr"));
    if (!table.style.isEmpty()) {
        xml.writeEmptyElement(W, QStringLiteral("tblStyle"));
        xml.writeAttribute(W, QStringLiteral("val"), table.style);
    }
    xml.writeEmptyElement(W, QStringLiteral("tblW"));
    xml.writeAttribute(W, QStringLiteral("w"), QString::number(edges.last()));
    xml.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
    if (table.indent != 0) {
        xml.writeEmptyElement(W, QStringLiteral("tblInd"));
        xml.writeAttribute(W, QStringLiteral("w"), twips(table.indent));
        xml.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
    }
    xml.writeEmptyElement(W, QStringLiteral("tblLayout"));
    xml.writeAttribute(W, QStringLiteral("type"), table.autoFit == 0 ? QStringLiteral("fixed") : QStringLiteral("autofit"));
    xml.writeStartElement(W, QStringLiteral("tblCellMar"));
    static const int marginOrder[] = { 0, 2, 1, 3 };
    static const char *marginNames[] = { "top", "left", "bottom", "right" };
    for (int i = 0; i < 4; ++i) {
        xml.writeEmptyElement(W, QLatin1String(marginNames[i]));
        xml.writeAttribute(W, QStringLiteral("w"), twips(table.padding[marginOrder[i]]));
        xml.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
    }
    xml.writeEndElement();
    xml.writeEndElement(); // tblPr
    xml.writeStartElement(W, QStringLiteral("tblGrid"));
    for (int i = 1; i < edges.size(); ++i) {
        xml.writeEmptyElement(W, QStringLiteral("gridCol"));
        xml.writeAttribute(W, QStringLiteral("w"), QString::number(edges.at(i) - edges.at(i - 1)));
    }
    xml.writeEndElement();
    for (const auto &row : table.rows) {
        xml.writeStartElement(W, QStringLiteral("tr"));
        if (row->hasIndent && row->leftIndent != table.indent) {
            xml.writeStartElement(W, QStringLiteral("tblPrEx"));
            xml.writeEmptyElement(W, QStringLiteral("tblInd"));
            xml.writeAttribute(W, QStringLiteral("w"), twips(row->leftIndent));
            xml.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
            xml.writeEndElement();
        }
        xml.writeStartElement(W, QStringLiteral("trPr"));
        if (row->height > 0) {
            xml.writeEmptyElement(W, QStringLiteral("trHeight"));
            xml.writeAttribute(W, QStringLiteral("val"), twips(row->height));
            xml.writeAttribute(W, QStringLiteral("hRule"), QStringLiteral("atLeast"));
        }
        if (row->heading)
            xml.writeEmptyElement(W, QStringLiteral("tblHeader"));
        if (row->alignment >= 0) {
            static const char *rowJustification[] = { "left", "center", "right" };
            xml.writeEmptyElement(W, QStringLiteral("jc"));
            xml.writeAttribute(W, QStringLiteral("val"), QLatin1String(rowJustification[row->alignment]));
        }
        xml.writeEndElement();
        double x = 0;
        for (const auto &cell : row->cells) {
            const int left = qRound(x * 20);
            x += cell->width;
            const int right = qRound(x * 20);
            int span = 0;
            for (int edge : edges)
                span += edge > left && edge <= right;
            xml.writeStartElement(W, QStringLiteral("tc"));
            xml.writeStartElement(W, QStringLiteral("tcPr"));
            xml.writeEmptyElement(W, QStringLiteral("tcW"));
            xml.writeAttribute(W, QStringLiteral("w"), QString::number(right - left));
            xml.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
            if (span > 1) {
                xml.writeEmptyElement(W, QStringLiteral("gridSpan"));
                xml.writeAttribute(W, QStringLiteral("val"), QString::number(span));
            }
            if (cell->verticalMerge) {
                xml.writeEmptyElement(W, QStringLiteral("vMerge"));
                if (cell->verticalMerge == 1)
                    xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("restart"));
            }
            xml.writeStartElement(W, QStringLiteral("tcBorders"));
            writeBorder(xml, QStringLiteral("top"), cell->borders[BorderTop]);
            writeBorder(xml, QStringLiteral("left"), cell->borders[BorderLeft]);
            writeBorder(xml, QStringLiteral("bottom"), cell->borders[BorderBottom]);
            writeBorder(xml, QStringLiteral("right"), cell->borders[BorderRight]);
            xml.writeEndElement();
            if (std::any_of(std::begin(cell->padding), std::end(cell->padding), [](double p) { return p >= 0; })) {
                xml.writeStartElement(W, QStringLiteral("tcMar"));
                for (int i = 0; i < 4; ++i) {
                    const double value = cell->padding[marginOrder[i]];
                    xml.writeEmptyElement(W, QLatin1String(marginNames[i]));
                    xml.writeAttribute(W, QStringLiteral("w"), twips(value >= 0 ? value : table.padding[marginOrder[i]]));
                    xml.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
                }
                xml.writeEndElement();
            }
            xml.writeEmptyElement(W, QStringLiteral("vAlign"));
            xml.writeAttribute(W, QStringLiteral("val"), cell->verticalAlignment == 1 ? QStringLiteral("center")
                                                       : cell->verticalAlignment == 3 ? QStringLiteral("bottom")
                                                                                      : QStringLiteral("top"));
            xml.writeEndElement(); // tcPr
            writeBlocks(xml, part, *cell);
            xml.writeEndElement(); // tc
        }
        xml.writeEndElement(); // tr
    }
    xml.writeEndElement(); // tbl
}

void DocumentWriter::writeBlocks(XmlPartWriter &xml, Part &part, const WordContainer &container,
                                 const std::vector<std::shared_ptr<WordPicture>> &anchors)
{
    bool anchored = false;
    for (size_t i = 0; i < container.blocks().size(); ++i) {
        const WordBlock *block = container.blocks()[i].get();
        if (block->kind == WordBlock::Table) {
            writeTable(xml, part, *static_cast<const WordTable *>(block));
            continue;
        }
        writeParagraph(xml, part, *static_cast<const WordParagraph *>(block),
                       anchored ? std::vector<std::shared_ptr<WordPicture>>() : anchors);
        anchored = true;
    }
}

void DocumentWriter::writeSectionProperties(XmlPartWriter &xml, Part &part, const WordSection &section, int index)
{
    xml.writeStartElement(W, QStringLiteral("sectPr"));
    for (int footer = 0; footer < 2; ++footer) {
        const bool linked = footer ? section.footerLinked : section.headerLinked;
        const std::shared_ptr<WordStory> &story = footer ? section.footer : section.header;
        if ((index > 0 && linked) || (index == 0 && !story))
            continue;
        const QString kind = footer ? QStringLiteral("footer") : QStringLiteral("header");
        const QString name = QStringLiteral("%1%2.xml").arg(kind).arg(stories.size() + 1);
        WordStory empty(footer ? WordStory::Footer : WordStory::Header, const_cast<WordDocument *>(&document));
        stories.append(storyPart(name, footer ? QStringLiteral("ftr") : QStringLiteral("hdr"), story ? *story : empty));
        xml.writeEmptyElement(W, kind + QStringLiteral("Reference"));
        xml.writeAttribute(W, QStringLiteral("type"), QStringLiteral("default"));
        xml.writeAttribute(R, QStringLiteral("id"), part.relate(REL_TYPE + kind, name));
    }
    xml.writeEmptyElement(W, QStringLiteral("pgSz"));
    xml.writeAttribute(W, QStringLiteral("w"), twips(section.pageWidth));
    xml.writeAttribute(W, QStringLiteral("h"), twips(section.pageHeight));
    if (section.landscape)
        xml.writeAttribute(W, QStringLiteral("orient"), QStringLiteral("landscape"));
    xml.writeEmptyElement(W, QStringLiteral("pgMar"));
    xml.writeAttribute(W, QStringLiteral("top"), twips(section.topMargin));
    xml.writeAttribute(W, QStringLiteral("right"), twips(section.rightMargin));
    xml.writeAttribute(W, QStringLiteral("bottom"), twips(section.bottomMargin));
    xml.writeAttribute(W, QStringLiteral("left"), twips(section.leftMargin));
    xml.writeAttribute(W, QStringLiteral("header"), twips(section.headerDistance));
    xml.writeAttribute(W, QStringLiteral("footer"), twips(section.footerDistance));
    xml.writeAttribute(W, QStringLiteral("gutter"), QStringLiteral("0"));
    if (section.restartNumbering) {
        xml.writeEmptyElement(W, QStringLiteral("pgNumType"));
        xml.writeAttribute(W, QStringLiteral("fmt"), section.numberFormat);
        xml.writeAttribute(W, QStringLiteral("start"), QString::number(section.startingNumber));
    }
    xml.writeEndElement();
}

Part DocumentWriter::storyPart(const QString &name, const QString &root, const WordStory &story)
{
    Part part;
    part.name = QStringLiteral("word/") + name;
    XmlPartWriter xml(&part.xml);
    startPart(xml, root);
    writeBlocks(xml, part, story, story.shapes);
    xml.writeEndElement();
    xml.writeEndDocument();
    return part;
}

QByteArray DocumentWriter::stylesXml()
{
    QByteArray bytes;
    XmlPartWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeNamespace(W, QStringLiteral("w"));
    xml.writeStartElement(W, QStringLiteral("styles"));
    xml.writeStartElement(W, QStringLiteral("docDefaults"));
    xml.writeStartElement(W, QStringLiteral("rPrDefault"));
    xml.writeStartElement(W, QStringLiteral("rPr"));
    xml.writeEmptyElement(W, QStringLiteral("rFonts"));
    xml.writeAttribute(W, QStringLiteral("ascii"), QStringLiteral("Times New Roman"));
    xml.writeAttribute(W, QStringLiteral("hAnsi"), QStringLiteral("Times New Roman"));
    xml.writeAttribute(W, QStringLiteral("eastAsia"), QStringLiteral("SimSun"));
    xml.writeAttribute(W, QStringLiteral("cs"), QStringLiteral("Times New Roman"));
    xml.writeEmptyElement(W, QStringLiteral("sz"));
    xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("21"));
    xml.writeEmptyElement(W, QStringLiteral("szCs"));
    xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("21"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEmptyElement(W, QStringLiteral("pPrDefault"));
    xml.writeEndElement();
    auto styleElement = [&](const QString &type, const QString &id, const QString &name, bool isDefault) {
        xml.writeStartElement(W, QStringLiteral("style"));
        xml.writeAttribute(W, QStringLiteral("type"), type);
        if (isDefault)
            xml.writeAttribute(W, QStringLiteral("default"), QStringLiteral("1"));
        xml.writeAttribute(W, QStringLiteral("styleId"), id);
        xml.writeEmptyElement(W, QStringLiteral("name"));
        xml.writeAttribute(W, QStringLiteral("val"), name);
    };
    std::vector<int> numbers { -1, -67 };
    for (int n = -2; n >= -10; --n)
        numbers.push_back(n);
    for (int n = -20; n >= -28; --n)
        numbers.push_back(n);
    for (int number : numbers) {
        const WordStyle style = document.styles.value(number, WordDocument::builtinStyle(number));
        styleElement(QStringLiteral("paragraph"), WordDocument::styleId(number), WordDocument::styleName(number), number == -1);
        if (number != -1) {
            xml.writeEmptyElement(W, QStringLiteral("basedOn"));
            xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("Normal"));
            xml.writeEmptyElement(W, QStringLiteral("next"));
            xml.writeAttribute(W, QStringLiteral("val"), WordDocument::styleId(WordDocument::nextStyle(number)));
        }
        xml.writeEmptyElement(W, QStringLiteral("qFormat"));
        xml.writeStartElement(W, QStringLiteral("pPr"));
        writeParagraphFormat(xml, style.paragraph, false);
        if (number <= -2 && number >= -10) {
            xml.writeEmptyElement(W, QStringLiteral("outlineLvl"));
            xml.writeAttribute(W, QStringLiteral("val"), QString::number(-2 - number));
        }
        xml.writeEndElement();
        const_cast<DocumentWriter *>(this)->writeRunProperties(xml, style.font);
        xml.writeEndElement();
    }
    styleElement(QStringLiteral("character"), QStringLiteral("DefaultParagraphFont"),
                 QStringLiteral("Default Paragraph Font"), true);
    xml.writeEmptyElement(W, QStringLiteral("uiPriority"));
    xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("1"));
    xml.writeEmptyElement(W, QStringLiteral("semiHidden"));
    xml.writeEndElement();
    styleElement(QStringLiteral("table"), QStringLiteral("TableNormal"), QStringLiteral("Normal Table"), true);
    xml.writeEmptyElement(W, QStringLiteral("semiHidden"));
    xml.writeStartElement(W, QStringLiteral("tblPr"));
    xml.writeStartElement(W, QStringLiteral("tblCellMar"));
    for (const char *side : { "top", "left", "bottom", "right" }) {
        xml.writeEmptyElement(W, QLatin1String(side));
        xml.writeAttribute(W, QStringLiteral("w"), QLatin1String(side)[0] == QLatin1Char('l') || QLatin1String(side)[0] == QLatin1Char('r')
                                                       ? QStringLiteral("108") : QStringLiteral("0"));
        xml.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    styleElement(QStringLiteral("table"), QStringLiteral("TableGrid"), QStringLiteral("Table Grid"), false);
    xml.writeEmptyElement(W, QStringLiteral("basedOn"));
    xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("TableNormal"));
    xml.writeStartElement(W, QStringLiteral("tblPr"));
    xml.writeStartElement(W, QStringLiteral("tblBorders"));
    for (const char *side : { "top", "left", "bottom", "right", "insideH", "insideV" })
        writeBorder(xml, QLatin1String(side), 1);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray DocumentWriter::settingsXml() const
{
    QByteArray bytes;
    XmlPartWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeNamespace(W, QStringLiteral("w"));
    xml.writeStartElement(W, QStringLiteral("settings"));
    xml.writeEmptyElement(W, QStringLiteral("defaultTabStop"));
    xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("420"));
    // Readers refresh the table of contents and page references when they open the file.
    if (!document.tocParagraphs().empty() || hasPageReferences()) {
        xml.writeEmptyElement(W, QStringLiteral("updateFields"));
        xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("true"));
    }
    xml.writeStartElement(W, QStringLiteral("compat"));
    xml.writeEmptyElement(W, QStringLiteral("compatSetting"));
    xml.writeAttribute(W, QStringLiteral("name"), QStringLiteral("compatibilityMode"));
    xml.writeAttribute(W, QStringLiteral("uri"), QStringLiteral("http://schemas.microsoft.com/office/word"));
    xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("15"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray relationshipsXml(const QList<Relationship> &relationships)
{
    QByteArray bytes;
    XmlPartWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeDefaultNamespace(RELS);
    xml.writeStartElement(RELS, QStringLiteral("Relationships"));
    for (const Relationship &relationship : relationships) {
        xml.writeEmptyElement(RELS, QStringLiteral("Relationship"));
        xml.writeAttribute(QStringLiteral("Id"), relationship.id);
        xml.writeAttribute(QStringLiteral("Type"), relationship.type);
        xml.writeAttribute(QStringLiteral("Target"), relationship.target);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QString relationshipsName(const QString &partName)
{
    const int slash = partName.lastIndexOf(QLatin1Char('/'));
    return partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
}

void DocumentWriter::addBookmark(const QString &name, const WordLocation &start, const WordLocation &end)
{
    const int id = ++bookmarkId;
    addMarker(start, Marker { 0, true, id, name });
    addMarker(end, Marker { 0, false, id, name });
}

void DocumentWriter::addMarker(const WordLocation &location, const Marker &marker)
{
    // A position that is no character of a paragraph (the end of a table row
    // or of the text) marks the end of the last paragraph.
    const WordParagraph *paragraph = location.paragraph;
    int offset = location.offset;
    if (!paragraph) {
        const WordBlock *last = document.main->blocks().back().get();
        paragraph = static_cast<const WordParagraph *>(last);
        offset = paragraph->text.size();
    }
    QList<Marker> &list = markers[paragraph];
    Marker placed = marker;
    placed.offset = offset;
    // In offset order; at one offset a bookmark's start comes before its end.
    auto at = std::upper_bound(list.begin(), list.end(), placed, [](const Marker &a, const Marker &b) {
        return a.offset < b.offset || (a.offset == b.offset && a.start && !b.start);
    });
    list.insert(at, placed);
}

bool DocumentWriter::hasPageReferences() const
{
    bool found = false;
    std::vector<std::shared_ptr<WordStory>> stories { document.main };
    for (const auto &section : sections) {
        stories.push_back(section->header);
        stories.push_back(section->footer);
    }
    for (const auto &story : stories) {
        if (!story)
            continue;
        story->forEachParagraph(0, story->length(), [&](WordParagraph *paragraph, int) {
            for (const auto &object : paragraph->objects)
                found = found || (object && object->kind == WordInline::Field && object->fieldType == 37);
        });
    }
    return found;
}

bool DocumentWriter::write(ZipPackage *package)
{
    sections = document.sections();
    // Headings carry bookmarks that table-of-contents entries point at.
    document.main->forEachParagraph(0, document.main->length(), [&](WordParagraph *paragraph, int start) {
        QString text = paragraph->text;
        text.remove(QChar(0xFFFC));
        if (paragraph->style <= -2 && paragraph->style >= -10 && !text.trimmed().isEmpty()) {
            const QString name = QStringLiteral("_Toc%1").arg(bookmarkId + 1, 4, 10, QLatin1Char('0'));
            bookmarks.insert(paragraph, name);
            // At the heading's start: a field in the heading never stands within it.
            addBookmark(name, document.main->locate(start), document.main->locate(start));
        }
    });
    for (auto bookmark = document.bookmarks.cbegin(); bookmark != document.bookmarks.cend(); ++bookmark)
        addBookmark(bookmark.key(), document.main->locate(bookmark.value()->start),
                    document.main->locate(bookmark.value()->end));
    Part main;
    main.name = QStringLiteral("word/document.xml");
    main.relate(REL_TYPE + QStringLiteral("styles"), QStringLiteral("styles.xml"));
    main.relate(REL_TYPE + QStringLiteral("settings"), QStringLiteral("settings.xml"));
    {
        XmlPartWriter xml(&main.xml);
        startPart(xml, QStringLiteral("document"));
        xml.writeStartElement(W, QStringLiteral("body"));
        writeBlocks(xml, main, *document.main);
        writeSectionProperties(xml, main, *document.lastSection, sectionIndex++);
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndDocument();
    }
    QByteArray types;
    {
        const QString CT = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
        XmlPartWriter xml(&types);
        xml.writeStartDocument(QStringLiteral("1.0"), true);
        xml.writeDefaultNamespace(CT);
        xml.writeStartElement(CT, QStringLiteral("Types"));
        auto byExtension = [&](const char *extension, const char *type) {
            xml.writeEmptyElement(CT, QStringLiteral("Default"));
            xml.writeAttribute(QStringLiteral("Extension"), QLatin1String(extension));
            xml.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
        };
        byExtension("rels", "application/vnd.openxmlformats-package.relationships+xml");
        byExtension("xml", "application/xml");
        byExtension("png", "image/png");
        byExtension("jpeg", "image/jpeg");
        auto byPart = [&](const QString &part, const QString &type) {
            xml.writeEmptyElement(CT, QStringLiteral("Override"));
            xml.writeAttribute(QStringLiteral("PartName"), QLatin1Char('/') + part);
            xml.writeAttribute(QStringLiteral("ContentType"), type);
        };
        const QString wml = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
        byPart(main.name, wml + QStringLiteral("document.main+xml"));
        byPart(QStringLiteral("word/styles.xml"), wml + QStringLiteral("styles+xml"));
        byPart(QStringLiteral("word/settings.xml"), wml + QStringLiteral("settings+xml"));
        for (const Part &story : stories)
            byPart(story.name, wml + (story.name.contains(QLatin1String("header")) ? QStringLiteral("header+xml")
                                                                                   : QStringLiteral("footer+xml")));
        byPart(QStringLiteral("docProps/core.xml"), QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"));
        xml.writeEndElement();
        xml.writeEndDocument();
    }
    QByteArray core;
    {
        XmlPartWriter xml(&core);
        xml.writeStartDocument(QStringLiteral("1.0"), true);
        const QString CP = QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
        const QString DCTERMS = QStringLiteral("http://purl.org/dc/terms/");
        const QString XSI = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
        xml.writeNamespace(CP, QStringLiteral("cp"));
        xml.writeNamespace(QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("dc"));
        xml.writeNamespace(DCTERMS, QStringLiteral("dcterms"));
        xml.writeNamespace(XSI, QStringLiteral("xsi"));
        xml.writeStartElement(CP, QStringLiteral("coreProperties"));
        xml.writeStartElement(DCTERMS, QStringLiteral("created"));
        xml.writeAttribute(XSI, QStringLiteral("type"), QStringLiteral("dcterms:W3CDTF"));
        xml.writeCharacters(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndDocument();
    }
    package->add(QStringLiteral("[Content_Types].xml"), types);
    package->add(QStringLiteral("_rels/.rels"), relationshipsXml({
        { QStringLiteral("rId1"), REL_TYPE + QStringLiteral("officeDocument"), QStringLiteral("word/document.xml") },
        { QStringLiteral("rId2"), QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
          QStringLiteral("docProps/core.xml") } }));
    package->add(main.name, main.xml);
    package->add(relationshipsName(main.name), relationshipsXml(main.relationships));
    package->add(QStringLiteral("word/styles.xml"), stylesXml());
    package->add(QStringLiteral("word/settings.xml"), settingsXml());
    for (const Part &story : stories) {
        package->add(story.name, story.xml);
        if (!story.relationships.isEmpty())
            package->add(relationshipsName(story.name), relationshipsXml(story.relationships));
    }
    for (const auto &item : media)
        package->add(QStringLiteral("word/") + item.first, item.second);
    package->add(QStringLiteral("docProps/core.xml"), core);
    return true;
}

} // namespace

bool WordPackage::build(const WordDocument &document, QByteArray *archive, QString *error)
{
    ZipPackage package;
    DocumentWriter writer(document);
    writer.write(&package);
    return package.write(archive, error);
}

bool WordPackage::save(const QByteArray &archive, const QString &fileName, QString *error)
{
    QString reason;
    if (!writeOutputFile(fileName, archive, &reason)) {
        *error = QStringLiteral("cannot write \"%1\": %2").arg(QDir::toNativeSeparators(fileName), reason);
        return false;
    }
    return true;
}

} // namespace VEL_Report
