#pragma once
// A page break: the item after it begins a new page.

#include "doc/docitem.h"

namespace corvanta {

class PageBreakItem : public DocItem {
public:
    PageBreakItem() = default;
    ItemKind kind() const override { return ItemKind::PageBreak; }
    std::unique_ptr<DocItem> clone() const override;
};

}  // namespace corvanta
