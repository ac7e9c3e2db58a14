/*
 * Constructs and copies text runs; the paragraph style number and paragraph-start flag go through
 * DocItem's setters rather than own fields.
 */
#include "doc/textitem.h"

namespace corvanta {

TextItem::TextItem(const QString &text, int textStyleNo, int paraStyleNo, bool startsParagraph)
    : mText(text), mTextStyleNo(textStyleNo)
{
    setParaStyleNo(paraStyleNo);
    setStartsParagraph(startsParagraph);
}

std::unique_ptr<DocItem> TextItem::clone() const { return std::make_unique<TextItem>(*this); }

}  // namespace corvanta
