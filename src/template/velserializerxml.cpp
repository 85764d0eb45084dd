#include "velserializerxml.h"

#include "objectfactory_p.h"
#include "propertycodec.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QVector>
#include <QtCore/QXmlStreamReader>

namespace VEL_Report {

namespace {

const QLatin1String documentTypeName("VELReport");
const QLatin1String propertiesTag("properties");
const QLatin1String childrenTag("children");
const QLatin1String reportTag("Report");

// Bounds on what a template may nest: far beyond any report, and small enough
// that the recursive walks over the document and the object tree stay shallow.
constexpr int maxObjectDepth = 64;
constexpr int maxElementDepth = 256;

// The tag of the first class an object inherits, tested in this order.
struct ClassTag
{
    const QMetaObject *meta;
    const char *tag;
};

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
    {&VELText::staticMetaObject, "Text"},
    {&VELCell::staticMetaObject, "Cell"},
    {&VELColumnHeader::staticMetaObject, "ColHeader"},
    {&VELColumnContent::staticMetaObject, "ColContent"},
    {&VELColumnBottom::staticMetaObject, "ColBottom"},
};

const char *const otherTag = "Object";

// The object each tag stands for, made as the factory of its class makes it.
using Creator = QObject *(*)(VELReportCore *core, QObject *parent);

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

const TagCreator tagCreators[] = {
    {"Image", &create<VELImage>},
    {"Text", &create<VELText>},
    {"Cell", &create<VELCell>},
    {"ColHeader", &create<VELColumnHeader>},
    {"ColContent", &create<VELColumnContent>},
    {"ColBottom", &create<VELColumnBottom>},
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
    if (property.isEnumType() && value.isValid() && value.userType() != QMetaType::Int
        && QMetaType::sizeOf(value.userType()) == int(sizeof(int)))
        return *static_cast<const int *>(value.constData());
    return value;
}

// Checks the document before it is built into a tree: well-formed, no
// declarations of its own in the document type (nothing the writer makes has
// any, and entities are what expansion attacks are built of), and no deeper
// nesting of objects or elements than the bounds.
bool isReadableDocument(const QByteArray &bytes)
{
    enum Kind : char { ObjectElement, ChildrenElement, OtherElement };
    QVector<Kind> open;
    int objectDepth = 0;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (reader.text().contains(QLatin1Char('[')) || !reader.entityDeclarations().isEmpty()
                || !reader.notationDeclarations().isEmpty())
                return false;
            break;
        case QXmlStreamReader::StartElement: {
            Kind kind = OtherElement;
            if (open.isEmpty() || open.last() == ChildrenElement)
                kind = ObjectElement;
            else if (open.last() == ObjectElement && reader.name() == childrenTag)
                kind = ChildrenElement;
            open.append(kind);
            if (open.size() > maxElementDepth || (kind == ObjectElement && ++objectDepth > maxObjectDepth))
                return false;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (open.takeLast() == ObjectElement)
                --objectDepth;
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}

// The first stored property of that name, not hidden by a leading "_", or -1.
int propertyIndexFor(const QObject *object, const QString &name)
{
    if (name.startsWith(QLatin1Char('_')))
        return -1;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (name == QLatin1String(property.name()) && property.isStored(object))
            return i;
    }
    return -1;
}

} // namespace

VELSerializerXML::VELSerializerXML(QObject *parent)
    : VELSerializerInterface(parent)
{
}

QByteArray VELSerializerXML::serialize(QObject *root, bool *ok)
{
    if (ok)
        *ok = root != nullptr;
    if (!root)
        return QByteArray();
    QDomDocument document(documentTypeName);
    document.appendChild(writeObject(root, document));
    return document.toString(1).toUtf8();
}

QObject *VELSerializerXML::deserialize(const QByteArray &bytes)
{
    if (!isReadableDocument(bytes))
        return nullptr;
    QDomDocument document;
    if (!document.setContent(bytes))
        return nullptr;
    const QDomElement rootElement = document.documentElement();
    QObject *root = readRoot(nullptr, rootElement);
    if (root)
        root->setObjectName(rootElement.tagName().toLower());
    return root;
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
    for (int i = meta->propertyCount() - 1; i >= 0 && other < 0; --i) {
        if (i != index && qstrcmp(meta->property(i).name(), property.name()) == 0)
            other = i;
    }
    if (other >= 0 && !property.isDesignable(object))
        return QDomElement();

    QDomElement element = encodeValue(document, QString::fromLatin1(property.name()),
                                      readPropertyValue(object, property));
    if (other >= 0 && meta->property(other).isEnumType()) {
        const QVariant otherValue = readPropertyValue(object, meta->property(other));
        element.setAttribute(QStringLiteral("alternateValue"), otherValue.toInt());
    }
    return element;
}

QObject *VELSerializerXML::readRoot(QObject *parent, const QDomElement &element) const
{
    QObject *object = element.tagName() == reportTag ? new VELReport : createByTag(element, parent);
    if (object) {
        readProperties(object, element);
        readChildren(object, element);
    }
    return object;
}

QObject *VELSerializerXML::readChild(QObject *parent, const QDomElement &element) const
{
    QObject *object = createByTag(element, parent);
    if (!object)
        return nullptr;
    readProperties(object, element);
    readChildren(object, element);
    object->setParent(parent);
    return object;
}

void VELSerializerXML::readProperties(QObject *object, const QDomElement &element) const
{
    const QDomElement properties = element.firstChildElement(propertiesTag);
    // Comments, processing instructions and stray text between the property
    // elements are passed over.
    for (QDomElement property = properties.firstChildElement(); !property.isNull();
         property = property.nextSiblingElement()) {
        const int index = propertyIndexFor(object, property.tagName());
        if (index >= 0)
            object->metaObject()->property(index).write(object, decodeValue(property));
    }
}

void VELSerializerXML::readChildren(QObject *object, const QDomElement &element) const
{
    const QDomElement children = element.firstChildElement(childrenTag);
    for (QDomElement child = children.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        readChild(object, child);
}

QObject *VELSerializerXML::createByTag(const QDomElement &element, QObject *parent) const
{
    const QString tag = element.tagName();
    for (const TagCreator &entry : tagCreators) {
        if (tag == QLatin1String(entry.tag))
            return entry.create(reportCore(), parent);
    }
    return nullptr;
}

} // namespace VEL_Report
