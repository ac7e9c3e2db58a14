/*
 * Edits a Document it does not own at a caret. Each insertion first normalises paragraphs and
 * resolves the caret to an (item, offset) position. It then rewrites the item list through
 * splitText, insertRun and breakParagraph, normalises again, places the caret and takes the
 * current styles from the item under it. The stored caret may point past a document that has since
 * shrunk, so caretItem and caretOffset clip it on every read. The public operations end in
 * noteChange, which bumps the revision and emits changed().
 */
#include "doc/doceditor.h"

#include "doc/docformat.h"
#include "doc/pagebreakitem.h"
#include "doc/pictureitem.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvanta {

namespace {

// A text item's length is its character count. Every other item counts as 1, so its only offsets
// are 0 (before it) and 1 (after it).
int itemLength(const DocItem &item)
{
    const TextItem *text = item.asText();
    return text ? int(text->text().size()) : 1;
}

bool isEmptyText(const DocItem &item)
{
    const TextItem *text = item.asText();
    return text && text->text().isEmpty();
}

// Style numbers of items coming from another sheet, mapped into ours (cells included).
void mapStyles(ItemList &items, const StyleSheet &from, StyleSheet &to)
{
    // Each style number becomes the number that mergeParaStyle or mergeTextStyle gives in the
    // target sheet, and a number the source sheet lacks becomes 0. Table cells recurse, so items
    // in nested tables are mapped too.
    for (auto &item : items) {
        const int para = item->paraStyleNo();
        item->setParaStyleNo(from.hasParaStyle(para) ? to.mergeParaStyle(from.paraStyle(para), para) : 0);
        if (TextItem *text = item->asText()) {
            const int no = text->textStyleNo();
            text->setTextStyleNo(from.hasTextStyle(no) ? to.mergeTextStyle(from.textStyle(no), no) : 0);
        } else if (TableItem *table = item->asTable()) {
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (TableCell *cell = table->cell(r, c))
                        mapStyles(cell->items(), from, to);
        }
    }
}

}  // namespace

DocEditor::DocEditor(Document *doc, QObject *parent) : QObject(parent), mDoc(doc) { Q_ASSERT(doc); }

int DocEditor::caretItem() const
{
    // Clamps to the last item; an empty document gives 0 because max(0, -1) is 0.
    return std::clamp(mCaretItem, 0, std::max(0, mDoc->itemCount() - 1));
}

int DocEditor::caretOffset() const
{
    const DocItem *item = mDoc->item(caretItem());
    if (!item)
        return 0;
    // A caret beyond the last item (the document shrank beneath it) stands at its end.
    if (mCaretItem >= mDoc->itemCount())
        return itemLength(*item);
    // Clipped to 0..length; for example, a stored offset of 9 in a 4-character text item reads as
    // 4.
    return std::clamp(mCaretOffset, 0, itemLength(*item));
}

void DocEditor::setCaret(int item, int offset)
{
    // The clipped value is stored, and a later shrink of the document is handled by the clipping
    // in caretItem and caretOffset.
    mCaretItem = std::clamp(item, 0, std::max(0, mDoc->itemCount() - 1));
    const DocItem *at = mDoc->item(mCaretItem);
    mCaretOffset = at ? std::clamp(offset, 0, itemLength(*at)) : 0;
}

void DocEditor::moveCaretToEnd()
{
    const int last = mDoc->itemCount() - 1;
    // In an empty document last is -1: setCaret clamps it to 0 and the offset is 0.
    setCaret(last, last >= 0 ? itemLength(*mDoc->item(last)) : 0);
}

DocItem *DocEditor::itemAtCaret() const { return mDoc->item(caretItem()); }

bool DocEditor::setCaretItemTag(const QString &tag)
{
    DocItem *item = itemAtCaret();
    if (!item)
        return false;
    item->setTag(tag);
    noteChange();
    return true;
}

void DocEditor::clear()
{
    mDoc->clear();
    // The caret is reset before the signals go out, so connected slots see it at the start.
    setCaret(0, 0);
    noteChange();
    emit cleared();
}

void DocEditor::format()
{
    mDoc->normalizeParagraphs();
    setCaret(0, 0);
    noteChange();
}

bool DocEditor::setItemText(int index, const QString &text)
{
    DocItem *item = mDoc->item(index);
    TextItem *textItem = item ? item->asText() : nullptr;
    // Only top-level text items can be set; an index that item() does not resolve, or a non-text
    // item, gives false.
    if (mReadOnly || !textItem)
        return false;
    textItem->setText(text);
    noteChange();
    return true;
}

std::unique_ptr<DocItem> DocEditor::emptyItem(bool startsParagraph) const
{
    // The empty item carries the current text and paragraph styles, so text typed into it later
    // keeps them.
    return std::make_unique<TextItem>(QString(), mTextStyle, mParaStyle, startsParagraph);
}

