#include "pinyin/SpelledName.h"

#include "pinyin/PinyinMatch.h"
#include "store/Database.h"
#include "store/SqlText.h"

namespace qhyf::pinyin {

QString storedNameSpelled(Database &db, const QString &table, const QString &text)
{
    if (typedKey(text).isEmpty())
        return text;
    Recordset rs = db.select(QStringLiteral("SELECT 名称 FROM ") + sql::identifier(table));
    QStringList names;
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs.text(0);
        if (name == text)
            return text;
        names << name;
    }
    const QString spelled = nameSpelled(text, names);
    return spelled.isEmpty() ? text : spelled;
}

} // namespace qhyf::pinyin
