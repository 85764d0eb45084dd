#include "velserializerxml.h"

#include "model/velpageinterface.h"
#include "objectfactory_p.h"
#include "propertycodec.h"
#include "templatedocument.h"
#include "templatetokens.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QVarLengthArray>
#include <QtCore/QVector>

#include <algorithm>
#include <unordered_map>

namespace VEL_Report {

namespace {

const QLatin1String documentTypeName("VELReport");
const QLatin1String propertiesTag("properties");
const QLatin1String childrenTag("children");
const QLatin1String reportTag("Report");

// The tag of the first class an object inherits, tested in this order.
struct ClassTag
{
    // Compared with inherits(), so an entry also covers classes derived from its own.
    const QMetaObject *meta;
    const char *tag;
};

// The first match wins, so a derived class has to stand before its base, or its objects would be
// written with the base's tag. The tags are part of the stored format: changing a spelling makes
// existing templates unreadable for that class.
const ClassTag classTags[] = {
    {&VELImage::staticMetaObject, "Image"},
    {&VELReport::staticMetaObject, "Report"},
    {&VELBandFooter::staticMetaObject, "Footer"},
    {&VELTemplate::staticMetaObject, "TemplateX"},
    {&VELBandHeader::staticMetaObject, "Header"},
    {&VELBandContent::staticMetaObject, "Content"},
    {&VELBandCover::staticMetaObject, "Cover"},
    {&VELBandWater::staticMetaObject, "Water"},
    {&VELBandDirectory::staticMetaObject, "Directroy"},
    {&VELBandAppendix::staticMetaObject, "Appendix"},
    {&VELParagraph::staticMetaObject, "Paragraph"},
    {&VELText::staticMetaObject, "Text"},
    {&VELCell::staticMetaObject, "Cell"},
    {&VELTableFix::staticMetaObject, "FTable"},
    {&VELSubTable::staticMetaObject, "SubTable"},
    {&VELTableDynamic::staticMetaObject, "DTable"},
    {&VELColumnHeader::staticMetaObject, "ColHeader"},
    {&VELColumnContent::staticMetaObject, "ColContent"},
    {&VELColumnBottom::staticMetaObject, "ColBottom"},
    {&VELTableGroup::staticMetaObject, "TableGroup"},
    {&VELPageInterface::staticMetaObject, "Page"},
};

// Written for an object that matches no entry above. No creator has this tag, so the reader skips
// such an element together with everything inside it.
const char *const otherTag = "Object";

// The object each tag stands for, made as the factory of its class makes it.
using Creator = QObject *(*)(VELReportCore *core, QObject *parent);

// Gives each class a plain function of the Creator type, which converts the result to QObject * so
// that one table can hold them all.
template <typename T>
QObject *create(VELReportCore *core, QObject *parent)
{
    return createReportObject<T>(core, parent);
}

struct TagCreator
{
    const char *tag;
    Creator create;
};

// Order does not matter here, since whole tags are compared and each occurs once. "Report" is
// absent because readRoot makes that object itself, so a "Report" element inside "children"
// creates nothing.
const TagCreator tagCreators[] = {
    {"Paragraph", &create<VELParagraph>},
    {"Image", &create<VELImage>},
    {"Text", &create<VELText>},
    {"Cell", &create<VELCell>},
    {"ColHeader", &create<VELColumnHeader>},
    {"ColContent", &create<VELColumnContent>},
    {"ColBottom", &create<VELColumnBottom>},
    {"FTable", &create<VELTableFix>},
    {"SubTable", &create<VELSubTable>},
    {"DTable", &create<VELTableDynamic>},
    {"TableGroup", &create<VELTableGroup>},
    {"Header", &create<VELBandHeader>},
    {"Footer", &create<VELBandFooter>},
    {"Content", &create<VELBandContent>},
    {"Cover", &create<VELBandCover>},
    {"Directroy", &create<VELBandDirectory>},
    {"Appendix", &create<VELBandAppendix>},
    {"TemplateX", &create<VELTemplate>},
    {"Water", &create<VELBandWater>},
};

// An enumeration or flag read as its own registered type still goes into
// the template as its number.
QVariant readPropertyValue(const QObject *object, const QMetaProperty &property)
{
    const QVariant value = property.read(object);
    // The size test guards the cast below, which reads exactly one int from the variant's storage;
    // a type of another size is returned as it was read. An enumeration value 2 held as its own
    // type comes back as the int 2.
    if (property.isEnumType() && value.isValid() && value.userType() != QMetaType::Int
        && QMetaType::sizeOf(value.userType()) == int(sizeof(int)))
        return *static_cast<const int *>(value.constData());
    return value;
}

// The stored properties of a class by name, in meta-object order, without
// those whose names begin with "_": what a property element may be read into.
class PropertyTable
{
public:
    explicit PropertyTable(const QObject *object)
    {
        const QMetaObject *meta = object->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QLatin1String name(property.name());
            if (name.startsWith(QLatin1Char('_')) || !property.isStored(object))
                continue;
            const auto same = std::find_if(m_names.begin(), m_names.end(),
                                           [name](const Name &entry) { return entry.name == name; });
            if (same != m_names.end())
                same->properties.append(property);
            else
                m_names.append({name, {property}});
        }
    }

