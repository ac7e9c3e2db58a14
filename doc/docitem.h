#pragma once
// An item of a rich-text document: text, picture, table or page break. Every item carries a
// tag text (empty: no tag), a paragraph-style number and whether it starts a paragraph; text
// items also a text-style number. Non-text items report NoTextStyle, a number outside every
// style sheet, so a style look-up for them yields the sheet's spare entry.

#include <QString>

#include <memory>
#include <vector>

namespace corvanta {

class TextItem;
class PictureItem;
class TableItem;

enum class ItemKind { Text, Picture, Table, PageBreak };

class DocItem {
public:
    static constexpr int NoTextStyle = -1;

    virtual ~DocItem() = default;
    virtual ItemKind kind() const = 0;
    virtual std::unique_ptr<DocItem> clone() const = 0;
    virtual int textStyleNo() const { return NoTextStyle; }

    const QString &tag() const { return mTag; }
    void setTag(const QString &tag) { mTag = tag; }
    int paraStyleNo() const { return mParaStyleNo; }
    void setParaStyleNo(int no) { mParaStyleNo = no; }
    // Tables and page breaks always start a paragraph, and so does the item after them.
    bool startsParagraph() const { return mStartsParagraph; }
    void setStartsParagraph(bool starts) { mStartsParagraph = starts; }

    bool isText() const { return kind() == ItemKind::Text; }
    bool isPicture() const { return kind() == ItemKind::Picture; }
    bool isTable() const { return kind() == ItemKind::Table; }
    bool isPageBreak() const { return kind() == ItemKind::PageBreak; }
    // The item as its kind, or nullptr.
    TextItem *asText();
    const TextItem *asText() const;
    PictureItem *asPicture();
    const PictureItem *asPicture() const;
    TableItem *asTable();
    const TableItem *asTable() const;

protected:
    DocItem() = default;
    DocItem(const DocItem &) = default;
    DocItem &operator=(const DocItem &) = default;

private:
    QString mTag;
    int mParaStyleNo = 0;
    bool mStartsParagraph = true;
};

using ItemList = std::vector<std::unique_ptr<DocItem>>;

// A deep copy of the items (tables with their cells and cell items).
ItemList cloneItems(const ItemList &items);

}  // namespace corvanta
