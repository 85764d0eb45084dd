#include "qword.h"

#include "automation/automationobject.h"
#include "wordlog.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedPointer>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

using VEL_Report::AutomationObject;
using VEL_Report::WordTableFormat;

namespace {

using Object = QScopedPointer<AutomationObject>;

// Calls a member of an object just obtained, then releases the object; nothing
// without the object.
void call(AutomationObject *object, const char *member, const QVariant &first = QVariant(),
          const QVariant &second = QVariant())
{
    // Takes ownership before the test, so the object is released on leaving; a null pointer
    // deletes nothing.
    const Object owned(object);
    if (owned)
        owned->dynamicCall(member, first, second);
}

// The same for members that take their arguments as one list.
void callWithList(AutomationObject *object, const char *member, QList<QVariant> arguments)
{
    // Needed where a member takes more than the two arguments call() has room for, such as the
    // four of goToSection().
    const Object owned(object);
    if (owned)
        owned->dynamicCall(member, arguments);
}

// Shared by the two create methods; open() names its own candidates.
const char *const wordProgId = "Word.Application";

// The bookmark at the end of the content, whose page gives the content's page total.
const char *const contentEndBookmark = "ContentEnd";

// Packs a colour with red in the lowest byte, then green, then blue: QColor(255, 128, 0) gives 255
// + 128 * 256 + 0 = 33023. Alpha is dropped, and an invalid colour comes out as 0, the same as
// black.
int colorValue(const QColor &color)
{
    return color.red() + color.green() * 256 + color.blue() * 65536;
}

// Translates the codes callers use into constant names. The order is centre, justify, right, left,
// so 0 is centre and not left. An unknown code gives a null string, which the callers test for and
// then skip the write.
QString paragraphAlignmentText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("wdAlignParagraphCenter");
    case 1: return QStringLiteral("wdAlignParagraphJustify");
    case 2: return QStringLiteral("wdAlignParagraphRight");
    case 3: return QStringLiteral("wdAlignParagraphLeft");
    default: return QString();
    }
}

// The same scheme for cells: 0 top, 1 centre, 2 bottom, and otherwise a null string that makes the
// callers leave the cell as it is.
QString cellAlignmentText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("wdCellAlignVerticalTop");
    case 1: return QStringLiteral("wdCellAlignVerticalCenter");
    case 2: return QStringLiteral("wdCellAlignVerticalBottom");
    default: return QString();
    }
}

// Types count from 1, so type 3 reads names[2], which is wdPrintView.
QString viewTypeText(int type)
{
    static const char *const names[] = { "wdNormalView", "wdOutlineView", "wdPrintView", "wdPrintPreview",
                                         "wdMasterView", "wdWebView", "wdReadingView", "wdConflictView" };
    // Keeps the index inside the eight entries; a name added to the table needs the upper bound
    // raised with it.
    if (type < 1 || type > 8)
        return QString();
    return QString::fromLatin1(names[type - 1]);
}

// The grid table style of the word processor, by its local name.
QString gridTableStyle()
{
    // Spelled as UTF-16 escapes, so the name does not depend on the encoding the source is
    // compiled with.
    return QString::fromUtf16(u"\u7F51\u683C\u578B");
}

// The selected table, asked of the selection in the form an operation uses:
// "Tables(1)" as it stands, or "Tables(int)" with 1. It hangs from sel.
enum class TablesForm { Literal, Numbered };
AutomationObject *selectedTable(AutomationObject *sel, TablesForm form)
{
    if (!sel)
        return nullptr;
    return form == TablesForm::Literal ? sel->querySubObject("Tables(1)") : sel->querySubObject("Tables(int)", 1);
}

// Table n of the document's tables; it hangs from tables.
AutomationObject *tableItem(AutomationObject *tables, int table)
{
    return tables ? tables->querySubObject("Item(int)", table) : nullptr;
}

// What a table answers for member with its arguments (a row, a column, a
// cell); nothing without the table. It hangs from the table.
AutomationObject *tablePart(AutomationObject *table, const char *member, const QVariant &first = QVariant(),
                            const QVariant &second = QVariant())
{
    return table ? table->querySubObject(member, first, second) : nullptr;
}

// The range of the cell member reaches with (row, column); it hangs from the table.
AutomationObject *cellRangeOf(AutomationObject *table, const char *member, int row, int column)
{
    AutomationObject *cell = tablePart(table, member, row, column);
    return cell ? cell->querySubObject("Range") : nullptr;
}

} // namespace

bool QWord::canAskUser()
{
    // Widgets belong to the application's own thread: a box opened from any
    // other would break the application.
    const QCoreApplication *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application || QThread::currentThread() != application->thread())
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The base gets no parent, whatever is passed in, so no QObject tree deletes this object and its
// creator has to.
QWord::QWord(QObject *parent)
    : QObject(nullptr)
{
    Q_UNUSED(parent)
    AutomationObject::initializeThread();
    // Keep this after initializeThread(), since COM wants a thread initialised before objects are
    // created on it. app exists from here on, but controls no program until setControl() succeeds.
    app = new AutomationObject(this);
}

QWord::~QWord()
{
    // Destruction therefore still saves a document whose fileName is set; call close() earlier to
    // choose the moment.
    close();
}

// Holds the text of the latest failure in the create methods and startDocument(); a later success
// does not clear it.
QString QWord::lastError() const
{
    return errorText;
}

// Becomes true through a successful open(); the create methods do not touch it.
bool QWord::isOpen() const
{
    return opened;
}

