#ifndef WORDDRIVER_H
#define WORDDRIVER_H

// A QWord with a new document, for tests of the word-processor server: the
// steps of a report go through QWord's own call sequences, and the server's
// objects stay at hand for the raw member calls whose answers a test checks.

#include "automation/automationobject.h"
#include "word/qword.h"

#include <QtCore/QScopedPointer>

using VEL_Report::AutomationObject;

class WordDriver : public QWord
{
public:
    using Object = QScopedPointer<AutomationObject>;

    // The document is never saved on its own: a test saves it by name.
    bool start()
    {
        if (!createNewWord(QStringLiteral("unsaved.docx")))
            return false;
        discard();
        app = findChild<AutomationObject *>(QString(), Qt::FindDirectChildrenOnly);
        activeDocument = app ? app->querySubObject("ActiveDocument") : nullptr;
        return activeDocument != nullptr;
    }

    // The selection, which the caller deletes.
    AutomationObject *selection() { return app->querySubObject("Selection"); }

    void setFont(int size, const QString &family, bool bold)
    {
        setFontSize(size);
        setFontName(family);
        setFontBold(bold);
    }

    // Both are the QWord's: the application object and its child.
    AutomationObject *app = nullptr;
    AutomationObject *activeDocument = nullptr;
};

#endif // WORDDRIVER_H
