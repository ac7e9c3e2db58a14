#pragma once
// The match-status window FrmPP ("匹配情况"): the match table GridPP, its loading from a match
// file or the blank table, its saving to a match file and to "Formats/$Data1", and the record
// commands of its context menu (a hand match through the picker frmsdpp, clearing a record).

#include <QDialog>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPushButton;

namespace corvanta {

class GridWidget;

class TFrmPP : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPP(QWidget *parent = nullptr);
    ~TFrmPP() override;

    // Components.
    QPushButton *bsSkinSpeedButton2 = nullptr;  // "打开匹配文件"
    QPushButton *bsSkinSpeedButton3 = nullptr;  // "清除匹配"
    QPushButton *bsSkinSpeedButton1 = nullptr;  // " 保存匹配文件"
    GridWidget *GridPP = nullptr;               // the match table
    QMenu *bsSkinPopupMenu1 = nullptr;          // GridPP's menu: N1, N2
    QAction *N1 = nullptr;                      // "手动匹配此项"
    QAction *N2 = nullptr;                      // "清除此项匹配"

    // The dialogs SaveDialog1 ("保存文件") and OpenDialog1 ("打开文件"): the chosen file, empty
    // when cancelled. Tests replace them.
    std::function<QString()> SaveDialog1;
    std::function<QString()> OpenDialog1;
    // Shows the picker modally ("手动匹配此项"); unset: frmsdpp, when it exists.
    std::function<void()> ShowPicker;

    QString AppPath;  // program folder ending in "/"
    QString MatchTablePath() const;  // "Formats/$Data1", the current match table
    QString BlankTablePath() const;  // "Formats/$Data2", the blank match table

    // Handlers.
    void bsSkinSpeedButton1Click();  // " 保存匹配文件"
    void bsSkinSpeedButton2Click();  // "打开匹配文件"
    void bsSkinSpeedButton3Click();  // "清除匹配"
    void N1Click();                  // "手动匹配此项"
    void N2Click();                  // "清除此项匹配"

    // The dialogs' filter and default suffix.
    static QString MatchFileFilter();  // "Orvane匹配文件 (*.TQVX)"
    static QString MatchFileSuffix();  // "TQVX"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildToolbar();
    void loadTable(const QString &path);
};

extern TFrmPP *FrmPP;

}  // namespace corvanta
