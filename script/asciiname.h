#pragma once
// Names of the script language are ASCII and match without regard to letter case.

#include <QStringView>

#include <string_view>

namespace corvanta {

// True when name spells lowerName (given in lower case) in any letter case.
inline bool SameAsciiName(QStringView name, std::string_view lowerName)
{
    if (name.size() != qsizetype(lowerName.size()))
        return false;
    for (std::size_t i = 0; i < lowerName.size(); ++i) {
        const char16_t c = name[qsizetype(i)].unicode();
        const char16_t lower = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        if (lower != char16_t(lowerName[i]))
            return false;
    }
    return true;
}

}  // namespace corvanta