// The box is modal, so the caller waits until it is answered. Without a user the same text goes to
// the log and the call returns at once.
void QWord::informUser(const QString &title, const QString &text)
{
    if (canAskUser()) {
        QMessageBox::information(nullptr, title, text, QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    qCWarning(lcWord).noquote() << title << text;
}

// An empty path is refused before the word processor is started. A later failure leaves fileName
// set, but close() then saves nothing as long as activeDocument is null.
bool QWord::createNewWord(const QString &filePath)
{
    // An existing file stays until the new document is saved over it.
    fileName = filePath;
    if (fileName.isEmpty()) {
        errorText = tr("abnormal:the file name is empty!");
        return false;
    }
    // app is null after close(), so the pointer is tested before setControl(); either failure ends
    // in the same message.
    if (!app || !app->setControl(QString::fromLatin1(wordProgId))) {
        errorText = QString::fromUtf16(u"\u9519\u8BEF\uFF1A\u83B7\u53D6word\u7EC4\u4EF6\u5931\u8D25\uFF0C"
                                       u"\u8BF7\u786E\u5B9A\u662F\u5426\u5B89\u88C5\u4E86word!\n");
        // Unlike in the dialog variant, this failure is also shown or logged, besides being kept
        // for lastError().
        informUser(tr("Error"), errorText);
        return false;
    }
    return startDocument();
}

// Asks for the target path and then takes the same steps as createNewWord(). The two differ on a
// file that already exists: it is refused here and replaced on saving there.
bool QWord::createNewWordWithDialog(const QString &startDirectory)
{
    if (canAskUser()) {
        // A cancelled dialog returns an empty string, which the empty-name test below turns into a
        // failure.
        fileName = QFileDialog::getSaveFileName(nullptr, tr("Report Information"), startDirectory,
                                                QStringLiteral("*.doc"));
    } else {
        // Nobody can answer the dialog: go on as if it had been cancelled.
        qCWarning(lcWord).noquote() << tr("Report Information");
        // Drops a name left over from an earlier call, so that the tests below see an empty one.
        fileName.clear();
    }
    // The save dialog may have asked about overwriting already; an existing file is refused here
    // even if the user agreed.
    if (!fileName.isEmpty() && QFileInfo::exists(fileName)) {
        errorText = tr("abnormal:the file already exists!");
        return false;
    }
    if (fileName.isEmpty()) {
        errorText = tr("abnormal:the file name is empty!");
        return false;
    }
    if (!app || !app->setControl(QString::fromLatin1(wordProgId))) {
        errorText = tr("abnormal:failed to get the word component,please make sure the word is installed!");
        return false;
    }
    return startDocument();
}

// Common end of both create methods. It needs a non-null app whose control is set, which they
// check first, and each failing step leaves its own text in errorText.
bool QWord::startDocument()
{
    app->setProperty("Visible", false);
    // The program is hidden, so a message box of its own would wait unseen; alerts are turned off
    // for that reason.
    app->setProperty("DisplayAlerts", false);
    documents = app->querySubObject("Documents");
    if (!documents) {
        errorText = tr("abnormal:failed to get the documents!");
        return false;
    }
    documents->dynamicCall("Add (void)");
    // Has to follow Add, which makes the new document the active one.
    activeDocument = app->querySubObject("ActiveDocument");
    if (!activeDocument) {
        errorText = tr("abnormal:failed to get the active document!");
        return false;
    }
    return true;
}

bool QWord::openTemplate(const QString &path, bool visible)
{
    // Stored first, because open() takes no path and reads templatePath.
    templatePath = path;
    return open(visible);
}

// Starts over with a new automation object and bases a new document on templatePath. fileName is
// not touched, so a later close() saves nothing unless a create method has set a name. Failure is
// told by the result; errorText stays as it was.
bool QWord::open(bool visible)
{
    delete app;
    // Both pointers hung from the object just deleted and would dangle if they were kept.
    documents = nullptr;
    activeDocument = nullptr;
    app = new AutomationObject(this);
    // The second program is tried only when the first cannot be set. If neither can, app still
    // exists, but without a control.
    if (!app->setControl(QStringLiteral("word.Application")) && !app->setControl(QStringLiteral("kwps.Application")))
        return false;
    app->setProperty("Visible", visible);
    // A local holder and not the documents member, so the collection is released on return.
    Object docs(app->querySubObject("Documents"));
    if (!docs)
        return false;
    docs->dynamicCall("Add(QString)", templatePath);
    opened = true;
    return true;
}

// Saving comes first, while the document can still be reached. The name and the pointers are
// cleared afterwards, so a second call, such as the destructor's, finds nothing to save or delete.
void QWord::close()
{
    if (!fileName.isEmpty()) {
        saveAs();
        fileName.clear();
    }
    // documents goes before app: deleting app takes along the objects that hang from it, and
    // documents would then be deleted twice. activeDocument relies on that and is merely set to
    // null.
    delete documents;
    delete app;
    app = nullptr;
    documents = nullptr;
    activeDocument = nullptr;
}

// The caller must release the result or keep it as the parent of something it hands on. Null after
// close(). The insertion point is shared state: a method that moves it decides where the next one
// acts.
AutomationObject *QWord::selection() const
{
    return app ? app->querySubObject("Selection") : nullptr;
}

void QWord::save()
{
    if (activeDocument)
        activeDocument->dynamicCall("Save()");
}

bool QWord::saveAs()
{
    if (!activeDocument)
        return false;
    if (activeDocument->dynamicCall("SaveAs(const QString&)", QDir::toNativeSeparators(fileName)).toBool())
        return true;
    // The failure is logged; trying again on close would only log it again.
    fileName.clear();
    return false;
}

void QWord::discard()
{
    fileName.clear();
}

void QWord::setVisible(bool visible)
{
    if (app)
        app->setProperty("Visible", visible);
}

// Works on the page setup of the document, where setPageOrientation() goes through the selection.
// Word measures margins in points, so 72 is one inch.
void QWord::setPageMargins(float top, float bottom, float left, float right)
{
    if (!activeDocument)
        return;
    Object setup(activeDocument->querySubObject("PageSetup"));
    if (!setup)
        return;
    setup->setProperty("TopMargin", top);
    setup->setProperty("BottomMargin", bottom);
    setup->setProperty("LeftMargin", left);
    setup->setProperty("RightMargin", right);
}

// Both distances run from the edge of the page and are in points, like the margins.
void QWord::setHeaderFooterDistance(float header, float footer)
{
    if (!activeDocument)
        return;
    Object setup(activeDocument->querySubObject("PageSetup"));
    if (!setup)
        return;
    setup->setProperty("HeaderDistance", header);
    setup->setProperty("FooterDistance", footer);
}

void QWord::setPageOrientation(int orientation)
{
    Object sel(selection());
    if (!sel)
        return;
    // Not released by hand: it hangs from sel, whose holder deletes both on return.
    AutomationObject *setup = sel->querySubObject("PageSetUp");
    if (!setup)
        return;
    // Accepts 0 for portrait and 1 for landscape.
    const QString text = orientation == 0 ? QStringLiteral("wdOrientPortrait")
                       : orientation == 1 ? QStringLiteral("wdOrientLandscape") : QString();
    setup->setProperty("Orientation", text);
}

// Takes 1 to 8, translated by viewTypeText(). The window is reached through app, so this does not
// depend on activeDocument.
void QWord::setViewType(int viewType)
{
    Object window(app ? app->querySubObject("ActiveWindow") : nullptr);
    if (!window)
        return;
    AutomationObject *view = window->querySubObject("View");
    if (!view)
        return;
    view->setProperty("Type", viewTypeText(viewType));
}

// One switch for four options. They belong to the application and not to the document, so other
// documents open in it are affected too.
void QWord::setSpellingChecks(bool on)
{
    Object options(app ? app->querySubObject("Options") : nullptr);
    if (!options)
        return;
    options->setProperty("CheckGrammarAsYouType", on);
    options->setProperty("CheckGrammarWithSpelling", on);
    options->setProperty("ContextualSpeller", on);
    options->setProperty("CheckSpellingAsYouType", on);
}

// Header links and restarted page numbers work section by section, so the break has to be there
// before pages can get a header or footer of their own.
void QWord::insertSectionBreak()
{
    call(selection(), "InsertBreak(WdBreakType)", QStringLiteral("wdSectionBreakNextPage"));
}

void QWord::goToSection(int section)
{
    // The section number is the third of four positional arguments, so the two before it must be
    // given as well.
    callWithList(selection(), "GoTo(Object,Object,Object,Object)", { 0, 1, section, QString() });
}

// Uses the same member as moveToLineEnd(); they differ in the unit passed, 6 here and 5 there.
void QWord::moveToEnd()
{
    callWithList(selection(), "EndOf(QVariant&, QVariant&)", { 6, 0 });
}

void QWord::moveToLineEnd()
{
    callWithList(selection(), "EndOf(QVariant&, QVariant&)", { 5, 0 });
}

void QWord::moveDown()
{
    call(selection(), "MoveDown()");
}

void QWord::moveRight()
{
    call(selection(), "MoveRight()");
}

// Typing and the font of the insertion point

void QWord::typeText(const QString &text)
{
    call(selection(), "TypeText(const QString&)", text);
}

void QWord::typeParagraph()
{
    call(selection(), "TypeParagraph(void)");
}

void QWord::insertLineBreak()
{
    call(selection(), "InsertBreak(WdBreakType)", QStringLiteral("wdLineBreak"));
}

void QWord::typeBackspace()
{
    call(selection(), "TypeBackspace(void)");
}

void QWord::insertNewPage()
{
    call(selection(), "InsertNewPage()");
}

// Types a paragraph and hands back the range at the new insertion point. Without a range the
// selection is deleted here, since the caller would have nothing to reach it by.
AutomationObject *QWord::typeParagraphRange()
{
    AutomationObject *sel = selection();
    if (!sel)
        return nullptr;
    sel->dynamicCall("TypeParagraph(void)");
    // The selection stays as the parent of the range handed back.
    AutomationObject *range = sel->querySubObject("Range");
    if (!range)
        delete sel;
    return range;
}

// Shared step of the font setters for the insertion point. It does not own sel: the caller's
// holder releases it, and the font along with it.
static void setSelectionFont(AutomationObject *sel, const char *property, const QVariant &value)
{
    if (!sel)
        return;
    if (AutomationObject *font = sel->querySubObject("Font"))
        font->setProperty(property, value);
}

void QWord::setFontSize(int size)
{
    Object sel(selection());
    setSelectionFont(sel.data(), "Size", size);
}

void QWord::setFontName(const QString &family)
{
    Object sel(selection());
    setSelectionFont(sel.data(), "Name", family);
}

void QWord::setFontBold(bool bold)
{
    Object sel(selection());
    setSelectionFont(sel.data(), "Bold", bold);
}

void QWord::setFontColor(const QColor &color)
{
    Object sel(selection());
    // The colour travels as one packed number, not as a QColor.
    setSelectionFont(sel.data(), "Color", colorValue(color));
}

void QWord::setFontItalic(bool italic)
{
    Object sel(selection());
    setSelectionFont(sel.data(), "Italic", italic);
}

void QWord::setSuperscript(bool on)
{
    Object sel(selection());
    setSelectionFont(sel.data(), "Superscript", on);
}

void QWord::setSubscript(bool on)
{
    Object sel(selection());
    setSelectionFont(sel.data(), "Subscript", on);
}

// Paragraph format of the insertion point

void QWord::setTinyParagraph()
{
    Object sel(selection());
    if (!sel)
        return;
    AutomationObject *format = sel->querySubObject("ParagraphFormat");
    if (!format)
        return;
    format->setProperty("DisableLineHeightGrid", -1);
    format->setProperty("LineUnitBefore", 0);
    format->setProperty("LineUnitAfter", 0);
    format->setProperty("LineSpacingRule", 3);
    format->setProperty("LineSpacing", 1);
    // The height of a line also depends on its font, so the size goes down to 1 together with the
    // spacing.
    setSelectionFont(sel.data(), "Size", 1);
}

// Spacing below 1 is raised to 1, so 0.4 and 0 both give 1.
void QWord::setLineSpacingAtLeast(float spacing)
{
    if (spacing < 1.0f)
        spacing = 1.0f;
    Object sel(selection());
    if (!sel)
        return;
    AutomationObject *format = sel->querySubObject("ParagraphFormat");
    if (!format)
        return;
    format->setProperty("DisableLineHeightGrid", -1);
    // Set before the value, so that the spacing is taken as a minimum and larger text can still
    // make the line higher.
    format->setProperty("LineSpacingRule", QStringLiteral("wdLineSpaceAtLeast"));
    format->setProperty("LineSpacing", spacing);
}

void QWord::setLeftIndentTen()
{
    Object sel(selection());
    if (!sel)
        return;
    if (AutomationObject *format = sel->querySubObject("ParagraphFormat"))
        format->setProperty("LeftIndent", 10);
}

// Clears the four outer sides one by one; a side that cannot be obtained is skipped and the others
// are still done.
void QWord::clearParagraphBorders()
{
    Object sel(selection());
    if (!sel)
        return;
    AutomationObject *format = sel->querySubObject("ParagraphFormat");
    if (!format)
        return;
    for (const char *side : { "wdBorderTop", "wdBorderLeft", "wdBorderRight", "wdBorderBottom" }) {
        if (AutomationObject *border = format->querySubObject("Borders(WdBorderType)", QString::fromLatin1(side)))
            border->setProperty("LineStyle", QStringLiteral("wdLineStyleNone"));
    }
}

// flags adds up 1 left, 2 right, 4 top and 8 bottom, the same bits as in setBorders(). With 5,
// left and top get the default line while right and bottom lose theirs; 0 clears all four.
void QWord::setSelectionBorders(int flags)
{
    Object sel(selection());
    if (!sel)
        return;
    static const struct { int flag; const char *name; } sides[] = {
        { 4, "wdBorderTop" }, { 1, "wdBorderLeft" }, { 8, "wdBorderBottom" }, { 2, "wdBorderRight" }
    };
    for (const auto &side : sides) {
        if (AutomationObject *border = sel->querySubObject("Borders(WdBorderType)", QString::fromLatin1(side.name)))
            border->setProperty("LineStyle", (flags & side.flag) ? QStringLiteral("DefaultBorderLineStyle")
                                                                 : QStringLiteral("wdLineStyleNone"));
    }
}

void QWord::setSelectionParagraphAlignment(int alignment)
{
    const QString text = paragraphAlignmentText(alignment);
    if (text.isEmpty())
        return;
    Object sel(selection());
    if (!sel)
        return;
    if (AutomationObject *format = sel->querySubObject("ParagraphFormat"))
        format->setProperty("Alignment", text);
}

QString QWord::selectionText()
{
    Object sel(selection());
    if (!sel)
        return QString();
    return sel->dynamicCall("GetText(void)").toString();
}

// Positions count characters from the start of the document. Equal values leave a bare insertion
// point with nothing selected.
void QWord::setSelectionRange(int start, int end)
{
    call(selection(), "SetRange(int, int)", start, end);
}

// Ranges the caller holds: objects obtained from them hang from them.

void QWord::setParagraphAlignment(AutomationObject *range, int alignment)
{
    // An unknown code gives an empty text here and leaves the paragraph as it is; code 0 writes
    // wdAlignParagraphCenter.
    const QString text = paragraphAlignmentText(alignment);
    if (!range || text.isEmpty())
        return;
    if (AutomationObject *format = range->querySubObject("ParagraphFormat"))
        format->setProperty("Alignment", text);
}

// With append 0 the whole text of the range is replaced. Otherwise the range is first cut down to
// its last character: with End 20, Start becomes 19, so the new text takes that one place and what
// stands before it stays.
AutomationObject *QWord::setRangeText(AutomationObject *range, const QString &text, int append)
{
    if (!range)
        return nullptr;
    const int end = range->property("End").toInt();
    if (append != 0)
        range->setProperty("Start", end - 1);
    range->setProperty("Text", text);
    // This is the caller's own range and not a second object, so it must be released once.
    return range;
}

// Counterpart of setSelectionFont() for a range the caller holds. Each call adds a font object
// that lives until the range is released.
static void setRangeFont(AutomationObject *range, const char *property, const QVariant &value)
{
    if (!range)
        return;
    if (AutomationObject *font = range->querySubObject("Font"))
        font->setProperty(property, value);
}

void QWord::setRangeFontSize(AutomationObject *range, int size)
{
    setRangeFont(range, "Size", size);
}

void QWord::setRangeSuperscript(AutomationObject *range, bool on)
{
    setRangeFont(range, "Superscript", on);
}

void QWord::setRangeSubscript(AutomationObject *range, bool on)
{
    setRangeFont(range, "Subscript", on);
}

void QWord::setRangeBold(AutomationObject *range, bool bold)
{
    setRangeFont(range, "Bold", bold);
}

void QWord::setRangeFontName(AutomationObject *range, const QString &family)
{
    setRangeFont(range, "Name", family);
}

void QWord::setRangeFontColor(AutomationObject *range, const QColor &color)
{
    setRangeFont(range, "Color", colorValue(color));
}

void QWord::setRangeItalic(AutomationObject *range, bool italic)
{
    setRangeFont(range, "Italic", italic);
}

// Expects a picture that is not null; the callers test it. Height comes before width in the
// parameters, as in the other picture methods.
void QWord::setPictureSize(AutomationObject *picture, int height, int width)
{
    picture->setProperty("Height", height);
    picture->setProperty("Width", width);
}

void QWord::insertRangePicture(AutomationObject *range, const QString &path, int height, int width)
{
    if (!range)
        return;
    // The collection stays with range, while the holder below releases the picture object; the
    // picture in the document is not affected by that.
    AutomationObject *shapes = range->querySubObject("InlineShapes");
    if (!shapes)
        return;
    // The addition hands back the picture it added: that one is sized, even
    // when the range held pictures before.
    Object picture(shapes->querySubObject("AddPicture(const QString&)", path));
    if (picture)
        setPictureSize(picture.data(), height, width);
}

void QWord::appendRangePicture(AutomationObject *range, const QString &path, int height, int width)
{
    if (!range)
        return;
    const int end = range->property("End").toInt();
    range->setProperty("Start", end - 1);
    range->setProperty("End", end - 1);
    insertRangePicture(range, path, height, width);
}

void QWord::setRangeHeadingStyle(AutomationObject *range, int level)
{
    if (!range)
        return;
    range->setProperty("Style", -1 - level);
    if (AutomationObject *format = range->querySubObject("ParagraphFormat")) {
        format->setProperty("KeepWithNext", false);
        format->setProperty("KeepTogether", false);
    }
}

// Headers, footers, fields, styles and the table of contents

void QWord::seekView(const QString &view)
{
    Object window(app ? app->querySubObject("ActiveWindow") : nullptr);
    if (!window)
        return;
    AutomationObject *pane = window->querySubObject("ActivePane");
    // A null pane passes on as a null view, so one test covers both; they are released together
    // with window.
    AutomationObject *viewObject = pane ? pane->querySubObject("View") : nullptr;
    if (viewObject)
        viewObject->setProperty("SeekView", view);
}

// Moves the insertion point into the header, so typing and font methods act there until
// seekMainDocument() is called.
void QWord::seekHeader()
{
    seekView(QStringLiteral("wdSeekCurrentPageHeader"));
}

void QWord::seekFooter()
{
    seekView(QStringLiteral("wdSeekCurrentPageFooter"));
}

void QWord::seekMainDocument()
{
    seekView(QStringLiteral("wdSeekMainDocument"));
}

void QWord::numberPagesFromOne(AutomationObject *numbers)
{
    numbers->setProperty("NumberStyle", QStringLiteral("wdPageNumberStyleArabic"));
    numbers->setProperty("RestartNumberingAtSection", -1);
    numbers->setProperty("StartingNumber", 1);
}

void QWord::prepareHeaderFooter()
{
    clearParagraphBorders();
    Object sel(selection());
    if (!sel)
        return;
    AutomationObject *headerFooter = sel->querySubObject("HeaderFooter");
    if (!headerFooter)
        return;
    headerFooter->setProperty("LinkToPrevious", 0);
    if (AutomationObject *numbers = headerFooter->querySubObject("PageNumbers"))
        numberPagesFromOne(numbers);
}

void QWord::restartPageNumbering()
{
    // The page numbers are reached through the section's header, which
    // stays as it is.
    seekHeader();
    {
        Object sel(selection());
        AutomationObject *headerFooter = sel ? sel->querySubObject("HeaderFooter") : nullptr;
        if (AutomationObject *numbers = headerFooter ? headerFooter->querySubObject("PageNumbers") : nullptr)
            numberPagesFromOne(numbers);
    }
    seekMainDocument();
}

void QWord::insertFooterPageNumbers()
{
    seekFooter();
    {
        Object sel(selection());
        if (!sel)
            return;
        AutomationObject *headerFooter = sel->querySubObject("HeaderFooter");
        if (!headerFooter)
            return;
        headerFooter->setProperty("LinkToPrevious", false);
        AutomationObject *numbers = headerFooter->querySubObject("PageNumbers");
        if (!numbers)
            return;
        numberPagesFromOne(numbers);
        numbers->dynamicCall("Add(WdPageNumberAlignment, Object)", QStringLiteral("wdAlignPageNumberCenter"), false);
        numbers->setProperty("Alignment", QStringLiteral("wdAlignPageNumberCenter"));
    }
    seekMainDocument();
}

// Ends with the insertion point still in the header: call seekMainDocument() before going on with
// the body. Existing paragraph borders are cleared first.
void QWord::insertHeaderPicture(const QString &path, int height, int width)
{
    seekHeader();
    clearParagraphBorders();
    Object sel(selection());
    if (!sel)
        return;
    AutomationObject *headerFooter = sel->querySubObject("HeaderFooter");
    if (!headerFooter)
        return;
    AutomationObject *shapes = headerFooter->querySubObject("Shapes");
    if (!shapes)
        return;
    // The addition hands back the shape it added; that one is sized and placed.
    AutomationObject *shape = shapes->querySubObject("AddPicture(QString,Object,Object)", path, false, -1);
    if (!shape)
        return;
    shape->setProperty("LockAspectRatio", -1);
    if (AutomationObject *wrap = shape->querySubObject("WrapFormat"))
        wrap->setProperty("Side", 3);
    // Left and Top are measured from the references chosen here, so these two come first.
    shape->setProperty("RelativeHorizontalPosition", 0);
    shape->setProperty("RelativeVerticalPosition", 0);
    shape->setProperty("Height", height);
    shape->setProperty("Width", width);
    shape->setProperty("Left", -999995);
    shape->setProperty("Top", -999995);
}

void QWord::addPageField(AutomationObject *fields, AutomationObject *point, int kind)
{
    QString type = QStringLiteral("wdFieldNumPages");
    QString text = QStringLiteral("Pages");
    if (kind == PageNumberField) {
        type = QStringLiteral("wdFieldPage");
        text = QStringLiteral("Page");
    } else if (kind == ContentPageTotalField) {
        type = QStringLiteral("wdFieldPageRef");
        text = QLatin1String(contentEndBookmark);
    }
    fields->dynamicCall("Add(Range,WdFieldType, Object)", point->asVariant(), type, text);
}

void QWord::insertPageFieldAtInsertionPoint(int kind)
{
    Object sel(selection());
    if (!sel)
        return;
    AutomationObject *point = sel->querySubObject("Range");
    AutomationObject *fields = sel->querySubObject("Fields");
    if (!point || !fields)
        return;
    addPageField(fields, point, kind);
}

void QWord::insertPictureAtInsertionPoint(const QString &path, int height, int width)
{
    Object sel(selection());
    if (sel)
        insertRangePicture(sel.data(), path, height, width);
}

void QWord::markContentEnd()
{
    if (!activeDocument)
        return;
    Object bookmarks(activeDocument->querySubObject("Bookmarks"));
    Object sel(selection());
    AutomationObject *point = sel ? sel->querySubObject("Range") : nullptr;
    if (!bookmarks || !point)
        return;
    bookmarks->dynamicCall("Add(const QString&, QVariant&)", QLatin1String(contentEndBookmark), point->asVariant());
}

AutomationObject *QWord::insertPageField(AutomationObject *range, int kind)
{
    if (!range)
        return nullptr;
    const int end = range->property("End").toInt();
    range->setProperty("Start", end - 1);
    range->setProperty("End", end - 1);
    range->dynamicCall("Select()");
    AutomationObject *sel = selection();
    if (!sel)
        return nullptr;
    AutomationObject *point = sel->querySubObject("Range");
    AutomationObject *fields = sel->querySubObject("Fields");
    if (!point || !fields) {
        delete sel;
        return nullptr;
    }
    addPageField(fields, point, kind);
    // The selection stays as the parent of the range handed back.
    AutomationObject *after = sel->querySubObject("Range");
    if (!after) {
        delete sel;
        return nullptr;
    }
    after->setProperty("End", after->property("End").toInt() + 1);
    delete point;
    delete fields;
    return after;
}

// Level 0 takes a fixed style and returns before the paragraph format, so leftIndent is ignored.
// For the others the number goes down with the level: level 1 gives -2 and level 3 gives -4.
void QWord::setHeadingStyle(int level, int leftIndent)
{
    Object sel(selection());
    if (!sel)
        return;
    if (level == 0) {
        sel->setProperty("Style", -67);
        return;
    }
    sel->setProperty("Style", -1 - level);
    AutomationObject *format = sel->querySubObject("ParagraphFormat");
    if (!format)
        return;
    format->setProperty("LeftIndent", leftIndent);
    format->setProperty("KeepWithNext", false);
    format->setProperty("KeepTogether", false);
}

// Changes the style itself and not the selection, so paragraphs that use the style follow. The
// indent goes to both sides.
void QWord::setBuiltinStyle(int styleNumber, double indent, const QString &family, int size, bool bold)
{
    if (!activeDocument)
        return;
    Object style(activeDocument->querySubObject("Styles(int)", styleNumber));
    if (!style)
        return;
    AutomationObject *format = style->querySubObject("ParagraphFormat");
    if (!format)
        return;
    format->setProperty("LeftIndent", indent);
    format->setProperty("RightIndent", indent);
    // Two of the styles also get a left indent counted in characters: 1 for -21 and 2 for -22.
    if (styleNumber == -21)
        format->setProperty("CharacterUnitLeftIndent", 1);
    else if (styleNumber == -22)
        format->setProperty("CharacterUnitLeftIndent", 2);
    format->setProperty("DisableLineHeightGrid", -1);
    format->setProperty("LineSpacingRule", 3);
    format->setProperty("LineSpacing", 1);
    AutomationObject *font = style->querySubObject("Font");
    if (!font)
        return;
    font->setProperty("Name", family);
    font->setProperty("Size", size);
    font->setProperty("Bold", bold);
}

// Formats three neighbouring styles alike: firstLevel 1 gives -20, -21 and -22, and the last two
// are those that setBuiltinStyle() indents by characters.
void QWord::setTocStyles(int firstLevel, double indent, const QString &family, int size, bool bold)
{
    for (int styleNumber : { -19 - firstLevel, -20 - firstLevel, -21 - firstLevel })
        setBuiltinStyle(styleNumber, indent, family, size, bold);
}

// Goes in at the insertion point. The range is the one argument given out of the parameters
// listed. Entries come from the headings present at this moment, so later ones need
// updateTableOfContents().
void QWord::insertTableOfContents()
{
    if (!activeDocument)
        return;
    Object tables(activeDocument->querySubObject("TablesOfContents"));
    if (!tables)
        return;
    Object sel(selection());
    if (!sel)
        return;
    AutomationObject *range = sel->querySubObject("Range");
    if (!range)
        return;
    tables->dynamicCall("Add(Range, Object, Object, Object, Object, Object, Object, Object, Object, Object, "
                        "Object, Object) ", range->asVariant());
}

void QWord::updateTableOfContents()
{
    if (!activeDocument)
        return;
    // Asked only of a document that has one: a missing one is no fault.
    Object tables(activeDocument->querySubObject("TablesOfContents"));
    if (!tables || tables->property("Count").toInt() < 1)
        return;
    Object table(activeDocument->querySubObject("TablesOfContents(int)", 1));
    if (table)
        table->dynamicCall("Update(void)");
}

// Tables

void QWord::insertTable(int rows, int columns)
{
    Object sel(selection());
    if (!sel)
        return;
    AutomationObject *range = sel->querySubObject("Range");
    if (!range)
        return;
    Object document(app->querySubObject("ActiveDocument"));
    if (!document)
        return;
    AutomationObject *tables = document->querySubObject("Tables");
    if (!tables)
        return;
    QList<QVariant> arguments { range->asVariant(), rows, columns };
    delete tables->querySubObject("Add(QAxObject*, int, int, QVariant&, QVariant&)", arguments);
    AutomationObject *table = selectedTable(sel.data(), TablesForm::Numbered);
    if (!table)
        return;
    AutomationObject *borders = table->querySubObject("Borders");
    if (!borders)
        return;
    borders->setProperty("InsideLineStyle", 1);
    borders->setProperty("OutsideLineStyle", 1);
}

AutomationObject *QWord::currentTable()
{
    AutomationObject *sel = selection();
    if (!sel)
        return nullptr;
    // The selection stays as the parent of the table handed back.
    AutomationObject *table = selectedTable(sel, TablesForm::Numbered);
    if (!table)
        delete sel;
    return table;
}

// Gives all rows one height and all columns one width. Each holder lives for its own if statement,
// so neither collection is left hanging from the caller's table.
void QWord::setTableSizes(AutomationObject *table, double leftIndent, double height, double width)
{
    if (!table)
        return;
    if (Object rows { table->querySubObject("Rows") }) {
        rows->setProperty("LeftIndent", leftIndent);
        rows->setProperty("Height", height);
    }
    if (Object columns { table->querySubObject("Columns") })
        columns->setProperty("Width", width);
}

// Word counts rows and columns from 1, so column 1 is the first.
void QWord::setColumnWidth(AutomationObject *table, int column, double width)
{
    if (!table)
        return;
    if (Object columnObject { table->querySubObject("Columns(int)", column) })
        columnObject->setProperty("Width", width);
}

// Heights below 1 are raised to 1: 0.2 and 0 both give 1.
void QWord::setRowHeight(AutomationObject *table, int row, double height)
{
    if (!table)
        return;
    if (Object rowObject { table->querySubObject("Rows(int)", row) })
        rowObject->setProperty("Height", qMax(height, 1.0));
}

void QWord::setRowHeightAndIndent(int row, double height, double leftIndent)
{
    Object sel(selection());
    AutomationObject *rowObject = tablePart(selectedTable(sel.data(), TablesForm::Numbered), "Rows(int)", row);
    if (!rowObject)
        return;
    rowObject->setProperty("Height", height);
    rowObject->setProperty("LeftIndent", leftIndent);
}

void QWord::setHeadingRow(int row)
{
    Object sel(selection());
    AutomationObject *rowObject = tablePart(selectedTable(sel.data(), TablesForm::Numbered), "Rows(int)", row);
    if (rowObject)
        rowObject->setProperty("HeadingFormat", -1);
}

void QWord::mergeCells(int row1, int column1, int row2, int column2)
{
    Object sel(selection());
    AutomationObject *table = selectedTable(sel.data(), TablesForm::Literal);
    if (!table)
        return;
    AutomationObject *first = table->querySubObject("Cell(int, int)", row1, column1);
    AutomationObject *second = table->querySubObject("Cell(int, int)", row2, column2);
    if (first && second)
        delete first->querySubObject("Merge(QAxObject *)", second->asVariant());
}

// Outer sides follow their bits: set draws a single line, clear removes it. Flags 21, that is 1 +
// 4 + 16, draws left and top, removes right, bottom and the inner vertical lines, and leaves the
// inner horizontal ones alone.
void QWord::setBorders(AutomationObject *target, int flags)
{
    if (!target)
        return;
    static const struct { int flag; const char *name; } sides[] = {
        { 1, "wdBorderLeft" }, { 2, "wdBorderRight" }, { 4, "wdBorderTop" }, { 8, "wdBorderBottom" }
    };
    for (const auto &side : sides) {
        if (AutomationObject *border = target->querySubObject("Borders(WdBorderType)", QString::fromLatin1(side.name)))
            border->setProperty("LineStyle", (flags & side.flag) ? QStringLiteral("wdLineStyleSingle")
                                                                 : QStringLiteral("wdLineStyleNone"));
    }
    // Bits 16 and 32 work one way: clear removes the inner lines, while set leaves them as they
    // were and does not draw them.
    if (!(flags & 16)) {
        if (AutomationObject *border = target->querySubObject("Borders(WdBorderType)", QStringLiteral("wdBorderHorizontal")))
            border->setProperty("LineStyle", QStringLiteral("wdLineStyleNone"));
    }
    if (!(flags & 32)) {
        if (AutomationObject *border = target->querySubObject("Borders(WdBorderType)", QStringLiteral("wdBorderVertical")))
            border->setProperty("LineStyle", QStringLiteral("wdLineStyleNone"));
    }
}

// Affects the first cell of the selection, where applyTableFormat() sets the padding of a table.
void QWord::setCellPadding(int top, int bottom, int left, int right)
{
    Object sel(selection());
    if (!sel)
        return;
    AutomationObject *cells = sel->querySubObject("Cells(1)");
    if (!cells)
        return;
    cells->setProperty("TopPadding", top);
    cells->setProperty("BottomPadding", bottom);
    cells->setProperty("LeftPadding", left);
    cells->setProperty("RightPadding", right);
}

// Takes a single cell or a collection of cells, as long as it has this property; an unknown code
// changes nothing.
void QWord::setVerticalAlignment(AutomationObject *target, int code)
{
    const QString text = cellAlignmentText(code);
    if (target && !text.isEmpty())
        target->setProperty("VerticalAlignment", text);
}

// Formats the table by selecting it, so the insertion point has moved when this returns. A step
// that gives null ends the method, and the settings made before it remain.
void QWord::applyTableFormat(AutomationObject *table, const WordTableFormat &format)
{
    if (!table)
        return;
    table->setProperty("TopPadding", 0);
    table->setProperty("BottomPadding", 0);
    table->setProperty("LeftPadding", 0);
    table->setProperty("RightPadding", 0);
    table->dynamicCall("Select(void)");
    // Has to follow Select(): the range, cells and font used below are those of the selection and
    // so cover the table.
    Object sel(selection());
    if (!sel)
        return;
    AutomationObject *range = sel->querySubObject("Range");
    AutomationObject *paragraph = range ? range->querySubObject("ParagraphFormat") : nullptr;
    if (!paragraph)
        return;
    // The value 128 centres the paragraphs; others leave their alignment as it is.
    if (format.alignment == 128)
        paragraph->setProperty("Alignment", QStringLiteral("wdAlignParagraphCenter"));
    paragraph->setProperty("DisableLineHeightGrid", -1);
    paragraph->setProperty("LineUnitBefore", 0);
    paragraph->setProperty("LineUnitAfter", 0);
    paragraph->setProperty("LineSpacingRule", 3);
    // A spacing of 0 keeps the present one.
    if (format.lineSpacing != 0)
        paragraph->setProperty("LineSpacing", format.lineSpacing);
    if (AutomationObject *cells = sel->querySubObject("Cells")) {
        setBorders(cells, format.borderFlags);
        setVerticalAlignment(cells, format.verticalAlignment);
    }
    if (AutomationObject *font = sel->querySubObject("Font"))
        applyFont(font, format);
}

// A size of 0 or less keeps the current size. Bold, italic and the family are written whatever
// they hold, so format must carry the values wanted.
void QWord::applyFont(AutomationObject *font, const WordTableFormat &format)
{
    if (!font)
        return;
    if (format.fontSize > 0)
        font->setProperty("Size", format.fontSize);
    font->setProperty("Bold", format.bold);
    font->setProperty("Italic", format.italic);
    font->setProperty("Name", format.fontFamily);
}

// The table must not be null; the callers test it. The style goes first and the borders are set
// over it, so the lines do not depend on what the style draws.
void QWord::setGridStyleAndBorders(AutomationObject *table)
{
    table->setProperty("Style", gridTableStyle());
    AutomationObject *borders = table->querySubObject("Borders");
    if (!borders)
        return;
    borders->setProperty("InsideLineStyle", 1);
    borders->setProperty("OutsideLineStyle", 1);
}

void QWord::insertGridTable(int index, int rows, int columns)
{
    if (!activeDocument)
        return;
    Object tables(activeDocument->querySubObject("Tables"));
    if (!tables)
        return;
    // Only an existing table number lets the addition go ahead.
    if (!tables->querySubObject("Item(int)", index))
        return;
    Object sel(selection());
    if (!sel)
        return;
    AutomationObject *range = sel->querySubObject("Range");
    if (!range)
        return;
    QList<QVariant> arguments { range->asVariant(), rows, columns };
    tables->querySubObject("Add(QAxObject*, int, int, QVariant&, QVariant&)", arguments);
    if (AutomationObject *table = selectedTable(sel.data(), TablesForm::Numbered))
        setGridStyleAndBorders(table);
}

// Adds the table without asking whether index exists. Here index picks, among the tables of the
// selection, the one that gets the grid style; if there is none, the addition still stands.
void QWord::addGridTableAt(int index, int rows, int columns)
{
    if (!activeDocument)
        return;
    Object tables(activeDocument->querySubObject("Tables"));
    if (!tables)
        return;
    Object sel(selection());
    if (!sel)
        return;
    AutomationObject *range = sel->querySubObject("Range");
    if (!range)
        return;
    QList<QVariant> arguments { range->asVariant(), rows, columns };
    tables->querySubObject("Add(QAxObject*, int, int, QVariant&, QVariant&)", arguments);
    if (AutomationObject *table = sel->querySubObject("Tables(int)", index))
        setGridStyleAndBorders(table);
}

void QWord::setTableAutoFitBehavior(int behavior)
{
    Object sel(selection());
    AutomationObject *table = selectedTable(sel.data(), TablesForm::Literal);
    if (table && behavior >= 0 && behavior <= 2)
        table->dynamicCall("AutoFitBehavior(WdAutoFitBehavior)", behavior);
}

void QWord::selectTable()
{
    Object sel(selection());
    if (AutomationObject *table = selectedTable(sel.data(), TablesForm::Numbered))
        table->dynamicCall("Select(void)");
}

void QWord::selectRow(int row)
{
    Object sel(selection());
    if (AutomationObject *rowObject = tablePart(selectedTable(sel.data(), TablesForm::Numbered), "Row(int)", row))
        rowObject->dynamicCall("Select(void)");
}

void QWord::insertRowsBelow(int count)
{
    call(selection(), "InsertRowsBelow(Object)", count);
}

// 0 also stands for a missing active document, so it does not prove that a document has no tables.
int QWord::tableCount()
{
    if (!activeDocument)
        return 0;
    Object tables(activeDocument->querySubObject("Tables"));
    if (!tables)
        return 0;
    return tables->property("Count").toInt();
}

// The four pointers must not be null. An early return writes none of them, so the caller should
// give them a value beforehand.
void QWord::documentRangeBounds(int *firstRow, int *firstColumn, int *lastRow, int *lastColumn)
{
    if (!activeDocument)
        return;
    Object range(activeDocument->querySubObject("Range"));
    if (!range)
        return;
    *firstRow = range->property("Row").toInt();
    *firstColumn = range->property("Column").toInt();
    // The last row is inclusive: first row 2 with 3 rows gives 2 + 3 - 1 = 4. The last column is
    // found in the same way.
    if (AutomationObject *rows = range->querySubObject("Rows"))
        *lastRow = *firstRow + rows->property("Count").toInt() - 1;
    if (AutomationObject *columns = range->querySubObject("Columns"))
        *lastColumn = *firstColumn + columns->property("Count").toInt() - 1;
}

// Cells

AutomationObject *QWord::selectCell(int row, int column)
{
    AutomationObject *sel = selection();
    if (!sel)
        return nullptr;
    AutomationObject *cell = tablePart(selectedTable(sel, TablesForm::Numbered), "Cell(int,int)", row, column);
    if (!cell) {
        delete sel;
        return nullptr;
    }
    cell->dynamicCall("Select(void)");
    // The selection stays as the parent of the range handed back.
    AutomationObject *range = cell->querySubObject("Range");
    if (!range)
        delete sel;
    return range;
}

AutomationObject *QWord::cellRange(AutomationObject *table, int row, int column)
{
    return cellRangeOf(table, "Cell(int,int)", row, column);
}

void QWord::setCellVerticalAlignment(int row, int column, int code)
{
    Object sel(selection());
    AutomationObject *cell = tablePart(selectedTable(sel.data(), TablesForm::Literal), "Cell(int, int)", row, column);
    const QString text = cellAlignmentText(code);
    if (cell && !text.isEmpty())
        cell->setProperty("VerticalAlignment", text);
}

// The range of a cell of the selected table; it hangs from sel.
static AutomationObject *selectedCellRange(AutomationObject *sel, int row, int column)
{
    return cellRangeOf(selectedTable(sel, TablesForm::Literal), "Cell(int, int)", row, column);
}

// Expects a range that is not null. The picture object is not released separately; it goes with
// the object at the head of the caller's chain.
static void addSizedPicture(AutomationObject *range, const QString &path, int height, int width)
{
    AutomationObject *shapes = range->querySubObject("InlineShapes");
    if (!shapes)
        return;
    // The addition hands back the picture it added: that one is sized.
    if (AutomationObject *picture = shapes->querySubObject("AddPicture(const QString&)", path)) {
        picture->setProperty("Height", height);
        picture->setProperty("Width", width);
    }
}

// The cell is addressed through its table, so the insertion point stays where it is.
void QWord::insertCellPicture(int row, int column, const QString &path, int height, int width)
{
    Object sel(selection());
    if (AutomationObject *range = selectedCellRange(sel.data(), row, column))
        addSizedPicture(range, path, height, width);
}

void QWord::setCellText(int row, int column, const QString &text)
{
    Object sel(selection());
    if (AutomationObject *range = selectedCellRange(sel.data(), row, column))
        range->dynamicCall("SetText(QString)", text);
}

void QWord::setCellBold(int row, int column, bool bold)
{
    Object sel(selection());
    if (AutomationObject *range = selectedCellRange(sel.data(), row, column))
        range->dynamicCall("SetBold(int)", bold);
}

void QWord::setCellFontSize(int row, int column, int size)
{
    Object sel(selection());
    if (AutomationObject *range = selectedCellRange(sel.data(), row, column)) {
        if (AutomationObject *font = range->querySubObject("Font"))
            font->setProperty("Size", size);
    }
}

// Resizes the first picture in the cell; a cell without one is left alone.
void QWord::setCellPictureSize(int row, int column, int height, int width)
{
    Object sel(selection());
    AutomationObject *range = selectedCellRange(sel.data(), row, column);
    AutomationObject *picture = range ? range->querySubObject("InlineShapes(int)", 1) : nullptr;
    if (picture)
        setPictureSize(picture, height, width);
}

void QWord::setCellWidth(int row, int column, int width)
{
    Object sel(selection());
    AutomationObject *cell = tablePart(selectedTable(sel.data(), TablesForm::Literal), "Cell(int, int)", row, column);
    if (cell)
        cell->setProperty("Width", width);
}

void QWord::setCellHeight(int row, int column, int height)
{
    Object sel(selection());
    AutomationObject *cell = tablePart(selectedTable(sel.data(), TablesForm::Literal), "Cell(int, int)", row, column);
    if (cell)
        cell->setProperty("Height", height);
}

// Gives an invalid variant when there is no such cell. Word ends the text of a cell with an
// end-of-cell mark, which is not removed here, so the result differs from the plain text typed in.
QVariant QWord::cellText(int row, int column)
{
    Object sel(selection());
    AutomationObject *range = selectedCellRange(sel.data(), row, column);
    return range ? range->property("Text") : QVariant();
}

void QWord::deleteColumn(int column)
{
    Object sel(selection());
    AutomationObject *columnObject = tablePart(selectedTable(sel.data(), TablesForm::Literal), "Columns(int)", column);
    if (columnObject)
        columnObject->dynamicCall("Delete()");
}

void QWord::setColumnHight(int column, int value)
{
    Object sel(selection());
    AutomationObject *columnObject = tablePart(selectedTable(sel.data(), TablesForm::Literal), "Columns(int)", column);
    if (columnObject)
        columnObject->setProperty("Hight", value);
}

// The caller releases the collection. Without an active document it is null, and tableItem()
// passes that on, so the methods built on the two then do nothing.
AutomationObject *QWord::documentTables() const
{
    return activeDocument ? activeDocument->querySubObject("Tables") : nullptr;
}

void QWord::setTableColumnWidthAt(int table, int column, int width)
{
    Object tables(documentTables());
    AutomationObject *columnObject = tablePart(tableItem(tables.data(), table), "Columns(int)", column);
    if (columnObject)
        columnObject->setProperty("width", width);
}

void QWord::setTableColumnHightAt(int table, int column, int value)
{
    Object tables(documentTables());
    AutomationObject *columnObject = tablePart(tableItem(tables.data(), table), "Columns(int)", column);
    if (columnObject)
        columnObject->setProperty("Hight", value);
}

void QWord::setTableCellTextAt(int table, int row, int column, const QString &text)
{
    Object tables(documentTables());
    AutomationObject *range = cellRangeOf(tableItem(tables.data(), table), "Cell(int,int)", row, column);
    if (range)
        range->dynamicCall("SetText(QString)", text);
}

void QWord::insertTableCellPictureAt(int table, int row, int column, const QString &path, int height, int width)
{
    Object tables(documentTables());
    AutomationObject *range = cellRangeOf(tableItem(tables.data(), table), "Cell(int,int )", row, column);
    if (range)
        addSizedPicture(range, path, height, width);
}

void QWord::setTableCellBoldAt(int table, int row, int column, bool bold)
{
    Object tables(documentTables());
    AutomationObject *range = cellRangeOf(tableItem(tables.data(), table), "Cell(int,int )", row, column);
    if (range)
        range->dynamicCall("SetBold(int)", bold);
}

void QWord::setTableCellFontSizeAt(int table, int row, int column, int size)
{
    Object tables(documentTables());
    AutomationObject *range = cellRangeOf(tableItem(tables.data(), table), "Cell(int,int)", row, column);
    AutomationObject *font = range ? range->querySubObject("Font") : nullptr;
    if (font)
        font->setProperty("Size", size);
}

void QWord::insertTableRowsAt(int table, int row, int count)
{
    Object tables(documentTables());
    AutomationObject *rows = tablePart(tableItem(tables.data(), table), "Rows");
    if (!rows)
        return;
    const int rowCount = rows->dynamicCall("Count").toInt();
    if (row < 1 || row > rowCount)
        return;
    for (int i = 0; i < count; ++i) {
        const QByteArray member = QStringLiteral("Item(%1)").arg(row + i).toLatin1();
        AutomationObject *rowObject = rows->querySubObject(member.constData());
        if (!rowObject)
            continue;
        delete rows->querySubObject("Add(Variant)", rowObject->asVariant());
        delete rowObject;
    }
}

void QWord::setTableRowAlignment(int row, int code)
{
    if (!activeDocument)
        return;
    Object sel(activeDocument->querySubObject("Selection"));
    AutomationObject *rowObject = tablePart(selectedTable(sel.data(), TablesForm::Numbered), "Rows(int)", row);
    AutomationObject *range = rowObject ? rowObject->querySubObject("Range") : nullptr;
    if (!range)
        return;
    delete rowObject->querySubObject("Alignment(int)", code);
    const QString text = paragraphAlignmentText(code);
    if (text.isEmpty())
        return;
    if (AutomationObject *format = range->querySubObject("ParagraphFormat"))
        format->setProperty("Alignment", text);
}
