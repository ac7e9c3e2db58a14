#pragma once
// A picture in the text flow, aligned on the baseline. It is shown at its image's pixel size
// (96 pixels to the inch) unless a display size is set.

#include "doc/docitem.h"

#include <QImage>
#include <QSize>

namespace corvanta {

class PictureItem : public DocItem {
public:
    explicit PictureItem(const QImage &image = QImage());

    ItemKind kind() const override { return ItemKind::Picture; }
    std::unique_ptr<DocItem> clone() const override;

    const QImage &image() const { return mImage; }
    void setImage(const QImage &image) { mImage = image; }
    // Size on the page in pixels at 96 dpi; empty: the image's own size.
    QSize displaySize() const { return mDisplaySize; }
    void setDisplaySize(const QSize &size) { mDisplaySize = size; }
    QSize shownSize() const;

private:
    QImage mImage;
    QSize mDisplaySize;
};

}  // namespace corvanta
