#include "template/propertycodec.h"
#include "template/templatedocument.h"

#include <QtGui/QFont>
#include <QtGui/QPen>
#include <QtGui/QRegion>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

#include <functional>
#include <initializer_list>

using namespace VEL_Report;

// Test columns carry their values through Qt's meta-type system, so the type has to be declared at
// global scope before addColumn and QFETCH name it.
Q_DECLARE_METATYPE(QDomDocument)

namespace {

const QString documentType = QStringLiteral("VELReport");

// Nodes are made and attached in the order given, as the serializer makes them.
QDomElement element(QDomDocument &document, const QString &tag, std::initializer_list<QDomNode> children = {})
{
    QDomElement element = document.createElement(tag);
    // Arguments are evaluated before the call, so the children exist already when their parent is
    // made: a nested expression builds its tree from the inside out.
    for (const QDomNode &child : children)
        element.appendChild(child);
    return element;
}

// A QDomElement is a handle on a shared node, so the by-value parameter still changes the caller's
// node, and the returned handle lets the call be nested in a list of children.
QDomElement withAttribute(QDomElement element, const QString &name, const QString &value)
{
    element.setAttribute(name, value);
    return element;
}

QDomText text(QDomDocument &document, const QString &data)
{
    return document.createTextNode(data);
}

// The builder gets the document because nodes have to be created by the document that will hold
// them. It runs before this returns, so a lambda may capture the caller's locals by reference.
QDomDocument withRoot(const QString &type, const std::function<QDomElement(QDomDocument &)> &root)
{
    QDomDocument document(type);
    document.appendChild(root(document));
    return document;
}

// Texts with every character the escaping treats apart, and their neighbours.
const QList<QPair<const char *, QString>> &trickyTexts()
{
    // Built on the first call and kept, so the returned reference stays valid. The zero character
    // is appended on its own because fromUtf16 without a length stops at the first zero, and the
    // lone surrogates are made from QChar because a literal cannot name them.
    static const QList<QPair<const char *, QString>> texts {
        {"markup", QStringLiteral("<xml bold=1>B</xml> <newline><u+0001>")},
        {"ampersands", QStringLiteral("& &amp; &#x41; &")},
        {"greater than", QStringLiteral("> a > b ]> ]]> ]]]> ]]]]> ]] > ]]")},
        {"greater than first", QStringLiteral("]]>")},
        {"quotes", QStringLiteral("\"double\" 'single' \"")},
        {"carriage returns", QStringLiteral("a\r\nb\rc\r")},
        {"tabs and line feeds", QStringLiteral("\ta\n\tb\n")},
        {"blanks only", QStringLiteral("   ")},
        {"blanks around", QStringLiteral("  text  ")},
        {"wide characters", QString::fromUtf16(u"目录 \U0001F600 é ß")},
        {"lone surrogates", QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00)},
        {"controls and non-characters", QString::fromUtf16(u"\u0001\u001f\uFFFE\uFFFF") + QChar(0)},
        {"references only", QStringLiteral("<<&&\r\r")},
    };
    return texts;
}

} // namespace

class tst_TemplateDocument : public QObject
{
    Q_OBJECT

private slots:
    void writtenAsDom_data();
    void writtenAsDom();
    void attributeOrder();
};

