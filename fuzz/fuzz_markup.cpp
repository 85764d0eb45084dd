// Reads arbitrary text as the markup of a text that stands between two other
// texts in a paragraph of a cell of a column. Whatever the markup, the runs
// must stay in that paragraph, right after the item and before the texts that
// followed it, and hold only text taken from the input; markup made of plain
// text and complete tags must keep every character outside the tags.

#include "fuzzsupport.h"

#include "model/velcell.h"
#include "model/velcolumnheader.h"
#include "model/velparagraph.h"
#include "model/veltext.h"

#include <QtCore/QStringList>

#include <cstdint>

using namespace VEL_Report;
using FuzzSupport::fail;

namespace {

VELText *makeText(const QString &text, QObject *parent)
{
    auto *item = new VELText(parent);
    item->setText(text);
    return item;
}

// The text outside the tags and the number of segments, when the markup is
// plain text and tags "<xml attributes>content</xml>" whose attributes and
// content hold no "<" or ">" and plain text holds no "<"; false otherwise.
bool wellFormed(const QString &markup, QString *plain, int *segments)
{
    *segments = 0;
    int i = 0;
    const int size = markup.size();
    while (i < size) {
        if (markup.midRef(i).startsWith(QLatin1String("<xml"))) {
            const int tagEnd = markup.indexOf(QLatin1Char('>'), i);
            const int close = markup.indexOf(QLatin1String("</xml>"), i);
            if (tagEnd < 0 || close < tagEnd)
                return false;
            const QStringRef attributes = markup.midRef(i + 4, tagEnd - i - 4);
            const QStringRef content = markup.midRef(tagEnd + 1, close - tagEnd - 1);
            if (attributes.contains(QLatin1Char('<')) || content.contains(QLatin1Char('<'))
                || content.contains(QLatin1Char('>')))
                return false;
            *plain += content;
            i = close + 6;
        } else {
            int next = markup.indexOf(QLatin1Char('<'), i);
            if (next == i)
                return false;
            if (next < 0)
                next = size;
            *plain += markup.midRef(i, next - i);
            i = next;
        }
        ++*segments;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString markup = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    VELColumnHeader column;
    auto *cell = new VELCell(&column);
    auto *paragraph = new VELParagraph(cell);
    VELText *before = makeText(QStringLiteral("before"), paragraph);
    VELText *item = makeText(QStringLiteral("$F{t.f}"), paragraph);
    VELText *after = makeText(QStringLiteral("after"), paragraph);

    item->setMarkupText(markup);

    // The tree: every run is a childless text of the paragraph, between the
    // item and the text that followed it; nothing else moved.
    if (column.children() != QObjectList{cell} || cell->children() != QObjectList{paragraph})
        fail("the column or cell gained or lost children");
    const QObjectList children = paragraph->children();
    if (children.size() < 3 || children.first() != before || children.at(1) != item || children.last() != after)
        fail("the paragraph's texts are out of order");
    QStringList runs;
    for (int i = 1; i < children.size() - 1; ++i) {
        auto *run = qobject_cast<VELText *>(children.at(i));
        if (!run || run->parent() != paragraph || !run->children().isEmpty())
            fail("a run is no childless text of the paragraph");
        runs << run->text();
    }
    if (before->text() != QLatin1String("before") || after->text() != QLatin1String("after"))
        fail("a neighbouring text changed");
    if (column.findChildren<VELText *>().size() != children.size())
        fail("a text stands outside the paragraph");

    // The runs' text comes from the input.
    if (!markup.contains(QLatin1String("</xml>"))) {
        if (runs != QStringList{markup})
            fail("text without a closing tag was not kept verbatim", markup);
        return 0;
    }
    int length = 0;
    for (const QString &run : qAsConst(runs)) {
        length += run.size();
        if (!markup.contains(run))
            fail("a run holds text that is not in the markup", run);
    }
    if (length > markup.size())
        fail("the runs hold more text than the markup");

    QString plain;
    int segments = 0;
    if (wellFormed(markup, &plain, &segments)) {
        if (runs.join(QString()) != plain)
            fail("well-formed markup lost or changed text", markup);
        if (runs.size() != segments)
            fail("well-formed markup gave the wrong number of runs", markup);
    }
    return 0;
}
