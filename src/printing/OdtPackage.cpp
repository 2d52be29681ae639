#include "printing/OdtPackage.h"

#include <zip.h>

namespace qhyf {

namespace {

const QByteArray kMediaType = "application/vnd.oasis.opendocument.text";

const QByteArray kManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">\n"
    " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>\n"
    " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
    "</manifest:manifest>\n";

QString zipErrorText(zip_error_t *e) { return QString::fromLocal8Bit(zip_error_strerror(e)); }

// Adds one entry; libzip copies nothing until the archive is closed, so
// `data` must outlive the archive.
bool addEntry(zip_t *zip, const char *name, const QByteArray &data, zip_int32_t method, time_t mtime)
{
    zip_source_t *source = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
    if (!source)
        return false;
    const zip_int64_t index = zip_file_add(zip, name, source, 0);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(zip, zip_uint64_t(index), method, 0) == 0
        && zip_file_set_mtime(zip, zip_uint64_t(index), mtime, 0) == 0;
}

// The archive as libzip wrote it into `buffer`.
QByteArray bufferBytes(zip_source_t *buffer, QString *error)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) < 0 || zip_source_open(buffer) < 0) {
        if (error)
            *error = zipErrorText(zip_source_error(buffer));
        return {};
    }
    QByteArray out(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer, out.data(), stat.size);
    zip_source_close(buffer);
    if (read != zip_int64_t(stat.size)) {
        if (error)
            *error = zipErrorText(zip_source_error(buffer));
        return {};
    }
    return out;
}

} // namespace

QByteArray odtPackage(const QByteArray &contentXml, const QDateTime &stamp, QString *error)
{
    // Made in memory: the caller replaces the file in one step.
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &zerror);
    if (!buffer) {
        if (error)
            *error = zipErrorText(&zerror);
        zip_error_fini(&zerror);
        return {};
    }
    // Kept past zip_close, which hands the finished archive to it.
    zip_source_keep(buffer);
    zip_t *zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &zerror);
    if (!zip) {
        if (error)
            *error = zipErrorText(&zerror);
        zip_error_fini(&zerror);
        zip_source_free(buffer);
        return {};
    }
    zip_error_fini(&zerror);

    // The media type comes first and unpacked: programs recognise the file
    // by these bytes at a fixed place.
    const time_t mtime = time_t(stamp.toSecsSinceEpoch());
    const bool added = addEntry(zip, "mimetype", kMediaType, ZIP_CM_STORE, mtime)
        && addEntry(zip, "META-INF/manifest.xml", kManifest, ZIP_CM_DEFLATE, mtime)
        && addEntry(zip, "content.xml", contentXml, ZIP_CM_DEFLATE, mtime);
    if (!added || zip_close(zip) < 0) {
        if (error)
            *error = zipErrorText(zip_get_error(zip));
        zip_discard(zip);
        zip_source_free(buffer);
        return {};
    }
    const QByteArray out = bufferBytes(buffer, error);
    zip_source_free(buffer);
    return out;
}

} // namespace qhyf
