#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;

namespace Ui {
class Frmjdys;
}

namespace qhyf {

// The small window that shows which keyword dictionary is being built and
// how far the build has got. Without caption, topmost, centred over the main
// window at a third of its height. It exists only while a build runs; the
// user cannot close it (the build deletes it when done or failed).
class Frmjdys : public QWidget {
    Q_OBJECT
public:
    explicit Frmjdys(QWidget *parent = nullptr);
    ~Frmjdys() override;

    // The phase text above the bar.
    void setPhase(const QString &text);
    // Empties the phase and percentage texts.
    void clearTexts();
    // Puts the bar back to 0, leaving the texts as they are.
    void resetBar();
    // Moves the bar to `value` (0 to 110; builds stop at 99) and shows the
    // value, rounded halves to even, as "n%" below it.
    void setProgress(double value);
    double progress() const { return m_progress; }

    // Called with every new progress window, before it is shown (tests
    // connect to its signals here). Empty to stop.
    using CreatedHook = std::function<void(Frmjdys *)>;
    static void setCreatedHook(CreatedHook hook);

    QLabel *Labprg;
    QProgressBar *ProgBar;
    QLabel *Labpre;

Q_SIGNALS:
    // The bar moved: the exact value and the percentage text now shown.
    void progressChanged(double value, const QString &percent);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void placeOverMainWindow();

    std::unique_ptr<Ui::Frmjdys> ui;
    double m_progress = 0.0;
};

} // namespace qhyf
