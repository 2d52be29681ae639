#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace qhyf {

// The keyboard path through a window's boxes: a typed blank is dropped, and
// Enter is swallowed and moves the focus on along a fixed chain, or runs the
// box's own step (a look-up, a question for the missing text). The entry and
// query windows all take Enter this way.
class EnterChain : public QObject {
    Q_OBJECT
public:
    enum class When { Filled, Always }; // move only when the box holds text, or always
    enum class Arrive { Focus, SelectAll, CaretAtEnd }; // how a box takes the focus
    // What a box holds when Enter takes it for empty: nothing but white space
    // (line breaks, full-width blanks), or nothing but blanks (U+0020).
    enum class Empty { WhiteSpace, Blanks };

    explicit EnterChain(QObject *parent = nullptr, Empty empty = Empty::WhiteSpace);

    // `box` drops blanks and swallows Enter; Enter then moves to `next`
    // (nullptr: the focus stays).
    void link(QWidget *box, QWidget *next, When when);
    // Enter in `box` runs `step` instead of moving on.
    void link(QWidget *box, std::function<void()> step, When when);
    // What Enter does in `box` (linked When::Filled) while it is empty.
    void whenEmpty(QWidget *box, std::function<void()> step);
    // The multi-line box a path ends in: it drops blanks, and Enter starts a
    // new line in it once it holds text and does nothing while it is empty.
    void endWithNewLines(QWidget *box);
    // How `box` is prepared when the chain hands it the focus.
    void setArrival(QWidget *box, Arrive how);
    // Ctrl+Enter and Alt+Enter go to the box as they are (a line feed in a
    // multi-line box) instead of counting as Enter.
    void passModifiedEnter() { m_passModified = true; }

    static void prepare(QWidget *box, Arrive how);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Link {
        QPointer<QWidget> next;
        std::function<void()> step;
        std::function<void()> empty;
        When when = When::Filled;
        bool newLines = false;
    };
    void add(QWidget *box, Link link);
    bool isEmpty(const QWidget *box) const;
    bool isChainEnter(const QKeyEvent *key) const;

    QHash<QObject *, Link> m_links;
    QHash<QObject *, Arrive> m_arrivals;
    Empty m_empty;
    bool m_passModified = false;
};

// The whole text of `box` is selected whenever it takes the focus.
void selectAllOnFocus(QWidget *box);

} // namespace qhyf
