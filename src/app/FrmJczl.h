#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace qhyf {

class Table;

// "更换系统背景画面": previews the stored background picture, lets the user
// choose a new picture file and stores it (field 03 of 系统资料) on leaving.
class FrmJczl : public QWidget {
    Q_OBJECT
public:
    explicit FrmJczl(QWidget *parent = nullptr);

    // Copies the bytes of `fileName` into the field at `position` of the row
    // being added or edited, in blocks of 4096 bytes. An empty or missing file
    // is reported ("无 内 容 或 不 存 在 !") and leaves the field as it was;
    // returns whether the field was written. A file that exists but cannot be
    // read raises DbError.
    bool FileToField(Table &table, int position, const QString &fileName);

    // The file chosen last (empty until one is chosen).
    const QString &chosenFile() const { return m_fileName; }

    static constexpr qint64 kBlockSize = 4096;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CmdLoad_Click();
    void CmdOext_Click();
    void showPreview(const QPixmap &picture);

    QLabel *ImageXt = nullptr;
    QPushButton *CmdLoad = nullptr;
    QPushButton *CmdOext = nullptr;
    QString m_fileName;  // the dialog's file name, kept between choices
    QPixmap m_preview;   // what ImageXt shows, unscaled
    bool m_placed = false;
};

} // namespace qhyf
