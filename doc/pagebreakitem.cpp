/*
 * Copies a page break into a new, separately owned PageBreakItem.
 */
#include "doc/pagebreakitem.h"

namespace corvanta {

std::unique_ptr<DocItem> PageBreakItem::clone() const { return std::make_unique<PageBreakItem>(*this); }

}  // namespace corvanta
