#pragma once

#include <QStringList>
#include <QVariantList>

#include <QWidget>
#include <memory>

class QComboBox;

namespace qhyf {
class Database;
class MDIFkang;
class ResultModel;
} // namespace qhyf

namespace qhyf::test {

// Rows put straight into the data file (fields in stored order; an invalid
// QVariant is NULL).
void addHerb(Database &db, const QVariantList &fields);
void addPrescription(Database &db, const QVariantList &fields);
// A herb or prescription with every field filled: `name` plus the given
// values, the rest "x".
QVariantList herbRow(const QString &name, const QString &efficacy = u"x"_qs);
QVariantList prescriptionRow(const QString &name, const QString &composition = u"x"_qs);
// Dictionary rows, one per word, as the dictionary build leaves them.
void addWords(Database &db, const QString &table, const QStringList &words);

// Column `column` of every grid row, and the entries of a pick list.
QStringList gridColumn(const ResultModel *model, int column);
QStringList entries(const QComboBox *combo);

// Clicks into a box of `window` and types `text` there key by key, as the
// user does.
void typeInto(QWidget *window, const QString &box, const QString &text);
// Clicks a button of `window`.
void click(QWidget *window, const QString &button);

// The main window on screen in normal use, for opening windows the way the
// user does: through its menu items.
class MainMenu {
public:
    MainMenu();
    ~MainMenu();
    // Triggers the menu item (e.g. "zycxll1") and returns the window it
    // opened, or nullptr.
    template <typename Window>
    Window *open(const char *item)
    {
        return qobject_cast<Window *>(openWindow(item, Window::staticMetaObject.className()));
    }
    MDIFkang &main() const { return *m_main; }

private:
    QWidget *openWindow(const char *item, const char *className);
    std::unique_ptr<MDIFkang> m_main;
};

} // namespace qhyf::test
