/*
 * Loads qtbase_zh_CN from Qt's translations folder and installs it on the application.
 */
#include "shell/qttranslation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace corvanta {

void InstallQtChineseTranslation(QApplication &app)
{
    // Parented to app so an installed translator lives as long as the application; one that fails
    // to load is deleted at once.
    auto *translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), folder))
        app.installTranslator(translator);
    else
        delete translator;
}

}  // namespace corvanta
