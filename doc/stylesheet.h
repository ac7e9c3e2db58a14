#pragma once
// The numbered text and paragraph styles of a document. Items refer to styles by number, so a
// change to a style is seen by every item that uses it. Looking up a number outside the sheet
// yields a spare entry: it may be read and changed, and the change affects no item.

#include "doc/parastyle.h"
#include "doc/textstyle.h"

#include <QList>

namespace corvanta {

class StyleSheet {
public:
    int textStyleCount() const { return int(mText.size()); }
    int paraStyleCount() const { return int(mPara.size()); }
    bool hasTextStyle(int no) const { return no >= 0 && no < textStyleCount(); }
    bool hasParaStyle(int no) const { return no >= 0 && no < paraStyleCount(); }

    // The style with that number, or the spare entry (reset to defaults at every such look-up).
    TextStyle &textStyle(int no);
    const TextStyle &textStyle(int no) const;
    ParaStyle &paraStyle(int no);
    const ParaStyle &paraStyle(int no) const;

    // Appends a style and returns its number.
    int addTextStyle(const TextStyle &style);
    int addParaStyle(const ParaStyle &style);

    // The number under which a style of another sheet is kept here: preferredNo when that style
    // looks the same, else the first one that looks the same, else a new copy appended.
    int mergeTextStyle(const TextStyle &style, int preferredNo);
    int mergeParaStyle(const ParaStyle &style, int preferredNo);

    bool operator==(const StyleSheet &other) const;

private:
    QList<TextStyle> mText;
    QList<ParaStyle> mPara;
    mutable TextStyle mSpareText;
    mutable ParaStyle mSparePara;
};

}  // namespace corvanta
