#include "chart/chartfromtable.h"

#include "chart/chartbuild.h"
#include "chart/chartsettings.h"
#include "chart/chartstockpicture.h"
#include "common/namevalue.h"
#include "doc/doceditor.h"
#include "doc/pictureitem.h"

#include <stdexcept>

namespace corvanta {

namespace {

// The chart of table, or the stock picture when it cannot be made.
QImage chartPicture(const QStringList &itemProps, const TableItem *table)
{
    try {
        if (!table)
            return StockChartPicture();
        return BuildChart(*table, ReadChartSettings(itemProps));
    } catch (...) {
        return StockChartPicture();
    }
}

}  // namespace

PictureItem *FindTaggedPicture(DocEditor *workspace, const QString &imagTag)
{
    if (!workspace)
        return nullptr;
    for (const auto &item : workspace->document().items()) {
        PictureItem *picture = item->asPicture();
        if (picture && picture->tag() == imagTag)
            return picture;
    }
    return nullptr;
}

void ChartFromTable(const QStringList &itemProps, const TableItem *table, DocEditor *workspace)
{
    const QImage image = chartPicture(itemProps, table);
    const QString imagTag = NameValue(itemProps, QStringLiteral("ImagTag"));
    if (PictureItem *picture = FindTaggedPicture(workspace, imagTag)) {
        picture->setImage(image);
        return;
    }
    if (!workspace || !workspace->insertPicture(image))
        throw std::runtime_error("无法把图表图片插入模板工作区");
    workspace->setCaretItemTag(imagTag);
}

}  // namespace corvanta