    int size() const { return m_names.size(); }

    // The entry of the name, looked for from hint on: elements come in the
    // order of the properties. -1 for a name the class does not store.
    int find(const QStringRef &name, int hint) const
    {
        const int count = m_names.size();
        for (int k = 0; k < count; ++k) {
            const int entry = (hint + k) % count;
            if (name == m_names.at(entry).name)
                return entry;
        }
        return -1;
    }

    // The property the n-th element of an entry's name goes into: the n-th
    // property of that name, and the last one for any further element.
    const QMetaProperty &property(int entry, int n) const
    {
        const QVector<QMetaProperty> &properties = m_names.at(entry).properties;
        return properties.at(qMin(n, properties.size() - 1));
    }

private:
    struct Name
    {
        QLatin1String name;
        QVector<QMetaProperty> properties;
    };
    QVector<Name> m_names;
};

// Makes the objects of one document: each element's object from its tag,
// its properties from the elements of its first "properties" element, its
// children from those of its first "children" element, in document order.
class ObjectReader
{
public:
    explicit ObjectReader(VELReportCore *core) : m_core(core) {}

    // The root element "Report" is the report itself; any other tag is made by its factory.
    QObject *readRoot(TemplateTokens &tokens)
    {
        if (tokens.next() != TemplateTokens::StartElement)
            return nullptr;
        const QString tag = tokens.name().toString();
        QObject *object = tag == reportTag ? new VELReport : create(QStringRef(&tag), nullptr);
        if (!object) {
            tokens.skipElement();
            return nullptr;
        }
        readObject(object, tokens);
        // The root is named after its tag, whatever its properties said.
        object->setObjectName(tag.toLower());
        return object;
    }

private:
    QObject *create(const QStringRef &tag, QObject *parent) const
    {
        for (const TagCreator &entry : tagCreators) {
            if (tag == QLatin1String(entry.tag))
                return entry.create(m_core, parent);
        }
        return nullptr;
    }

    void readObject(QObject *object, TemplateTokens &tokens)
    {
        bool propertiesRead = false;
        bool childrenRead = false;
        tokens.forEachChild([&] {
            if (!propertiesRead && tokens.name() == propertiesTag) {
                propertiesRead = true;
                readProperties(object, tokens);
            } else if (!childrenRead && tokens.name() == childrenTag) {
                childrenRead = true;
                readChildren(object, tokens);
            } else {
                tokens.skipElement();
            }
        });
    }

    // Elements of other tags are skipped with everything inside them.
    void readChildren(QObject *parent, TemplateTokens &tokens)
    {
        tokens.forEachChild([&] {
            QObject *child = create(tokens.name(), parent);
            if (!child) {
                tokens.skipElement();
                return;
            }
            readObject(child, tokens);
            child->setParent(parent);
        });
    }

    // The writer gives each of two properties of one name (a base class's and
    // a re-declaration) an element of its own, in meta-object order: the n-th
    // element of a name goes to the n-th property of that name, and further
    // elements to the last one. Comments, processing instructions and stray
    // text between the elements are passed over.
    void readProperties(QObject *object, TemplateTokens &tokens)
    {
        const PropertyTable &table = propertyTable(object);
        QVarLengthArray<int, 64> seen(table.size());
        std::fill(seen.begin(), seen.end(), 0);
        int hint = 0;
        tokens.forEachChild([&] {
            const int entry = table.find(tokens.name(), hint);
            if (entry < 0) {
                tokens.skipElement();
                return;
            }
            hint = entry;
            table.property(entry, seen[entry]++).write(object, decodeValue(tokens));
        });
    }

