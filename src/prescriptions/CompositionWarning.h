#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace qhyf {

// The compatibility warning under a composition box: what the rules file
// warns about in the box's text, one line per finding, in a warning colour,
// kept up to date as the text is typed or loaded and hidden while there is
// nothing to say. It only informs: nothing stored or printed depends on it.
// The last line links to the rules in the help window.
class CompositionWarning : public QObject {
    Q_OBJECT
public:
    // Lines shown at most; the rest are counted on the last line and all of
    // them are in the tool tip and the accessible name.
    static constexpr int kShownLines = 3;

    // `label` sits under `box`; `window` is the task window the help
    // window disables while it shows.
    CompositionWarning(QPlainTextEdit *box, QLabel *label, QWidget *window);

    const QStringList &findings() const { return m_findings; }

private:
    void refresh();

    QPlainTextEdit *m_box;
    QLabel *m_label;
    QPointer<QWidget> m_window;
    QStringList m_findings;
    bool m_shown = false;
};

} // namespace qhyf
