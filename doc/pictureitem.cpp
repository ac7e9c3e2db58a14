/*
 * Builds pictures, which never start a paragraph, and works out the size they show at.
 */
#include "doc/pictureitem.h"

namespace corvanta {

PictureItem::PictureItem(const QImage &image) : mImage(image) { setStartsParagraph(false); }

std::unique_ptr<DocItem> PictureItem::clone() const { return std::make_unique<PictureItem>(*this); }

QSize PictureItem::shownSize() const
{
    if (!mDisplaySize.isEmpty())
        return mDisplaySize;
    // A null image takes one pixel.
    return mImage.isNull() ? QSize(1, 1) : mImage.size();
}

}  // namespace corvanta