    const PropertyTable &propertyTable(const QObject *object)
    {
        auto found = m_tables.find(object->metaObject());
        if (found == m_tables.end())
            found = m_tables.emplace(object->metaObject(), PropertyTable(object)).first;
        return found->second;
    }

    VELReportCore *const m_core;
    std::unordered_map<const QMetaObject *, PropertyTable> m_tables;
};

} // namespace

VELSerializerXML::VELSerializerXML(QObject *parent)
    : VELSerializerInterface(parent)
{
}

QByteArray VELSerializerXML::serialize(QObject *root, bool *ok)
{
    // Success depends only on having a root, so the flag is settled before anything is written.
    if (ok)
        *ok = root != nullptr;
    if (!root)
        return QByteArray();
    QDomDocument document(documentTypeName);
    document.appendChild(writeObject(root, document));
    return writeTemplateDocument(document);
}

QObject *VELSerializerXML::deserialize(const QByteArray &bytes)
{
    return readTemplateDocument(bytes, [this](TemplateTokens &tokens) {
        return ObjectReader(reportCore()).readRoot(tokens);
    });
}

QString VELSerializerXML::description() const
{
    return QString();
}

QObject *VELSerializerXML::mapObject(QObject *)
{
    return nullptr;
}

QString VELSerializerXML::tagFor(const QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    for (const ClassTag &entry : classTags) {
        if (meta->inherits(entry.meta))
            return QLatin1String(entry.tag);
    }
    return QLatin1String(otherTag);
}

// The "properties" element is appended even when empty, while "children" appears only when there
// are any. Children keep the order of QObject::children(), which is also the order in which the
// reader makes them again.
QDomElement VELSerializerXML::writeObject(const QObject *object, QDomDocument &document) const
{
    QDomElement element = document.createElement(tagFor(object));
    QDomElement properties = document.createElement(propertiesTag);
    const int count = object->metaObject()->propertyCount();
    for (int i = 0; i < count; ++i) {
        const QDomElement property = writeProperty(document, object, i);
        if (!property.isNull())
            properties.appendChild(property);
    }
    element.appendChild(properties);

    const QObjectList &children = object->children();
    if (!children.isEmpty()) {
        QDomElement childElements = document.createElement(childrenTag);
        for (const QObject *child : children)
            childElements.appendChild(writeObject(child, document));
        element.appendChild(childElements);
    }
    return element;
}

QDomElement VELSerializerXML::writeProperty(QDomDocument &document, const QObject *object, int index) const
{
    const QMetaObject *meta = object->metaObject();
    const QMetaProperty property = meta->property(index);
    const QString name = QString::fromLatin1(property.name()).trimmed();
    if (name.startsWith(QLatin1Char('_')) || !property.isStored(object))
        return QDomElement();
    // The root's name is not part of a template: the reader names it after its tag.
    if (name == QLatin1String("objectName") && qobject_cast<const VELReport *>(object))
        return QDomElement();
    if (name == QLatin1String("itemIndexMethod"))
        return QDomElement();

    // Another property of the same name, the last one declared.
    int other = -1;
    // Searches from the end and skips the property itself. With one name at indexes 3 and 7,
    // writing 3 finds 7 and writing 7 finds 3.
    for (int i = meta->propertyCount() - 1; i >= 0 && other < 0; --i) {
        if (i != index && qstrcmp(meta->property(i).name(), property.name()) == 0)
            other = i;
    }
    // The designable flag counts only between namesakes; a property whose name is unique is
    // written whatever the flag says.
    if (other >= 0 && !property.isDesignable(object))
        return QDomElement();

    QDomElement element = encodeValue(document, QString::fromLatin1(property.name()),
                                      readPropertyValue(object, property));
    // The element's own value stays that of this property; the namesake's enumeration number goes
    // beside it as an attribute, for example alternateValue="3".
    if (other >= 0 && meta->property(other).isEnumType()) {
        const QVariant otherValue = readPropertyValue(object, meta->property(other));
        element.setAttribute(QStringLiteral("alternateValue"), otherValue.toInt());
    }
    return element;
}

} // namespace VEL_Report
