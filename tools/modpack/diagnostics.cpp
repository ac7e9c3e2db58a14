#include "tools/modpack/diagnostics.h"

namespace corvanta::modsource {

void Diagnostics::error(int line, const QString &message)
{
    const QString entry = QStringLiteral("%1:%2: %3").arg(mFileName).arg(line).arg(message);
    if (!mErrors.contains(entry))
        mErrors << entry;
}

}  // namespace corvanta::modsource
