#pragma once
// The pictures of the image list that menu items, button-bar sections and module buttons show:
// one per chapter of the module tree, a coloured tile with a white sign of its subject.

#include <QPixmap>

namespace corvanta {

class ListIcons
{
public:
    // 0 财务状况 (a pie of the balance sheet), 1 偿债能力 (a shield), 2 营运能力 (turning arrows),
    // 3 盈利能力 (a coin), 4 发展能力 (rising bars), 5 现金流量 (flows in and out), 6 综合分析 (a radar).
    static constexpr int kCount = 7;

    // Picture sign (0 .. kCount - 1) drawn at size × size pixels.
    static QPixmap picture(int sign, int size = 32);
};

}  // namespace corvanta