void DocEditor::splitText(int item, int offset)
{
    // Precondition: the item is a text item and 0 <= offset <= length. The right half copies the
    // left's styles and tag, never starts a paragraph, and goes right after the left half; for
    // example, "abcd" split at 1 gives "a" and "bcd".
    TextItem *left = mDoc->item(item)->asText();
    auto right = std::make_unique<TextItem>(*left);
    right->setText(left->text().mid(offset));
    right->setStartsParagraph(false);
    left->setText(left->text().left(offset));
    mDoc->items().insert(mDoc->items().begin() + item + 1, std::move(right));
}

// Puts a run of text (no line breaks) at a position; returns the position after it and sets
// start to where it begins.
DocEditor::Pos DocEditor::insertRun(Pos at, const QString &text, Pos *start)
{
    ItemList &items = mDoc->items();
    DocItem *item = items[size_t(at.item)].get();
    TextItem *textItem = item->asText();
    // An empty text item is taken over whole. It gets the current styles, loses its tag and holds
    // the run, so an empty paragraph is replaced instead of being kept beside the new text.
    if (textItem && textItem->text().isEmpty()) {
        textItem->setTextStyleNo(mTextStyle);
        textItem->setParaStyleNo(mParaStyle);
        textItem->setTag(QString());
        textItem->setText(text);
        *start = {at.item, 0};
        return {at.item, int(text.size())};
    }
    // When styles match and there is no tag, the run merges into the item; for example, "abc" with
    // "XY" at offset 1 gives "aXYbc" and returns offset 3.
    if (textItem && textItem->textStyleNo() == mTextStyle && textItem->paraStyleNo() == mParaStyle
        && textItem->tag().isEmpty()) {
        textItem->setText(QString(textItem->text()).insert(at.offset, text));
        *start = at;
        return {at.item, at.offset + int(text.size())};
    }
    // Otherwise the run becomes its own item. At offset 0 it goes in front and takes over the
    // paragraph start; inside a text it splits it and goes between the halves; at the end, or
    // after a non-text item, it goes after.
    auto run = std::make_unique<TextItem>(text, mTextStyle, mParaStyle, false);
    int index = at.item + 1;
    if (at.offset == 0) {
        run->setStartsParagraph(item->startsParagraph());
        item->setStartsParagraph(false);
        index = at.item;
    } else if (at.offset < itemLength(*item)) {
        splitText(at.item, at.offset);
    }
    items.insert(items.begin() + index, std::move(run));
    *start = {index, 0};
    return {index, int(text.size())};
}

// Ends the paragraph at a position; returns the start of the new paragraph and sets before to
// the end of the paragraph in front of the break.
DocEditor::Pos DocEditor::breakParagraph(Pos at, Pos *before)
{
    ItemList &items = mDoc->items();
    DocItem *item = items[size_t(at.item)].get();
    const int length = itemLength(*item);
    // At a paragraph start an empty paragraph is inserted in front, so the item under the caret
    // moves down one and starts the new paragraph.
    if (at.offset == 0 && item->startsParagraph()) {
        items.insert(items.begin() + at.item, emptyItem(true));
        *before = {at.item, 0};
        return {at.item + 1, 0};
    }
    // At offset 0 of an item inside a paragraph, that item becomes the start of the new paragraph,
    // and before is the end of the item in front of it.
    if (at.offset == 0) {
        item->setStartsParagraph(true);
        *before = {at.item - 1, itemLength(*items[size_t(at.item - 1)])};
        return at;
    }
    *before = at;
    if (at.offset < length) {
        // In mid-text the right half of the split starts the new paragraph.
        splitText(at.item, at.offset);
        items[size_t(at.item + 1)]->setStartsParagraph(true);
    } else if (at.item + 1 < mDoc->itemCount() && !items[size_t(at.item + 1)]->startsParagraph()
               && !item->isTable() && !item->isPageBreak()) {
        // At the end of an item that is followed by an item of the same paragraph, the follower
        // starts the new paragraph.
        items[size_t(at.item + 1)]->setStartsParagraph(true);
    } else {
        // In the other cases (the last item, a next item that already starts a paragraph, or a
        // table or page break) an empty paragraph of the current styles is added, so the caret has
        // a text item to stand in.
        items.insert(items.begin() + at.item + 1, emptyItem(true));
    }
    return {at.item + 1, 0};
}

bool DocEditor::insertText(const QString &text, CaretPlacement placement)
{
    if (mReadOnly)
        return false;
    if (text.isEmpty())
        return true;
    if (mDoc->isEmpty()) {
        mDoc->appendItem(emptyItem(true));
        setCaret(0, 0);
    }
    mDoc->normalizeParagraphs();  // the document may have been changed directly
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Every piece after the first follows a line break. For example, "a\nb" gives "a" and "b",
    // while "\n" alone gives two empty pieces: one break and no runs.
    const QStringList pieces = text.split(lineBreak);
    Pos pos = caretPos();
    // start records where the inserted text begins, for CaretPlacement::Before.
    Pos start = pos;
    if (!pieces[0].isEmpty())
        pos = insertRun(pos, pieces[0], &start);
    for (int i = 1; i < pieces.size(); ++i) {
        Pos before{};
        pos = breakParagraph(pos, &before);
        // When the text opens with a line break, it begins at the end of the paragraph before the
        // break, not at the start of the new one.
        if (i == 1 && pieces[0].isEmpty())
            start = before;
        if (!pieces[i].isEmpty()) {
            Pos unused{};
            pos = insertRun(pos, pieces[i], &unused);
        }
    }
    mDoc->normalizeParagraphs();
    const Pos caret = placement == CaretPlacement::After ? pos : start;
    setCaret(caret.item, caret.offset);
    settleCurrentStyles();
    noteChange();
    return true;
}

