#ifndef VELSERIALIZERINTERFACE_H
#define VELSERIALIZERINTERFACE_H

#include "model/velbaseinterface.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace VEL_Report {

// Writes a tree of report objects to a template document and reads one back.
class VELSerializerInterface : public VELBaseInterface
{
    Q_OBJECT

public:
    explicit VELSerializerInterface(QObject *parent = nullptr);

    // The document for the tree below root; *ok (when given) tells whether one was written.
    virtual QByteArray serialize(QObject *root, bool *ok) = 0;
    // A new parentless object tree read from the bytes, owned by the caller, or null.
    virtual QObject *deserialize(const QByteArray &bytes) = 0;
    // Reserved for serializers that describe themselves; nothing calls it.
    virtual QString description() const = 0;
    // Reserved for serializers that map objects; nothing calls it.
    virtual QObject *mapObject(QObject *object) = 0;
};

} // namespace VEL_Report

#endif // VELSERIALIZERINTERFACE_H
