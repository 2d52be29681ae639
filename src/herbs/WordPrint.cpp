#include "herbs/WordPrint.h"

#include <QAbstractButton>

namespace qhyf {

// Placeholder until record printing lands.
void WordPrint(QString &, QWidget *, const QString &) {}
void PrintWait(QAbstractButton *) {}

} // namespace qhyf
