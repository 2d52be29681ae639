#pragma once

#include <QByteArray>
#include <QPixmap>

namespace qhyf {

class MDIFkang;

// The invisible picture window: reads the stored background picture (field
// 03 of the one row of 系统资料) and puts it on the main window.
class FrmPict {
public:
    // Puts the stored picture on `main` (none when nothing readable is stored).
    // A data file that cannot be read raises DbError.
    static void load(MDIFkang &main);

    // The stored picture's bytes; empty when the table has no row or the field
    // is empty or null.
    static QByteArray storedBytes();
    // The picture decoded from bytes as stored (a null pixmap when unreadable).
    static QPixmap decode(const QByteArray &bytes);
};

} // namespace qhyf
