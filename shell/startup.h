#pragma once
// Program start: creates every window once, in the fixed order, keeps the one instance of
// each for the whole run, and opens the main window when the splash timer fires. Windows that
// other parts of the program provide are made by factories registered before the start; a
// window without a factory is an empty hidden placeholder.

#include <QObject>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QApplication;
class QWidget;

namespace corvanta {

class Startup
{
public:
    using Factory = std::function<QObject *()>;
    using MainWindowFactory = std::function<QWidget *()>;

    Startup();
    ~Startup();
    Startup(const Startup &) = delete;
    Startup &operator=(const Startup &) = delete;

    // The windows in creation order, by instance name ("FrmReg" first, "frmabout" last).
    static const QStringList &WindowOrder();

    // The factory of a window of WindowOrder() other than "FrmReg" (which is always ours).
    void setFactory(const QString &name, Factory factory);
    // Makes FrmMain when the splash timer fires; the window is shown right after. The default
    // makes a main window without the commands of other parts.
    void setMainWindowFactory(MainWindowFactory factory);

    // Creates the windows in order. False when the start-up form could not load the module
    // tree: the error has been shown in the default error report and nothing else was made.
    bool CreateWindows();
    // CreateWindows, then the message loop; the exit code of the run.
    int Run(QApplication &app);

    // The one instance of a window of WindowOrder(), or nullptr before it exists.
    QObject *instance(const QString &name) const;
    QWidget *mainWindow() const { return mMainWindow.get(); }

private:
    QObject *createWindow(const QString &name);
    void openMainWindow();

    std::map<QString, Factory> mFactories;
    MainWindowFactory mMainWindowFactory;
    std::vector<std::pair<QString, std::unique_ptr<QObject>>> mWindows;
    std::unique_ptr<QWidget> mMainWindow;
};

}  // namespace corvanta
