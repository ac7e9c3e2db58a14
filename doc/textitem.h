/*
 * Declares a document item holding one string in one text style; its paragraph style and paragraph
 * start are kept by the DocItem base.
 */
#pragma once
// A run of text in one text style.

#include "doc/docitem.h"

namespace corvanta {

class TextItem : public DocItem {
public:
    // With no arguments this is an empty run in text style 0 and paragraph style 0 that starts a
    // paragraph.
    explicit TextItem(const QString &text = QString(), int textStyleNo = 0, int paraStyleNo = 0,
                      bool startsParagraph = true);

    ItemKind kind() const override { return ItemKind::Text; }
    std::unique_ptr<DocItem> clone() const override;
    int textStyleNo() const override { return mTextStyleNo; }
    void setTextStyleNo(int no) { mTextStyleNo = no; }

    const QString &text() const { return mText; }
    void setText(const QString &text) { mText = text; }

private:
    QString mText;
    int mTextStyleNo;
};

}  // namespace corvanta