// Documents of every shape the serializer builds, and mixed content besides;
// each has at most one attribute per element, so that the DOM's own text has
// one order to compare with.
void tst_TemplateDocument::writtenAsDom_data()
{
    QTest::addColumn<QDomDocument>("document");

    QTest::newRow("document type only") << QDomDocument(documentType);
    QTest::newRow("no document type") << withRoot({}, [](QDomDocument &d) { return element(d, "Cover"); });
    QTest::newRow("other document type") << withRoot("Other", [](QDomDocument &d) { return element(d, "Cover"); });
    QTest::newRow("empty root") << withRoot(documentType, [](QDomDocument &d) { return element(d, "Cover"); });
    QTest::newRow("object tree") << withRoot(documentType, [](QDomDocument &d) {
        return element(d, "Report", {
            element(d, "properties", {
                withAttribute(element(d, "marginleft", {text(d, "10")}), "type", "int"),
                withAttribute(element(d, "waterinfo"), "type", "QString"),
                withAttribute(element(d, "tablenames", {
                    withAttribute(element(d, "string", {text(d, "a")}), "type", "QString"),
                    withAttribute(element(d, "string"), "type", "QString"),
                }), "type", "QStringList"),
            }),
            element(d, "children", {
                element(d, "Cover", {element(d, "properties")}),
                element(d, "Content", {
                    element(d, "properties"),
                    element(d, "children", {element(d, "Header", {element(d, "properties", {
                        withAttribute(element(d, "objectName", {text(d, "header")}), "type", "QString"),
                    })})}),
                }),
            }),
        });
    });
    QTest::newRow("empty text") << withRoot(documentType, [](QDomDocument &d) {
        return element(d, "a", {element(d, "b", {text(d, QString())}), element(d, "c")});
    });
    QTest::newRow("text, element, text") << withRoot(documentType, [](QDomDocument &d) {
        return element(d, "a", {text(d, "t1"), element(d, "e"), text(d, "t2")});
    });
    QTest::newRow("element, then text") << withRoot(documentType, [](QDomDocument &d) {
        return element(d, "a", {element(d, "e", {element(d, "f")}), text(d, "t"), element(d, "g")});
    });
    QTest::newRow("text, then nested elements") << withRoot(documentType, [](QDomDocument &d) {
        return element(d, "a", {element(d, "b", {text(d, "t"), element(d, "c", {element(d, "d")}), element(d, "e")})});
    });
    // The four texts stay separate nodes, so the sequence ]]> arises only where the third meets
    // the fourth; the second is a > directly after a carriage return in another node.
    QTest::newRow("adjacent texts") << withRoot(documentType, [](QDomDocument &d) {
        return element(d, "a", {element(d, "b", {text(d, "x\r"), text(d, ">"), text(d, "]]"), text(d, ">")})});
    });

    // Thirteen texts give 26 rows, since what needs escaping in an attribute value is not the same
    // as in element content: a double quote, for one, would end the attribute.
    for (const auto &entry : trickyTexts()) {
        const QString value = entry.second;
        QTest::addRow("text: %s", entry.first) << withRoot(documentType, [&value](QDomDocument &d) {
            return element(d, "a", {withAttribute(element(d, "b", {text(d, value)}), "type", "QString")});
        });
        QTest::addRow("attribute: %s", entry.first) << withRoot(documentType, [&value](QDomDocument &d) {
            return element(d, "a", {withAttribute(element(d, "b"), "name", value)});
        });
    }

    // Values as the codec writes them, each under its own object.
    const QVariantList values {
        QStringLiteral("first\nsecond <newline> \r\n & ]]>"),
        QStringList {QStringLiteral("a\nb"), QString(), QStringLiteral(" ")},
        QVariantMap {{QStringLiteral("key\t<\r\n\""), 1}, {QString(), QStringLiteral("v")}},
        QVariantList {1, QVariantList {QStringLiteral("x"), 2.5}, QRectF(1, 2, 3, 4)},
        QRegion(QRect(0, 0, 10, 10)) + QRegion(QRect(20, 20, 5, 5)),
        QFont(QStringLiteral("DejaVu Sans"), 12),
        QPen(Qt::red),
        QBrush(Qt::blue),
        QByteArray("\x00\xff<", 3),
    };
    // Rows are named after the type of the value, so a second value of a type already in the list
    // would repeat a name. The byte array is given its length of 3 because its first byte is zero.
    for (const QVariant &value : values) {
        QTest::addRow("codec: %s", value.typeName()) << withRoot(documentType, [&value](QDomDocument &d) {
            return element(d, "Object", {element(d, "properties", {encodeValue(d, QStringLiteral("value"), value)})});
        });
    }
}

void tst_TemplateDocument::writtenAsDom()
{
    QFETCH(QDomDocument, document);

    // One blank per level of depth is what the argument 1 asks for. Both sides are UTF-8 bytes, so
    // a lone surrogate must come out just as toUtf8 converts it.
    QCOMPARE(writeTemplateDocument(document), document.toString(1).toUtf8());
}

// Elements with several attributes: the DOM's text orders them differently
// from run to run; the document's order is fixed.
void tst_TemplateDocument::attributeOrder()
{
    const QDomDocument document = withRoot(documentType, [](QDomDocument &d) {
        QDomElement kind = element(d, "kind", {text(d, "2")});
        // Set in an order that differs from the expected one, type, alternateValue, zeta, which is
        // not alphabetical either, so neither insertion order nor sorting by name would pass.
        kind.setAttribute(QStringLiteral("zeta"), QStringLiteral("z"));
        kind.setAttribute(QStringLiteral("alternateValue"), 8);
        kind.setAttribute(QStringLiteral("type"), QStringLiteral("int"));
        return element(d, "Object", {element(d, "properties", {kind})});
    });
    const QByteArray expected = "<!DOCTYPE VELReport>\n"
                                "<Object>\n"
                                " <properties>\n"
                                "  <kind type=\"int\" alternateValue=\"8\" zeta=\"z\">2</kind>\n"
                                " </properties>\n"
                                "</Object>\n";
    QCOMPARE(writeTemplateDocument(document), expected);

    // The DOM writes the same attributes, in an order of its own.
    QDomDocument dom;
    QVERIFY(dom.setContent(document.toString(1)));
    const QDomElement written = dom.documentElement().firstChildElement().firstChildElement();
    QCOMPARE(written.attributes().length(), 3);
    QCOMPARE(written.attribute(QStringLiteral("type")), QStringLiteral("int"));
    QCOMPARE(written.attribute(QStringLiteral("alternateValue")), QStringLiteral("8"));
    QCOMPARE(written.attribute(QStringLiteral("zeta")), QStringLiteral("z"));
}

// The application object exists before the rows are built, as QFont needs it. The moc output comes
// last because it needs the full class declared above.
QTEST_MAIN(tst_TemplateDocument)

#include "tst_templatedocument.moc"
