#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace qhyf {

// Keyboard rules of the query windows' boxes: a typed blank is dropped, Enter
// is swallowed and moves the focus on along a fixed chain.
class EnterChain : public QObject {
    Q_OBJECT
public:
    enum class When { Filled, Always }; // move only when the box holds text, or always
    enum class Arrive { Focus, SelectAll, CaretAtEnd }; // how a box takes the focus

    explicit EnterChain(QObject *parent = nullptr);

    // `box` drops blanks and swallows Enter; Enter then moves to `next`
    // (nullptr: the focus stays).
    void link(QWidget *box, QWidget *next, When when);
    // How `box` is prepared when the chain hands it the focus.
    void setArrival(QWidget *box, Arrive how);

    // The text a box holds (line edit, editable combo, plain text box).
    static QString textOf(const QWidget *box);
    static void prepare(QWidget *box, Arrive how);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Link {
        QPointer<QWidget> next;
        When when = When::Filled;
    };
    QHash<QObject *, Link> m_links;
    QHash<QObject *, Arrive> m_arrivals;
};

// The whole text of `box` is selected whenever it takes the focus.
void selectAllOnFocus(QWidget *box);

} // namespace qhyf
