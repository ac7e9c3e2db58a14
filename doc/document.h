#pragma once
// A rich-text document: a list of items, its style sheet, its page setup and background.
// Copying a document copies everything deeply. Plain item access here is not an editing
// operation and ignores read-only; editing at a caret is DocEditor's.

#include "doc/docitem.h"
#include "doc/pagesetup.h"
#include "doc/stylesheet.h"

#include <QColor>

namespace corvanta {

class Document {
public:
    Document() = default;
    Document(const StyleSheet &styles, const PageSetup &page);
    Document(const Document &other);
    Document &operator=(const Document &other);
    Document(Document &&) = default;
    Document &operator=(Document &&) = default;

    StyleSheet &styles() { return mStyles; }
    const StyleSheet &styles() const { return mStyles; }
    PageSetup &pageSetup() { return mPage; }
    const PageSetup &pageSetup() const { return mPage; }
    QColor background() const { return mBackground; }  // invalid: none (white paper)
    void setBackground(const QColor &color) { mBackground = color; }

    int itemCount() const { return int(mItems.size()); }
    bool isEmpty() const { return mItems.empty(); }
    DocItem *item(int index) const;  // nullptr outside 0..itemCount()-1
    ItemList &items() { return mItems; }
    const ItemList &items() const { return mItems; }

    // The item's text when it is a text item, else empty.
    QString itemText(int index) const;
    void appendItem(std::unique_ptr<DocItem> item);
    // Removes the items only; styles, page setup and background stay.
    void clear() { mItems.clear(); }
    // Removes count items from first (clipped to the list). The item that then stands at first
    // starts a paragraph when the first removed one did, or when it follows a table or break.
    void deleteItems(int first, int count);
    // Makes the paragraph flags consistent: the first item, tables, page breaks and the items
    // after them start paragraphs.
    void normalizeParagraphs();

private:
    StyleSheet mStyles;
    PageSetup mPage;
    QColor mBackground;
    ItemList mItems;
};

}  // namespace corvanta
