#pragma once
// The program's own pictures, drawn at run time: the splash and About pictures, the banner of
// the main window and the image list of menu items and module buttons.

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace corvanta {

class Artwork
{
public:
    static QPixmap splashPicture(const QSize &size);
    static QPixmap aboutPicture(const QSize &size);
    static QPixmap bannerPicture(const QSize &size);
    // Picture imageIndex of the image list (32 × 32, one per chapter, see ListIcons); a null
    // icon for a negative index. Indexes past the list wrap around, so every node of the module
    // tree gets a picture.
    static QIcon listIcon(int imageIndex);
    static int listIconCount();
};

}  // namespace corvanta
