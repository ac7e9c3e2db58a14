#pragma once
// Trimming as the system does it: characters of code 32 or below (blanks and control
// characters) go from both ends; a full-width blank (U+3000) and other Unicode spaces stay.

#include <QString>

namespace corvanta {

QString TrimBlanksAndControls(const QString &text);

}  // namespace corvanta
