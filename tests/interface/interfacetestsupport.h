#ifndef INTERFACETESTSUPPORT_H
#define INTERFACETESTSUPPORT_H

#include "interface/velmodeldataset.h"
#include "model/velbandcontent.h"
#include "model/velcell.h"
#include "model/velcolumnheader.h"
#include "model/velglobals.h"
#include "model/velparagraph.h"
#include "model/veltablefix.h"
#include "model/veltext.h"
#include "template/velserializerxml.h"

#include "logcapture.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Helpers of the library-interface tests: template files, FIFOs and the record registry.
namespace InterfaceTest {

// While it lives, a reader that opens the FIFO and waits for a writer is let
// go after ten seconds (the FIFO is opened for writing and closed again, so
// the reader sees its end): a call that wrongly reads a FIFO then fails on
// what it read instead of hanging the test.
class FifoUnblocker
{
public:
    explicit FifoUnblocker(const QString &fifo)
        : m_fifo(QFile::encodeName(fifo))
        , m_thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_done.wait_for(lock, std::chrono::seconds(10), [this] { return m_released; }))
                return;
            const int fd = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        })
    {
    }
    ~FifoUnblocker()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_done.notify_all();
        m_thread.join();
    }
    FifoUnblocker(const FifoUnblocker &) = delete;
    FifoUnblocker &operator=(const FifoUnblocker &) = delete;

private:
    const QByteArray m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_released = false;
    std::thread m_thread;
};

// Writes the object tree as a template file.
inline bool writeTemplate(QObject *root, const QString &path)
{
    bool ok = false;
    const QByteArray bytes = VEL_Report::VELSerializerXML().serialize(root, &ok);
    QFile file(path);
    return ok && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes a content band holding one fixed table with one cell per text.
inline bool writeContentTemplate(const QString &path, const QStringList &texts)
{
    VEL_Report::VELBandContent content;
    content.setMargins(QMargins(10, 10, 10, 10));
    auto *table = new VEL_Report::VELTableFix(&content);
    table->setGridSize(1, texts.size());
    for (int column = 0; column < texts.size(); ++column) {
        auto *header = new VEL_Report::VELColumnHeader(table);
        header->setWidth(100 / int(texts.size()));
        auto *paragraph = new VEL_Report::VELParagraph(new VEL_Report::VELCell(0, column, header));
        (new VEL_Report::VELText(paragraph))->setText(texts.at(column));
    }
    return writeTemplate(&content, path);
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The registry as text: "table: record | record", a record as its fields
// up to the last non-empty one joined by ",".
inline QString fieldsText(const QObject *record)
{
    QStringList fields;
    for (int f = 0; f < 26; ++f)
        fields.append(record->property(QByteArray(1, char('a' + f)).constData()).toString());
    while (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields.join(QLatin1Char(','));
}

inline QStringList registryText()
{
    QStringList tables;
    for (auto it = VEL_Report::dataRegistry.cbegin(); it != VEL_Report::dataRegistry.cend(); ++it) {
        QStringList records;
        for (const QObject *record : it.value())
            records.append(fieldsText(record));
        tables.append(it.key() + QLatin1String(": ") + records.join(QLatin1String(" | ")));
    }
    tables.sort();
    return tables;
}

} // namespace InterfaceTest

#endif // INTERFACETESTSUPPORT_H
