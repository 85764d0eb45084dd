#ifndef VELTEXT_H
#define VELTEXT_H

#include "velitem.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

namespace VEL_Report {

class VELTextPrivate;

// (key, value) pairs of one markup segment, in the order of the text.
using MarkupPairs = QList<QPair<QString, QString>>;

// A text of a paragraph: literal text or a field reference that binding
// replaces. Values may carry "<xml key=value,...>content</xml>" markup, which
// splits the text into runs of their own format standing right after it.
class VELText : public VELItem
{
    Q_OBJECT
    Q_PROPERTY(int textclose READ textclose WRITE setTextclose)
    Q_PROPERTY(int spaceflag READ spaceflag WRITE setSpaceflag)
    Q_PROPERTY(int wrapflag READ wrapflag WRITE setWrapflag)
    Q_PROPERTY(int charformat READ charformat WRITE setCharformat)

public:
    explicit VELText(QObject *parent = nullptr);

    int textclose() const;
    void setTextclose(int textclose);
    int spaceflag() const;
    void setSpaceflag(int spaceflag);
    // A VELTextWrapType::TextWrapFlag.
    int wrapflag() const;
    void setWrapflag(int wrapflag);
    // Vertical position of the run: 128 normal, 32 superscript, 64 subscript.
    int charformat() const;
    void setCharformat(int charformat);

    // Takes a record's value: stores it as it is, unless it holds "</xml>":
    // then reads the markup. The text is data from then on.
    void setMarkupText(const QString &text);
    // True once the text shows a record's value: it is printed as given,
    // never read as a page placeholder.
    bool holdsValue() const;
    // Splits the text into its segments: the first goes to this item, each
    // later one to a new copy standing after it, in segment order.
    void parseMarkup(const QString &text);
    VELText *duplicate() const;

    VELBaseItemInterface *create(QObject *parent) const override;
    // The clone with the creating core; a text has no children to copy.
    VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    void setValue(const QString &value, int index) override;
    // Answers "parsevalue", "setvalue" and "fieldname".
    void handleCommand(ItemCommand &command) override;
    VELBaseItemInterface *clone() const override;

protected:
    VELText(VELTextPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELText)
};

// The "key=value" pairs of a markup tag's attribute text, split at ","; keys
// trimmed and lower-cased, values trimmed. A key without a value is dropped.
MarkupPairs parseMarkupAttributes(const QString &attributes);

// Applies one segment, whose last pair is its "content": segment 0 to item
// itself, a later one to a new copy of item (last under item's parent).
void applyMarkupSegment(VELText *item, int segment, const MarkupPairs &pairs);

} // namespace VEL_Report

#endif // VELTEXT_H
