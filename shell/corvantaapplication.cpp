#include "shell/corvantaapplication.h"

#include "shell/applicationstyle.h"
#include "shell/errorreport.h"
#include "shell/qttranslation.h"

#include <exception>

namespace corvanta {

CorvantaApplication::CorvantaApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QLatin1String(kTitle));
    ApplyApplicationStyle(*this);
    InstallQtChineseTranslation(*this);
}

bool CorvantaApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ErrorReport::show(QString::fromUtf8(error.what()));
    } catch (...) {
        ErrorReport::show(QStringLiteral("Unknown error"));
    }
    return false;
}

}  // namespace corvanta
