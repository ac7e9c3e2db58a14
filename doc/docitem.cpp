/*
 * Turns an item into its own kind after checking kind(), giving nullptr when the kind differs, and
 * copies an item list by having each item clone itself.
 */
#include "doc/docitem.h"

#include "doc/pictureitem.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

namespace corvanta {

// The static_cast relies on kind() matching the subclass, so each subclass must report its own
// ItemKind.
TextItem *DocItem::asText() { return isText() ? static_cast<TextItem *>(this) : nullptr; }
const TextItem *DocItem::asText() const { return isText() ? static_cast<const TextItem *>(this) : nullptr; }
PictureItem *DocItem::asPicture() { return isPicture() ? static_cast<PictureItem *>(this) : nullptr; }
const PictureItem *DocItem::asPicture() const
{
    return isPicture() ? static_cast<const PictureItem *>(this) : nullptr;
}
TableItem *DocItem::asTable() { return isTable() ? static_cast<TableItem *>(this) : nullptr; }
const TableItem *DocItem::asTable() const { return isTable() ? static_cast<const TableItem *>(this) : nullptr; }

ItemList cloneItems(const ItemList &items)
{
    ItemList copy;
    copy.reserve(items.size());
    // Copies keep the source order; an empty list gives an empty copy.
    for (const auto &item : items)
        copy.push_back(item->clone());
    return copy;
}

}  // namespace corvanta
