#include "veltext.h"
#include "veltext_p.h"

#include "fieldreference.h"
#include "itemcommand.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QVariant>

namespace VEL_Report {

namespace {

const QString contentKey = QStringLiteral("content");

// Writes the markup "width" to the text's column (text, paragraph, cell,
// column), when all three levels exist and the column has such a property.
void applyColumnWidth(VELText *target, const QString &value)
{
    QObject *column = target->parent();
    for (int level = 1; column && level < 3; ++level)
        column = column->parent();
    if (!column)
        return;
    const QMetaObject *meta = column->metaObject();
    const int index = meta->indexOfProperty("width");
    if (index < 0)
        return;
    const QMetaProperty property = meta->property(index);
    QVariant converted(value);
    if (converted.convert(property.userType()))
        property.write(column, converted);
}

void applyMarkupKey(VELText *target, const QString &key, const QString &value)
{
    if (key == QLatin1String("color")) {
        bool ok = false;
        const int code = value.toInt(&ok);
        // Only Qt's global colours can be named.
        if (!ok || code < Qt::color0 || code > Qt::transparent)
            return;
        const QColor color(static_cast<Qt::GlobalColor>(code));
        QPen pen = target->borderPen();
        pen.setColor(color);
        target->setBorderPen(pen);
        target->setTextcolor(color);
    } else if (key == QLatin1String("bold")) {
        QFont font = target->font();
        font.setBold(value == QString(QChar(1)));
        target->setFont(font);
    } else if (key == QLatin1String("size")) {
        const int size = value.toInt();
        if (size > 0) {
            QFont font = target->font();
            font.setPixelSize(size);
            target->setFont(font);
        }
    } else if (key == QLatin1String("width")) {
        applyColumnWidth(target, value);
    } else if (key == QLatin1String("italic")) {
        QFont font = target->font();
        font.setItalic(value == QLatin1String("true"));
        target->setFont(font);
    } else if (key == QLatin1String("charformat")) {
        if (value == QLatin1String("-1"))
            target->setCharformat(Qt::AlignBottom);
        else if (value == QLatin1String("1"))
            target->setCharformat(Qt::AlignTop);
    }
}

} // namespace

VELText::VELText(QObject *parent)
    : VELText(new VELTextPrivate, parent)
{
}

VELText::VELText(VELTextPrivate *d, QObject *parent)
    : VELItem(d, parent)
{
}

int VELText::textclose() const
{
    return d_func()->textclose;
}

void VELText::setTextclose(int textclose)
{
    d_func()->textclose = textclose;
}

int VELText::spaceflag() const
{
    return d_func()->spaceflag;
}

void VELText::setSpaceflag(int spaceflag)
{
    d_func()->spaceflag = spaceflag;
}

int VELText::wrapflag() const
{
    return d_func()->wrapflag;
}

void VELText::setWrapflag(int wrapflag)
{
    d_func()->wrapflag = wrapflag;
}

int VELText::charformat() const
{
    return d_func()->charformat;
}

void VELText::setCharformat(int charformat)
{
    d_func()->charformat = charformat;
}

void VELText::setMarkupText(const QString &text)
{
    // Set first: the runs the markup splits off are copies of this text.
    d_func()->holdsValue = true;
    if (text.contains(QLatin1String("</xml>")))
        parseMarkup(text);
    else
        setText(text);
}

bool VELText::holdsValue() const
{
    return d_func()->holdsValue;
}

void VELText::parseMarkup(const QString &text)
{
    // The runs must stand right after this item: remember who follows it now
    // and move those behind the runs once they exist.
    QObject *owner = parent();
    QObjectList following;
    if (owner) {
        const QObjectList &siblings = owner->children();
        following = siblings.mid(siblings.indexOf(this) + 1);
    }

    QString rest = text;
    int segment = 0;
    while (!rest.isEmpty()) {
        MarkupPairs pairs;
        const int open = rest.indexOf(QLatin1String("<xml"));
        if (open != 0) {
            // Plain text up to the next tag, or to the end.
            const QString plain = open < 0 ? rest : rest.left(open);
            pairs.append({contentKey, plain});
            rest.remove(0, plain.size());
        } else {
            // A tag without its "</xml>" reaches to the end of the text, and a
            // tag without ">" before it has no content.
            const int close = rest.indexOf(QLatin1String("</xml>"));
            const QString body = close < 0 ? rest : rest.left(close);
            const int tagEnd = body.indexOf(QLatin1Char('>'));
            pairs = parseMarkupAttributes(body.mid(4, tagEnd < 0 ? -1 : tagEnd - 4));
            pairs.append({contentKey, tagEnd < 0 ? QStringLiteral("") : body.mid(tagEnd + 1)});
            rest.remove(0, close < 0 ? rest.size() : close + 6);
        }
        applyMarkupSegment(this, segment++, pairs);
    }

    if (owner && segment > 1) {
        for (QObject *sibling : qAsConst(following)) {
            sibling->setParent(nullptr);
            sibling->setParent(owner);
        }
    }
}

VELText *VELText::duplicate() const
{
    return static_cast<VELText *>(copy(false, false));
}

VELBaseItemInterface *VELText::create(QObject *parent) const
{
    return new VELText(parent);
}

VELBaseItemInterface *VELText::copy(bool, bool) const
{
    return containerCopy(false);
}

void VELText::setValue(const QString &value, int)
{
    setMarkupText(value);
}

void VELText::handleCommand(ItemCommand &command)
{
    if (command.name == QLatin1String("parsevalue")) {
        const FieldConditions conditions = group() ? command.arguments : FieldConditions();
        const QString value = resolveFieldReference(text(), conditions);
        if (!value.isNull())
            setMarkupText(value);
    } else if (command.name == QLatin1String("setvalue")) {
        const QString reference = text();
        const QStringRef field = referencedField(reference);
        // A text that is no reference has no field to match.
        if (field.isNull())
            return;
        for (const auto &pair : qAsConst(command.arguments)) {
            if (pair.first == field) {
                setMarkupText(pair.second);
                return;
            }
        }
    } else if (command.name == QLatin1String("fieldname")) {
        command.results.append(fieldName());
    }
}

VELBaseItemInterface *VELText::clone() const
{
    return new VELText(new VELTextPrivate(*d_func()), parent());
}

MarkupPairs parseMarkupAttributes(const QString &attributes)
{
    MarkupPairs pairs;
    const QStringList parts = attributes.split(QLatin1Char(','));
    for (const QString &part : parts) {
        const QStringList pieces = part.split(QLatin1Char('='));
        for (int i = 0; i + 1 < pieces.size(); i += 2)
            pairs.append({pieces.at(i).trimmed().toLower(), pieces.at(i + 1).trimmed()});
    }
    return pairs;
}

void applyMarkupSegment(VELText *item, int segment, const MarkupPairs &pairs)
{
    if (!item || pairs.isEmpty())
        return;
    const QString &content = pairs.last().second;
    if (segment > 0 && !item->parent()) {
        // A text without a parent has nowhere to put a further run, which
        // would be lost: its content joins the text instead.
        item->setText(item->text() + content);
        return;
    }

    // A later segment starts from a copy of the item as segment 0 left it.
    VELText *target = segment == 0 ? item : static_cast<VELText *>(item->copy(true, true));
    target->setText(content);
    for (int i = 0; i < pairs.size() - 1; ++i)
        applyMarkupKey(target, pairs.at(i).first, pairs.at(i).second);
}

} // namespace VEL_Report
