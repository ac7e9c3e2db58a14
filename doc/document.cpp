/*
 * Holds a document's items as owning pointers, together with its style sheet, page setup and
 * background. Copies clone the items through cloneItems, while moves transfer them. deleteItems
 * and normalizeParagraphs keep the startsParagraph flags consistent after removals.
 */
#include "doc/document.h"

#include "doc/textitem.h"

#include <algorithm>

namespace corvanta {

Document::Document(const StyleSheet &styles, const PageSetup &page) : mStyles(styles), mPage(page) {}

Document::Document(const Document &other)
    : mStyles(other.mStyles), mPage(other.mPage), mBackground(other.mBackground),
      mItems(cloneItems(other.mItems))
{
}

Document &Document::operator=(const Document &other)
{
    // Assigning a document to itself leaves it unchanged.
    if (this != &other) {
        mStyles = other.mStyles;
        mPage = other.mPage;
        mBackground = other.mBackground;
        mItems = cloneItems(other.mItems);
    }
    return *this;
}

DocItem *Document::item(int index) const
{
    return index >= 0 && index < itemCount() ? mItems[size_t(index)].get() : nullptr;
}

QString Document::itemText(int index) const
{
    const DocItem *found = item(index);
    const TextItem *text = found ? found->asText() : nullptr;
    return text ? text->text() : QString();
}

void Document::appendItem(std::unique_ptr<DocItem> newItem)
{
    // A null item is ignored.
    if (newItem)
        mItems.push_back(std::move(newItem));
}

void Document::deleteItems(int first, int count)
{
    first = std::max(0, first);
    // For example, first 2 and count 10 in a list of 5 items remove items 2 to 4.
    const int last = std::min(itemCount(), first + std::max(0, count));
    if (first >= last)
        return;
    // The flag is read before the erase, while the first removed item still exists.
    const bool firstStarted = mItems[size_t(first)]->startsParagraph();
    mItems.erase(mItems.begin() + first, mItems.begin() + last);
    if (firstStarted && first < itemCount())
        mItems[size_t(first)]->setStartsParagraph(true);
    normalizeParagraphs();
}

void Document::normalizeParagraphs()
{
    // forceNext starts true, so the first item always starts a paragraph; after that it is true
    // only after a table or page break.
    bool forceNext = true;
    for (auto &each : mItems) {
        const bool block = each->isTable() || each->isPageBreak();
        if (forceNext || block)
            each->setStartsParagraph(true);
        forceNext = block;
    }
}

}  // namespace corvanta
