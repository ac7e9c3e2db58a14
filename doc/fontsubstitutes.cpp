#include "doc/fontsubstitutes.h"

#include <QFont>
#include <QString>

namespace corvanta {

void InstallFontSubstitutes()
{
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    QFont::insertSubstitution(QStringLiteral("宋体"), serif);
    QFont::insertSubstitution(QStringLiteral("SimSun"), serif);
}

}  // namespace corvanta
