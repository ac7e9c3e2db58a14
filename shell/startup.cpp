/*
 * Builds every window of WindowOrder at start and owns them. The constructor registers the default
 * factories. CreateWindows makes FrmReg first and gives it openMainWindow as its callback, then
 * creates the rest in order through createWindow, which falls back to placeholders. Run sets the
 * quit policy and enters the event loop.
 */
#include "shell/startup.h"

#include "shell/errorreport.h"
#include "shell/tfrmabout.h"
#include "shell/tfrmmain.h"
#include "shell/tfrmprog.h"
#include "shell/tfrmreg.h"

#include <QApplication>
#include <QWidget>

#include <exception>

namespace corvanta {

namespace {

QObject *placeholder(const QString &name)
{
    // The shared data module is no window; every other placeholder is a hidden window.
    QObject *object = name == QLatin1String("rvActionsResource") ? new QObject : new QWidget;
    object->setObjectName(name);
    return object;
}

}  // namespace

Startup::Startup()
{
    mFactories[QStringLiteral("FrmProg")] = [] { return new TFrmProg; };
    mFactories[QStringLiteral("frmabout")] = [] { return new Tfrmabout; };
    mMainWindowFactory = [] { return new TFrmMain(*FrmReg); };
}

Startup::~Startup()
{
    // The main window goes first; then pop_back destroys the windows newest first, the reverse of
    // their creation.
    mMainWindow.reset();
    while (!mWindows.empty())
        mWindows.pop_back();
}

const QStringList &Startup::WindowOrder()
{
    static const QStringList order{
        QStringLiteral("FrmReg"),  QStringLiteral("FrmDateView"), QStringLiteral("FrmAnalyse"),
        QStringLiteral("FrmProg"), QStringLiteral("FrmPrintView"), QStringLiteral("FrmYm"),
        QStringLiteral("rvActionsResource"), QStringLiteral("FrmZl"), QStringLiteral("FrmPP"),
        QStringLiteral("frmsdpp"), QStringLiteral("FrmBt"), QStringLiteral("FrmScXj"),
        QStringLiteral("frmabout")};
    return order;
}

void Startup::setFactory(const QString &name, Factory factory)
{
    // FrmReg is excluded because CreateWindows builds it directly and never consults a factory for
    // it.
    Q_ASSERT(WindowOrder().contains(name) && name != QLatin1String("FrmReg"));
    mFactories[name] = std::move(factory);
}

void Startup::setMainWindowFactory(MainWindowFactory factory)
{
    mMainWindowFactory = std::move(factory);
}

bool Startup::CreateWindows()
{
    auto startForm = std::make_unique<TFrmReg>();
    QString error;
    // On failure the start form is destroyed on return and mWindows stays empty.
    if (!startForm->FormCreate([this] { openMainWindow(); }, &error)) {
        ErrorReport::show(error);
        return false;
    }
    mWindows.emplace_back(QStringLiteral("FrmReg"), std::move(startForm));
    // mid(1) skips FrmReg, which has already been made.
    for (const QString &name : WindowOrder().mid(1))
        mWindows.emplace_back(name, std::unique_ptr<QObject>(createWindow(name)));
    return true;
}

// An error while a window is made is reported and the start goes on with a placeholder.
QObject *Startup::createWindow(const QString &name)
{
    const auto factory = mFactories.find(name);
    // A registered but empty function also yields a placeholder.
    if (factory == mFactories.end() || !factory->second)
        return placeholder(name);
    try {
        // A factory returning nullptr also falls through to a placeholder; only std::exception is
        // caught here.
        if (QObject *window = factory->second())
            return window;
    } catch (const std::exception &e) {
        ErrorReport::show(QString::fromUtf8(e.what()));
    }
    return placeholder(name);
}

int Startup::Run(QApplication &app)
{
    if (!CreateWindows())
        return 1;
    // The run ends when the main window closes; hiding the splash must not end it.
    app.setQuitOnLastWindowClosed(false);
    return app.exec();
}

QObject *Startup::instance(const QString &name) const
{
    // The first entry with that name is returned; names of WindowOrder() appear once each.
    for (const auto &[windowName, window] : mWindows)
        if (windowName == name)
            return window.get();
    return nullptr;
}

void Startup::openMainWindow()
{
    // Once the main window exists, further calls do nothing, so a repeated callback cannot open a
    // second one.
    if (!mMainWindowFactory || mMainWindow)
        return;
    mMainWindow.reset(mMainWindowFactory());
    if (mMainWindow)
        mMainWindow->show();
}

}  // namespace corvanta
