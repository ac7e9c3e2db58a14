#include "doc/fontsubstitutes.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>

namespace corvanta {

namespace {

const QString kInstalledSerif = QStringLiteral("Noto Serif CJK SC");
const QString kDerivedSerif = QStringLiteral("Corvanta Serif CJK SC");

QString &serifFamily()
{
    static QString family = kInstalledSerif;
    return family;
}

QHash<QString, QStringList> &familyCache()
{
    static QHash<QString, QStringList> cache;
    return cache;
}

}  // namespace

void InstallFontSubstitutes(const QString &fontFolder)
{
    const QDir folder(fontFolder);
    for (const QString &name : folder.entryList({QStringLiteral("*.otf"), QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(name));
    serifFamily() = QFontDatabase::hasFamily(kDerivedSerif) ? kDerivedSerif : kInstalledSerif;
    // Substitutes add up: a second call (another folder) replaces the first one's.
    for (const QString &name : {QStringLiteral("宋体"), QStringLiteral("SimSun")}) {
        QFont::removeSubstitutions(name);
        QFont::insertSubstitution(name, serifFamily());
    }
    familyCache().clear();
}

QString CjkSerifFamily() { return serifFamily(); }

QStringList DocumentFontFamilies(const QString &family)
{
    auto found = familyCache().constFind(family);
    if (found != familyCache().constEnd())
        return *found;
    // A family Qt cannot find would make it skip to the next one for every character: the one it
    // falls back to comes first then, so that Latin text keeps its look.
    QStringList families{family};
    const QString resolved = QFontInfo(QFont(family)).family();
    if (!resolved.isEmpty() && !families.contains(resolved, Qt::CaseInsensitive)
        && QFont::substitutes(family).isEmpty())
        families << resolved;
    if (!families.contains(serifFamily(), Qt::CaseInsensitive))
        families << serifFamily();
    familyCache().insert(family, families);
    return families;
}

}  // namespace corvanta
