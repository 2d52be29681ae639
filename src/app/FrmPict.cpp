#include "app/FrmPict.h"

#include "app/MDIFkang.h"
#include "store/Database.h"

namespace qhyf {

namespace {
constexpr int kPictureField = 3; // 系统资料.03
}

QByteArray FrmPict::storedBytes()
{
    Database db = Database::open();
    Table table = db.openTable(QStringLiteral("系统资料"));
    if (!table.moveFirst())
        return {};
    const QVariant value = table.field(kPictureField);
    return isNull(value) ? QByteArray() : value.toByteArray();
}

QPixmap FrmPict::decode(const QByteArray &bytes)
{
    QPixmap picture;
    if (!bytes.isEmpty())
        picture.loadFromData(bytes);
    return picture;
}

void FrmPict::load(MDIFkang &main) { main.setPicture(decode(storedBytes())); }

} // namespace qhyf
