#include "doc/parastyle.h"

#include <cmath>

namespace corvanta {

namespace {

// Lengths that differ by less than this look the same: a length shown in the editor comes back
// from pixels with a last-bit error, and the file keeps six digits of it.
constexpr double kSameLengthPt = 1e-6;

bool sameLength(double a, double b)
{
    return std::fabs(a - b) < kSameLengthPt;
}

}  // namespace

bool ParaStyle::looksLike(const ParaStyle &other) const
{
    return alignment == other.alignment && lineSpacingPercent == other.lineSpacingPercent
        && sameLength(leftIndentPt, other.leftIndentPt) && sameLength(rightIndentPt, other.rightIndentPt)
        && sameLength(firstIndentPt, other.firstIndentPt) && sameLength(spaceBeforePt, other.spaceBeforePt)
        && sameLength(spaceAfterPt, other.spaceAfterPt) && background == other.background;
}

}  // namespace corvanta
