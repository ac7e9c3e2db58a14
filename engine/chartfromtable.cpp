/*
 * Fills or places the chart picture for the current table item. chartPicture builds the chart and
 * falls back to the stock picture when CurItem is missing or building throws. ChartFromTable then
 * swaps the image of the first top-level picture tagged with the ImagTag setting, or inserts a new
 * picture at the caret and tags it with that setting.
 */
#include "engine/chartfromtable.h"

#include "doc/doceditor.h"
#include "doc/pictureitem.h"
#include "engine/chartbuild.h"
#include "engine/chartsettings.h"
#include "engine/chartstockpicture.h"
#include "engine/enginecontext.h"

#include <stdexcept>

namespace corvanta {

namespace {

QString imagTag(const EngineContext &ctx)
{
    return ctx.ItemProps.value(QStringLiteral("ImagTag"));
}

// The chart of CurItem, or the stock picture when it cannot be made.
QImage chartPicture(const EngineContext &ctx)
{
    try {
        if (!ctx.CurItem)
            return StockChartPicture();
        return BuildChart(*ctx.CurItem, ReadChartSettings(ctx.ItemProps));
    } catch (...) {
        // catch (...) takes every exception, so a chart that cannot be built never stops the fill.
        return StockChartPicture();
    }
}

void insertPicture(EngineContext &ctx, const QImage &image)
{
    DocEditor *workspace = ctx.RvAnlalyse;
    // Fails both without a workspace and when the workspace refuses the insertion.
    if (!workspace || !workspace->insertPicture(image))
        throw std::runtime_error("无法把图表图片插入模板工作区");
    // The tag is set on the item at the caret, which here is the newly inserted picture.
    workspace->setCaretItemTag(imagTag(ctx));
}

}  // namespace

PictureItem *FindTaggedPicture(EngineContext &ctx)
{
    if (!ctx.RvAnlalyse)
        return nullptr;
    const QString tag = imagTag(ctx);
    for (const auto &item : ctx.RvAnlalyse->document().items()) {
        PictureItem *picture = item->asPicture();
        if (picture && picture->tag() == tag)
            return picture;
    }
    return nullptr;
}

void ChartFromTable(EngineContext &ctx)
{
    const QImage image = chartPicture(ctx);
    if (PictureItem *picture = FindTaggedPicture(ctx))
        picture->setImage(image);
    else
        insertPicture(ctx, image);
}

}  // namespace corvanta
