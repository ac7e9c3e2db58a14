#pragma once
// The hidden start-up form FrmReg: created first, never shown. It records the start directory,
// holds the module tree (fcTreeView1) and the company name, and opens the splash window.

#include "shell/moduletree.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace corvanta {

class TFrmLogn;

class TFrmReg : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *kTreeFile = "/Tree/AllTree.Tv";

    TFrmReg();
    ~TFrmReg() override;

    // The creation steps: StartDir, the module tree from StartDir + "/Tree/AllTree.Tv", the
    // splash shown with its timer running. False with *error (and no splash) when the tree
    // cannot be read. openMainWindow is what the splash timer runs.
    bool FormCreate(std::function<void()> openMainWindow, QString *error);

    QString StartDir;      // the current directory at start
    QString CompanyName;   // of the connected organised-data workbook; empty at start
    ModuleTree fcTreeView1;

private:
    std::unique_ptr<TFrmLogn> mSplash;
};

extern TFrmReg *FrmReg;

}  // namespace corvanta
