/*
 * Turns a tree of report objects into a template document and back. Writing goes depth first: an
 * object becomes an element named by its class, with a "properties" element and, if it has
 * children, a "children" element that repeats the same shape. Reading goes from tag to creator and
 * fills in an object's properties before its children. Values pass through the property codec, and
 * the text through the template document functions, whose depth bounds also limit the recursion
 * when reading. Two tables tie classes to tags, and both must spell a tag alike.
 */
#include "velserializerxml.h"

#include "objectfactory_p.h"
#include "velpageinterface.h"
#include "propertycodec.h"
#include "templatedocument.h"

#include <QtCore/QHash>
#include <QtCore/QMetaProperty>
#include <QtCore/QVector>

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

// The stored properties of that name in meta-object order; none for a name
// that begins with "_".
QVector<int> propertiesNamed(const QObject *object, const QString &name)
{
    QVector<int> indexes;
    if (name.startsWith(QLatin1Char('_')))
        return indexes;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // The count includes inherited properties, base classes first, so a re-declared name
        // yields the base's index before the derived one.
        if (name == QLatin1String(property.name()) && property.isStored(object))
            indexes.append(i);
    }
    return indexes;
}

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
    QDomDocument document;
    if (!parseTemplateDocument(bytes, &document))
        return nullptr;
    const QDomElement rootElement = document.documentElement();
    QObject *root = readRoot(nullptr, rootElement);
    // Set after the properties are read, so it replaces any "objectName" the template stored for
    // the root: a "Report" element gives the name "report".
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

// Any tag with a creator can be the root, not only "Report". An unknown tag gives null, which
// deserialize returns to its caller.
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
    // Makes the enclosing object the owner at the end, whatever parent the object had after its
    // construction and reading.
    object->setParent(parent);
    return object;
}

void VELSerializerXML::readProperties(QObject *object, const QDomElement &element) const
{
    // The writer gives each of two properties of one name (a base class's and
    // a re-declaration) an element of its own, in meta-object order: the n-th
    // element of a name goes to the n-th property of that name, and further
    // elements to the last one. Comments, processing instructions and stray
    // text between the elements are passed over.
    QHash<QString, int> seen;
    // A missing "properties" element gives a null element, which has no children, so the loop does
    // not run and the object keeps its initial values.
    const QDomElement properties = element.firstChildElement(propertiesTag);
    for (QDomElement property = properties.firstChildElement(); !property.isNull();
         property = property.nextSiblingElement()) {
        const QString name = property.tagName();
        const QVector<int> indexes = propertiesNamed(object, name);
        // Names the object does not have, or does not store, are passed over, so the rest of the
        // element is still read.
        if (indexes.isEmpty())
            continue;
        // A new name starts at 0 in the hash. With properties at indexes 3 and 7, three elements
        // of that name go to 3, 7 and 7.
        const int occurrence = seen[name]++;
        const int index = indexes.at(qMin(occurrence, indexes.size() - 1));
        object->metaObject()->property(index).write(object, decodeValue(property));
    }
}

void VELSerializerXML::readChildren(QObject *object, const QDomElement &element) const
{
    const QDomElement children = element.firstChildElement(childrenTag);
    // The result needs no handling, because readChild has already given the object its parent. A
    // null result drops only that element's subtree, and its siblings are still read.
    for (QDomElement child = children.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        readChild(object, child);
}

// Tags match exactly, including case. The new object gets this serializer's own report core.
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
