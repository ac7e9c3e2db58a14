/*
 * Keeps text and paragraph styles in lists indexed by style number, and answers an out-of-range
 * look-up with a freshly reset spare entry. Both overloads of each look-up reset the same mutable
 * spare. So a reference from one miss is cleared by the next miss of either overload. Merging
 * reuses a matching style before appending one, so incoming styles add no look-alike copies.
 */
#include "doc/stylesheet.h"

namespace corvanta {

TextStyle &StyleSheet::textStyle(int no)
{
    if (hasTextStyle(no))
        return mText[no];
    mSpareText = TextStyle();
    return mSpareText;
}

const TextStyle &StyleSheet::textStyle(int no) const
{
    if (hasTextStyle(no))
        return mText[no];
    mSpareText = TextStyle();
    return mSpareText;
}

ParaStyle &StyleSheet::paraStyle(int no)
{
    if (hasParaStyle(no))
        return mPara[no];
    mSparePara = ParaStyle();
    return mSparePara;
}

const ParaStyle &StyleSheet::paraStyle(int no) const
{
    if (hasParaStyle(no))
        return mPara[no];
    mSparePara = ParaStyle();
    return mSparePara;
}

int StyleSheet::addTextStyle(const TextStyle &style)
{
    mText.append(style);
    return textStyleCount() - 1;
}

int StyleSheet::addParaStyle(const ParaStyle &style)
{
    mPara.append(style);
    return paraStyleCount() - 1;
}

int StyleSheet::mergeTextStyle(const TextStyle &style, int preferredNo)
{
    // A preferredNo of -1 fails hasTextStyle and goes straight to the search.
    if (hasTextStyle(preferredNo) && mText[preferredNo].looksLike(style))
        return preferredNo;
    for (int i = 0; i < textStyleCount(); ++i)
        if (mText[i].looksLike(style))
            return i;
    return addTextStyle(style);
}

int StyleSheet::mergeParaStyle(const ParaStyle &style, int preferredNo)
{
    if (hasParaStyle(preferredNo) && mPara[preferredNo].looksLike(style))
        return preferredNo;
    for (int i = 0; i < paraStyleCount(); ++i)
        if (mPara[i].looksLike(style))
            return i;
    return addParaStyle(style);
}

bool StyleSheet::operator==(const StyleSheet &other) const
{
    // The spare entries take no part in equality.
    return mText == other.mText && mPara == other.mPara;
}

}  // namespace corvanta
