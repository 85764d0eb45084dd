#include "zippackage.h"

#include <zip.h>

namespace VEL_Report {

void ZipPackage::add(const QString &name, const QByteArray &data)
{
    parts.append(qMakePair(name, data));
}

static QString zipError(zip_error_t *error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

bool ZipPackage::write(QByteArray *archive, QString *error) const
{
    zip_error_t zipErrorState;
    zip_error_init(&zipErrorState);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &zipErrorState);
    if (!buffer) {
        *error = zipError(&zipErrorState);
        zip_error_fini(&zipErrorState);
        return false;
    }
    zip_source_keep(buffer);
    zip_t *zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &zipErrorState);
    if (!zip) {
        *error = zipError(&zipErrorState);
        zip_error_fini(&zipErrorState);
        zip_source_free(buffer);
        return false;
    }
    bool ok = true;
    for (const auto &part : parts) {
        zip_source_t *source = zip_source_buffer(zip, part.second.constData(), zip_uint64_t(part.second.size()), 0);
        const QByteArray name = part.first.toUtf8();
        const zip_int64_t index = source ? zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            *error = QString::fromLocal8Bit(zip_strerror(zip));
            ok = false;
            break;
        }
        // The fastest level: the parts are text that packs well at any level.
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    if (!ok) {
        zip_discard(zip);
        zip_source_free(buffer);
        zip_error_fini(&zipErrorState);
        return false;
    }
    if (zip_close(zip) < 0) {
        *error = QString::fromLocal8Bit(zip_strerror(zip));
        zip_discard(zip);
        zip_source_free(buffer);
        zip_error_fini(&zipErrorState);
        return false;
    }
    archive->clear();
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        if (size > 0) {
            archive->resize(int(size));
            if (zip_source_read(buffer, archive->data(), zip_uint64_t(size)) != size) {
                *error = QStringLiteral("cannot read the zipped package back");
                ok = false;
            }
        }
        zip_source_close(buffer);
    } else {
        *error = QStringLiteral("cannot read the zipped package back");
        ok = false;
    }
    zip_source_free(buffer);
    zip_error_fini(&zipErrorState);
    return ok;
}

} // namespace VEL_Report
