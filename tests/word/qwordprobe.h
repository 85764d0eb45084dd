#ifndef QWORDPROBE_H
#define QWORDPROBE_H

// Reads back what a QWord built, through the same bridge: its application
// object is the QWord's child, and the document is reached from it afresh.

#include "automationobject.h"
#include "qword.h"
#include "../wordserver/platformtestsupport.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QScopedPointer>
#include <QtCore/QStringList>
#include <QtXml/QDomDocument>

using VEL_Report::AutomationObject;

class QWordProbe
{
public:
    using Object = QScopedPointer<AutomationObject>;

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
        delete doc;
        return nullptr;
    }
    static QString cellText(AutomationObject *table, int row, int column)
    {
        AutomationObject *cell = table->querySubObject("Cell(int,int)", row, column);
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

// The saved document's main part.
inline QDomDocument savedDocument(const QString &package, const QString &part = QStringLiteral("word/document.xml"))
{
    QDomDocument document;
    document.setContent(PlatformTest::part(package, part), true);
    return document;
}

inline QString wordNamespace()
{
    return QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
}

// Warnings of the named category while it lives.
class CategoryLog
{
public:
    explicit CategoryLog(const char *category)
        : category(category), previous(qInstallMessageHandler(&CategoryLog::handle)) { current() = this; }
    ~CategoryLog()
    {
        qInstallMessageHandler(previous);
        current() = nullptr;
    }

    QStringList lines;

private:
    static CategoryLog *&current()
    {
        static CategoryLog *log = nullptr;
        return log;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        CategoryLog *log = current();
        if (log && type == QtWarningMsg && qstrcmp(context.category, log->category) == 0)
            log->lines << message;
        else if (log && log->previous)
            log->previous(type, context, message);
    }

    const char *category;
    QtMessageHandler previous;
};

#endif // QWORDPROBE_H
