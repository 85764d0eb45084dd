#ifndef VELSERIALIZERXML_H
#define VELSERIALIZERXML_H

#include "velserializerinterface.h"

#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

namespace VEL_Report {

// The XML template format: document type "VELReport", one element per object
// (tagged by its class) holding "properties", one element per stored Qt
// property in meta-object order, and "children", the elements of its child
// objects in child order. Holds no state; create one per call.
class VELSerializerXML : public VELSerializerInterface
{
public:
    explicit VELSerializerXML(QObject *parent = nullptr);

    // UTF-8 bytes of the document; a null root gives no bytes and *ok false.
    QByteArray serialize(QObject *root, bool *ok) override;
    // Null for bytes that are not a readable template: not well-formed, a
    // document type with declarations of its own, nesting too deep, or a root
    // element that names no object. The root is named after its tag in lower case.
    QObject *deserialize(const QByteArray &bytes) override;
    QString description() const override;
    QObject *mapObject(QObject *object) override;

private:
    static QString tagFor(const QObject *object);
    QDomElement writeObject(const QObject *object, QDomDocument &document) const;
    QDomElement writeProperty(QDomDocument &document, const QObject *object, int index) const;
};

} // namespace VEL_Report

#endif // VELSERIALIZERXML_H
