/*
 * Converts cell borders between widths in points and the pixel-based border properties of a
 * QTextTableCellFormat. SetCellBorderFormat writes a width and a line style for each side, using
 * style none when a width is 0. CellBorderFormat reads each side back as points: a side with no
 * width property takes the table's border, and a side whose style is none gives 0.
 */
#include "doc/cellborderformat.h"

#include "doc/docrenderer.h"

#include <QTextFormat>

namespace corvanta {

namespace {

// The pair of QTextFormat property ids that hold one side's width and its line style.
struct SideProperties {
    int width;
    int style;
};

const SideProperties kLeft{QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle};
const SideProperties kTop{QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle};
const SideProperties kRight{QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle};
const SideProperties kBottom{QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle};

void setSide(QTextTableCellFormat &format, const SideProperties &side, double widthPt)
{
    format.setProperty(side.width, DocRenderer::ptToPx(widthPt));
    format.setProperty(side.style, int(widthPt > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None));
}

double side(const QTextTableCellFormat &format, const SideProperties &side, double tableBorderPt)
{
    if (!format.hasProperty(side.width))
        return tableBorderPt;
    if (format.hasProperty(side.style) && format.intProperty(side.style) == QTextFrameFormat::BorderStyle_None)
        return 0;
    // Converts the stored pixels to points, so LayoutDpi pixels make 72 points.
    return format.doubleProperty(side.width) * 72.0 / DocRenderer::LayoutDpi;
}

}  // namespace

void SetCellBorderFormat(QTextTableCellFormat &format, const CellBorders &borders)
{
    format.setBorderBrush(Qt::black);
    setSide(format, kLeft, borders.left);
    setSide(format, kTop, borders.top);
    setSide(format, kRight, borders.right);
    setSide(format, kBottom, borders.bottom);
}

CellBorders CellBorderFormat(const QTextTableCellFormat &format, double tableBorderPt)
{
    return {side(format, kLeft, tableBorderPt), side(format, kTop, tableBorderPt), side(format, kRight, tableBorderPt),
            side(format, kBottom, tableBorderPt)};
}

}  // namespace corvanta
