#include "printing/OdtPackage.h"

#include <QList>
#include <QtEndian>
#include <zlib.h>

namespace qhyf {

namespace {

struct Entry {
    QByteArray name;
    QByteArray data;
    quint32 crc = 0;
    quint32 offset = 0;
};

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// The date and time fields of a zip entry (local time, two-second steps).
quint16 dosTime(const QTime &t) { return quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2)); }
quint16 dosDate(const QDate &d) { return quint16(((qMax(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day()); }

const QByteArray kManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">\n"
    " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>\n"
    " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
    "</manifest:manifest>\n";

} // namespace

QByteArray odtPackage(const QByteArray &contentXml, const QDateTime &stamp)
{
    // The media type must come first and unpacked: programs recognise the
    // file by these bytes at a fixed place.
    QList<Entry> entries = {{"mimetype", "application/vnd.oasis.opendocument.text"},
                            {"META-INF/manifest.xml", kManifest},
                            {"content.xml", contentXml}};
    const quint16 time = dosTime(stamp.time());
    const quint16 date = dosDate(stamp.date());

    QByteArray zip;
    for (Entry &e : entries) {
        e.crc = quint32(crc32(0L, reinterpret_cast<const Bytef *>(e.data.constData()), uInt(e.data.size())));
        e.offset = quint32(zip.size());
        put32(zip, 0x04034b50); // local file header
        put16(zip, 20);         // version needed: 2.0
        put16(zip, 0);          // flags
        put16(zip, 0);          // stored
        put16(zip, time);
        put16(zip, date);
        put32(zip, e.crc);
        put32(zip, quint32(e.data.size()));
        put32(zip, quint32(e.data.size()));
        put16(zip, quint16(e.name.size()));
        put16(zip, 0); // no extra field
        zip += e.name;
        zip += e.data;
    }
    const quint32 directory = quint32(zip.size());
    for (const Entry &e : std::as_const(entries)) {
        put32(zip, 0x02014b50); // central directory header
        put16(zip, 20);         // made by: 2.0
        put16(zip, 20);
        put16(zip, 0);
        put16(zip, 0);
        put16(zip, time);
        put16(zip, date);
        put32(zip, e.crc);
        put32(zip, quint32(e.data.size()));
        put32(zip, quint32(e.data.size()));
        put16(zip, quint16(e.name.size()));
        put16(zip, 0); // extra field
        put16(zip, 0); // comment
        put16(zip, 0); // disk
        put16(zip, 0); // internal attributes
        put32(zip, 0); // external attributes
        put32(zip, e.offset);
        zip += e.name;
    }
    const quint32 directorySize = quint32(zip.size()) - directory;
    put32(zip, 0x06054b50); // end of central directory
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, quint16(entries.size()));
    put16(zip, quint16(entries.size()));
    put32(zip, directorySize);
    put32(zip, directory);
    put16(zip, 0); // comment
    return zip;
}

} // namespace qhyf
