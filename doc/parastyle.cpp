#include "doc/parastyle.h"

namespace corvanta {

bool ParaStyle::looksLike(const ParaStyle &other) const
{
    ParaStyle renamed = other;
    renamed.name = name;
    return *this == renamed;
}

}  // namespace corvanta
