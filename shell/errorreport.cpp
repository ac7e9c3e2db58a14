#include "shell/errorreport.h"

#include "shell/corvantaapplication.h"

#include <QMessageBox>

namespace corvanta {

namespace {

ErrorReport::Handler &installedHandler()
{
    static ErrorReport::Handler handler;
    return handler;
}

}  // namespace

void ErrorReport::show(const QString &text)
{
    if (installedHandler()) {
        installedHandler()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QLatin1String(CorvantaApplication::kTitle), text, QMessageBox::Ok);
    box.exec();
}

void ErrorReport::setHandler(Handler handler)
{
    installedHandler() = std::move(handler);
}

}  // namespace corvanta
