#include "app/FrmHelp.h"

#include "app/Modukangxt.h"

#include <QPointer>

namespace qhyf {

// Placeholder until the help texts land: re-enables the caller at once.
void FrmHelp::showFor(QWidget *caller, const QString &topicKey)
{
    Modukangxt::RunMode() = topicKey;
    if (caller)
        caller->setEnabled(true);
}

FrmHelp::FrmHelp(QWidget *caller, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmHelp"));
    Q_UNUSED(caller);
}

} // namespace qhyf
