#include "odt_fixture.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <zip.h>

namespace qhyf::test {

namespace {
// The archive opened for reading with its directory checked against the
// entries' own headers; closed when it goes.
struct Archive {
    zip_t *zip = nullptr;
    explicit Archive(const QString &path)
    {
        int code = 0;
        zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    }
    ~Archive()
    {
        if (zip)
            zip_discard(zip);
    }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;
};
} // namespace

QByteArray zipEntry(const QString &archive, const QString &entry)
{
    Archive a(archive);
    zip_stat_t st;
    zip_stat_init(&st);
    if (!a.zip || zip_stat(a.zip, entry.toUtf8().constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return {};
    zip_file_t *file = zip_fopen_index(a.zip, st.index, 0);
    if (!file)
        return {};
    // One byte more than the entry holds: libzip checks the CRC-32 when it
    // reaches the end, and an entry longer than its directory says fails.
    QByteArray out(qsizetype(st.size) + 1, Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, out.data(), zip_uint64_t(out.size()));
    zip_fclose(file);
    if (read != zip_int64_t(st.size))
        return {};
    out.chop(1);
    return out;
}

QList<ZipEntryInfo> zipDirectory(const QString &archive)
{
    Archive a(archive);
    QList<ZipEntryInfo> entries;
    if (!a.zip)
        return entries;
    const zip_int64_t count = zip_get_num_entries(a.zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(a.zip, zip_uint64_t(i), 0, &st) != 0)
            return {};
        entries.append({QString::fromUtf8(st.name), int(st.comp_method),
                        QDateTime::fromSecsSinceEpoch(qint64(st.mtime))});
    }
    return entries;
}

namespace {
struct CharProps {
    QString family;
    double size = 0;
    int bold = -1; // -1: not given
    int italic = -1;
    QString asianFamily;
    double asianSize = 0;
    QString complexFamily;
    double complexSize = 0;
    QStringList faceNames; // style:font-name values in force
    void over(const CharProps &o)
    {
        if (!o.family.isEmpty())
            family = o.family;
        if (o.size > 0)
            size = o.size;
        if (!o.asianFamily.isEmpty())
            asianFamily = o.asianFamily;
        if (o.asianSize > 0)
            asianSize = o.asianSize;
        if (!o.complexFamily.isEmpty())
            complexFamily = o.complexFamily;
        if (o.complexSize > 0)
            complexSize = o.complexSize;
        faceNames += o.faceNames;
        if (o.bold >= 0)
            bold = o.bold;
        if (o.italic >= 0)
            italic = o.italic;
    }
};

double points(QStringView s)
{
    if (s.endsWith(u"pt"))
        return s.chopped(2).toDouble();
    return s.toDouble();
}
} // namespace

QList<OdtParagraph> odtParagraphs(const QString &path)
{
    const QByteArray xml = zipEntry(path, QStringLiteral("content.xml"));
    QHash<QString, CharProps> styles;
    QHash<QString, QString> fontFaces; // style:font-name -> family
    QList<OdtParagraph> paragraphs;

    QXmlStreamReader r(xml);
    QString currentStyle;
    CharProps paragraphProps;
    OdtParagraph *para = nullptr;
    QList<CharProps> spanStack;
    CharProps runProps;
    bool firstRun = true;

    // The family of one script: its own attribute, else the declared face
    // its font name refers to.
    auto familyOf = [&](const QXmlStreamAttributes &a, const QString &script = QString()) {
        QString family = a.value(script.isEmpty() ? u"fo:font-family"_qs : u"style:font-family"_qs + script).toString();
        if (family.isEmpty())
            family = fontFaces.value(a.value(u"style:font-name"_qs + script).toString());
        if (family.startsWith(QLatin1Char('\'')) && family.endsWith(QLatin1Char('\'')))
            family = family.mid(1, family.size() - 2);
        return family;
    };

    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            const QStringView name = r.qualifiedName();
            if (name == u"style:font-face") {
                fontFaces.insert(a.value(u"style:name"_qs).toString(), a.value(u"svg:font-family"_qs).toString().remove(QLatin1Char('\'')));
            } else if (name == u"style:style") {
                currentStyle = a.value(u"style:name"_qs).toString();
                styles.insert(currentStyle, CharProps{});
            } else if (name == u"style:text-properties" && !currentStyle.isEmpty()) {
                CharProps p;
                p.family = familyOf(a);
                if (a.hasAttribute(u"fo:font-size"_qs))
                    p.size = points(a.value(u"fo:font-size"_qs));
                if (a.hasAttribute(u"fo:font-weight"_qs))
                    p.bold = a.value(u"fo:font-weight"_qs) == u"bold" || a.value(u"fo:font-weight"_qs).toInt() >= 600;
                if (a.hasAttribute(u"fo:font-style"_qs))
                    p.italic = a.value(u"fo:font-style"_qs) == u"italic";
                p.asianFamily = familyOf(a, u"-asian"_qs);
                p.complexFamily = familyOf(a, u"-complex"_qs);
                if (a.hasAttribute(u"style:font-size-asian"_qs))
                    p.asianSize = points(a.value(u"style:font-size-asian"_qs));
                if (a.hasAttribute(u"style:font-size-complex"_qs))
                    p.complexSize = points(a.value(u"style:font-size-complex"_qs));
                for (const QString &script : {QString(), u"-asian"_qs, u"-complex"_qs})
                    if (a.hasAttribute(u"style:font-name"_qs + script))
                        p.faceNames << a.value(u"style:font-name"_qs + script).toString();
                styles[currentStyle].over(p);
            } else if (name == u"text:p" || name == u"text:h") {
                paragraphs.append(OdtParagraph{});
                para = &paragraphs.last();
                paragraphProps = styles.value(a.value(u"text:style-name"_qs).toString());
                spanStack = {paragraphProps};
                firstRun = true;
                para->fontFamily = paragraphProps.family;
                para->pointSize = paragraphProps.size;
                para->bold = paragraphProps.bold == 1;
                para->italic = paragraphProps.italic == 1;
                para->asianFamily = paragraphProps.asianFamily;
                para->asianPointSize = paragraphProps.asianSize;
                para->complexFamily = paragraphProps.complexFamily;
                para->complexPointSize = paragraphProps.complexSize;
                for (const QString &face : std::as_const(paragraphProps.faceNames))
                    para->facesDeclared = para->facesDeclared && fontFaces.contains(face);
            } else if (name == u"text:span" && para) {
                CharProps p = spanStack.last();
                p.over(styles.value(a.value(u"text:style-name"_qs).toString()));
                spanStack.append(p);
            } else if (name == u"text:s" && para) {
                para->text += QString(qMax(1, a.value(u"text:c"_qs).toInt()), QLatin1Char(' '));
            } else if (name == u"text:tab" && para) {
                para->text += QLatin1Char('\t');
            }
        } else if (r.isEndElement()) {
            const QStringView name = r.qualifiedName();
            if (name == u"style:style")
                currentStyle.clear();
            else if (name == u"text:span" && spanStack.size() > 1)
                spanStack.removeLast();
            else if (name == u"text:p" || name == u"text:h")
                para = nullptr;
        } else if (r.isCharacters() && para) {
            para->text += r.text();
            // The properties of the text itself, when it differs from the
            // paragraph's: the first run decides, a later differing run marks
            // the paragraph as mixed.
            const CharProps &p = spanStack.last();
            if (firstRun) {
                para->fontFamily = p.family;
                para->pointSize = p.size;
                para->bold = p.bold == 1;
                para->italic = p.italic == 1;
                para->asianFamily = p.asianFamily;
                para->asianPointSize = p.asianSize;
                para->complexFamily = p.complexFamily;
                para->complexPointSize = p.complexSize;
                for (const QString &face : p.faceNames)
                    para->facesDeclared = para->facesDeclared && fontFaces.contains(face);
                firstRun = false;
            } else if (p.family != para->fontFamily || p.size != para->pointSize) {
                para->fontFamily = QStringLiteral("(mixed)");
            }
        }
    }
    return paragraphs;
}

} // namespace qhyf::test