void DocEditor::insertItemsAtCaret(ItemList list)
{
    // Precondition: list is not empty when the document is not empty, because list[0] is read. An
    // empty text item under the caret is replaced, and at offset 0 the items go in front and take
    // its paragraph start. Otherwise they go after the caret, splitting a text in mid-item, and
    // continue the current paragraph.
    mDoc->normalizeParagraphs();
    ItemList &items = mDoc->items();
    const int count = int(list.size());
    int at = mDoc->itemCount();
    if (!mDoc->isEmpty()) {
        const Pos pos = caretPos();
        DocItem *item = items[size_t(pos.item)].get();
        at = pos.item + 1;
        if (isEmptyText(*item)) {
            list[0]->setStartsParagraph(item->startsParagraph());
            items.erase(items.begin() + pos.item);
            at = pos.item;
        } else if (pos.offset == 0) {
            list[0]->setStartsParagraph(item->startsParagraph());
            item->setStartsParagraph(false);
            at = pos.item;
        } else {
            list[0]->setStartsParagraph(false);
            if (pos.offset < itemLength(*item))
                splitText(pos.item, pos.offset);
        }
    }
    for (int i = 0; i < count; ++i)
        items.insert(items.begin() + at + i, std::move(list[size_t(i)]));
    mDoc->normalizeParagraphs();
    // The caret ends after the last inserted item; for example, 3 items inserted at index 2 leave
    // it at the end of item 4.
    const int last = at + count - 1;
    setCaret(last, itemLength(*items[size_t(last)]));
    settleCurrentStyles();
}

bool DocEditor::insertPageBreak()
{
    if (mReadOnly)
        return false;
    if (mDoc->isEmpty()) {
        mDoc->appendItem(emptyItem(true));
        setCaret(0, 0);
    }
    mDoc->normalizeParagraphs();
    ItemList &items = mDoc->items();
    Pos pos = caretPos();
    const DocItem *item = items[size_t(pos.item)].get();
    int at = pos.item + 1;
    // An empty paragraph at the caret stays in front of the break, which goes directly after it.
    if (!isEmptyText(*item)) {
        // Split the paragraph at the caret; at its start this leaves an empty paragraph in front.
        if (pos.offset < itemLength(*item)) {
            Pos before{};
            pos = breakParagraph(pos, &before);
        }
        // After a split, pos is the start of the new paragraph (offset 0), so the break goes in
        // front of that item. A caret at the end of an item (offset above 0) puts the break after
        // it.
        at = pos.offset > 0 ? pos.item + 1 : pos.item;
    }
    items.insert(items.begin() + at, std::make_unique<PageBreakItem>());
    // A break at the end of the document, or just before another break, gets an empty paragraph
    // after it, so the caret at at + 1 lands on text.
    if (at + 1 >= mDoc->itemCount() || items[size_t(at + 1)]->isPageBreak())
        items.insert(items.begin() + at + 1, emptyItem(true));
    mDoc->normalizeParagraphs();
    setCaret(at + 1, 0);
    settleCurrentStyles();
    noteChange();
    return true;
}

bool DocEditor::insertPicture(const QImage &image)
{
    if (mReadOnly)
        return false;
    auto picture = std::make_unique<PictureItem>(image);
    // The picture takes the current paragraph style; insertItemsAtCaret sets whether it starts a
    // paragraph.
    picture->setParaStyleNo(mParaStyle);
    ItemList list;
    list.push_back(std::move(picture));
    insertItemsAtCaret(std::move(list));
    noteChange();
    return true;
}

bool DocEditor::insertDocument(const Document &other)
{
    if (mReadOnly)
        return false;
    if (other.isEmpty())
        return true;
    // Items are cloned so other stays unchanged, and their style numbers are mapped into this
    // sheet before they are inserted.
    ItemList list = cloneItems(other.items());
    mapStyles(list, other.styles(), mDoc->styles());
    insertItemsAtCaret(std::move(list));
    noteChange();
    return true;
}

bool DocEditor::insertDocument(const QByteArray &nativeBytes, QString *error)
{
    if (mReadOnly)
        return false;
    // Loading goes into a fresh document, so bytes that fail to load leave this document
    // untouched.
    Document other;
    if (!DocFormat::load(nativeBytes, other, error))
        return false;
    return insertDocument(other);
}

void DocEditor::noteChange()
{
    ++mRevision;
    emit changed();
}

void DocEditor::settleCurrentStyles()
{
    // Nothing changes in an empty document, and a non-text item updates only the paragraph style.
    if (const DocItem *item = itemAtCaret()) {
        mParaStyle = item->paraStyleNo();
        if (const TextItem *text = item->asText())
            mTextStyle = text->textStyleNo();
    }
}

}  // namespace corvanta
