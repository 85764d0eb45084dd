// Reads arbitrary bytes as a template. The reader must never crash, hang or
// exhaust memory; whatever tree it makes must write back to a document that
// reads again into a tree that writes the same document.

#include "fuzzsupport.h"

#include "template/velserializerxml.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QByteArray written(QObject *root)
{
    return VEL_Report::VELSerializerXML().serialize(root, nullptr);
}

std::unique_ptr<QObject> read(const QByteArray &bytes)
{
    return std::unique_ptr<QObject>(VEL_Report::VELSerializerXML().deserialize(bytes));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Fonts in property values need a GUI application.
    FuzzSupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const std::unique_ptr<QObject> root = read(bytes);
    if (!root)
        return 0;
    const QByteArray first = written(root.get());
    const std::unique_ptr<QObject> again = read(first);
    if (!again || written(again.get()) != first)
        std::abort();
    return 0;
}
