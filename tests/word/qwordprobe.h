#ifndef QWORDPROBE_H
#define QWORDPROBE_H

// Reads back what a QWord built, through the same bridge: its application
// object is the QWord's child, and the document is reached from it afresh.
// It also holds the _data() rows the QWord tests share.

#include "../wordserver/platformtestsupport.h"
#include "automation/automationobject.h"
#include "logcapture.h"
#include "word/qword.h"

#include <QtCore/QScopedPointer>
#include <QtTest/QTest>
#include <QtXml/QDomDocument>

using TestSupport::CategoryLog;
using VEL_Report::AutomationObject;

class QWordProbe
{
public:
    using Object = QScopedPointer<AutomationObject>;

    // Direct children only, so that an automation object deeper down is not taken for the
    // application. The pointer stays null if there is none, and it belongs to the word, which has
    // to outlive the probe.
    explicit QWordProbe(QWord &word)
        : app(word.findChild<AutomationObject *>(QString(), Qt::FindDirectChildrenOnly)) {}

    AutomationObject *document() const { return app ? app->querySubObject("ActiveDocument") : nullptr; }

    QString text() const
    {
        Object doc(document());
        return doc ? doc->querySubObject("Range")->property("Text").toString() : QString();
    }
    // A property of the font or paragraph format of the document's characters start..end.
    QVariant font(int start, int end, const char *property) const
    {
        // Unlike text(), this needs an active document. Word counts characters from 0 and leaves
        // the end out: 0, 3 covers the first three.
        Object doc(document());
        AutomationObject *range = doc->querySubObject("Range(int,int)", start, end);
        return range ? range->querySubObject("Font")->property(property) : QVariant();
    }
    QVariant paragraph(int start, int end, const char *property) const
    {
        Object doc(document());
        AutomationObject *range = doc->querySubObject("Range(int,int)", start, end);
        return range ? range->querySubObject("ParagraphFormat")->property(property) : QVariant();
    }
    QVariant pageSetup(const char *property) const
    {
        Object doc(document());
        return doc->querySubObject("PageSetup")->property(property);
    }
    int tableCount() const
    {
        Object doc(document());
        return doc->querySubObject("Tables")->property("Count").toInt();
    }
    // Table n of the document, with the document as its parent; the caller deletes it.
    AutomationObject *table(int n) const
    {
        AutomationObject *doc = document();
        if (!doc)
            return nullptr;
        if (AutomationObject *tables = doc->querySubObject("Tables"))
            if (AutomationObject *t = tables->querySubObject("Item(int)", n))
                return t;
        // Reached only when no table was found; on success the document has to live on, since the
        // table hangs from it.
        delete doc;
        return nullptr;
    }
    static QString cellText(AutomationObject *table, int row, int column)
    {
        AutomationObject *cell = table->querySubObject("Cell(int,int)", row, column);
        // A missing cell gets a text of its own, because an empty cell still reads as its end mark
        // \a.
        if (!cell)
            return QStringLiteral("<none>");
        const QString text = cell->querySubObject("Range")->property("Text").toString();
        delete cell;
        return text;
    }
    static QString tableText(AutomationObject *table)
    {
        return table->querySubObject("Range")->property("Text").toString();
    }
    static QVariant border(AutomationObject *target, const char *side)
    {
        AutomationObject *b = target->querySubObject("Borders(WdBorderType)", QString::fromLatin1(side));
        const QVariant style = b ? b->property("LineStyle") : QVariant();
        delete b;
        return style;
    }

    AutomationObject *app;
};

// Rows (code, expected) of the vertical alignment QWord sets on a cell that
// was set to bottom before: the word processor's values are top 0, centre 1
// and bottom 3; other codes leave the cell unchanged.
inline void addVerticalAlignmentRows()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("expected");
    QTest::newRow("0 top") << 0 << 0;
    QTest::newRow("1 centre") << 1 << 1;
    QTest::newRow("2 bottom") << 2 << 3;
    QTest::newRow("3 unchanged") << 3 << 3;
    QTest::newRow("-1 unchanged") << -1 << 3;
}

// Rows (code, expected) of the paragraph alignment QWord sets on a paragraph
// that was set to right before: the word processor's values are left 0,
// centre 1, right 2 and justify 3; other codes leave the paragraph unchanged.
inline void addParagraphAlignmentRows()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("expected");
    QTest::newRow("0 centre") << 0 << 1;
    QTest::newRow("1 justify") << 1 << 3;
    QTest::newRow("2 right") << 2 << 2;
    QTest::newRow("3 left") << 3 << 0;
    QTest::newRow("4 unchanged") << 4 << 2;
    QTest::newRow("-1 unchanged") << -1 << 2;
}

// The saved document's main part.
inline QDomDocument savedDocument(const QString &package, const QString &part = QStringLiteral("word/document.xml"))
{
    QDomDocument document;
    // Namespace processing is switched on, which elementsByTagNameNS needs to find anything.
    document.setContent(PlatformTest::part(package, part), true);
    return document;
}

inline QString wordNamespace()
{
    return QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
}

#endif // QWORDPROBE_H
