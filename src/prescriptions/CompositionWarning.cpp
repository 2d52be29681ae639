#include "prescriptions/CompositionWarning.h"

#include "prescriptions/CompositionCheck.h"
#include "ui/Modukangxt.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace qhyf {

namespace {
const QString kAccessiblePrefix = QStringLiteral("配伍提示：");
} // namespace

CompositionWarning::CompositionWarning(QPlainTextEdit *box, QLabel *label, QWidget *window)
    : QObject(label), m_box(box), m_label(label), m_window(window)
{
    m_label->setTextFormat(Qt::RichText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QPalette warning = m_label->palette();
    warning.setColor(QPalette::WindowText, QColor(0xb0, 0x10, 0x10));
    m_label->setPalette(warning);
    connect(m_label, &QLabel::linkActivated, this, [this] {
        if (m_window)
            Modukangxt::showHelp(m_window, QStringLiteral("PW"));
    });
    // The document reports typed and loaded text alike (loading blocks the
    // box's own signals).
    connect(m_box->document(), &QTextDocument::contentsChanged, this, &CompositionWarning::refresh);
    refresh();
}

void CompositionWarning::refresh()
{
    QStringList findings = prescriptions::checkComposition(m_box->toPlainText());
    if (m_shown && findings == m_findings)
        return;
    m_shown = true;
    m_findings = std::move(findings);
    if (m_findings.isEmpty()) {
        m_label->clear();
        m_label->setToolTip(QString());
        m_label->setAccessibleName(kAccessiblePrefix + QStringLiteral("无"));
        m_label->hide();
        return;
    }
    QStringList shown = m_findings;
    if (shown.size() > kShownLines) {
        const qsizetype more = shown.size() - (kShownLines - 1);
        shown.resize(kShownLines - 1);
        shown << QStringLiteral("……另有%1条（指向此处可看全部）").arg(more);
    }
    for (QString &line : shown)
        line = line.toHtmlEscaped();
    shown.last() += QStringLiteral("　<a href=\"help\">配伍规则</a>");
    m_label->setText(shown.join(QStringLiteral("<br>")));
    m_label->setToolTip(m_findings.join(QLatin1Char('\n')));
    m_label->setAccessibleName(kAccessiblePrefix + m_findings.join(QStringLiteral("；")));
    m_label->show();
}

} // namespace qhyf
