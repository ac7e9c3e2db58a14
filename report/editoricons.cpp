/*
 * Draws every tool-button picture with QPainter instead of loading image files. pictures() maps an
 * object name to a drawing function written in 20 × 20 grid units, built from the shared helpers
 * glyph, lines, grid, sign, border, indent and colourBar. paint() renders one function into a
 * transparent square pixmap of a given size. icon() looks up a name and paints it at two sizes
 * into a QIcon. Each call to icon() paints afresh; only the name table is kept.
 */
#include "report/editoricons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace corvanta {

namespace {

// Pictures are drawn on a 20 × 20 grid and scaled.
using Draw = std::function<void(QPainter &)>;

// Shared colours: ink for outlines and text, blue for accents, and red for delete and split marks
// and the text-colour bar.
const QColor kInk(48, 48, 48);
const QColor kBlue(38, 92, 168);
const QColor kRed(200, 40, 40);

// Draws text centred in box using DejaVu Serif. pixelSize is in grid units, so after paint's
// scaling 16 becomes 32 real pixels on the 40-pixel icon. style, when given, changes the font
// before use, as in the bold, italic and line-style pictures. Qt substitutes another font if this
// family is missing.
void glyph(QPainter &p, const QString &text, int pixelSize, const std::function<void(QFont &)> &style = nullptr,
           const QRectF &box = QRectF(0, 0, 20, 20))
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(pixelSize);
    if (style)
        style(font);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(box, Qt::AlignCenter, text);
}

// Draws one horizontal stroke per span, from x = first to x = second, moving down by step after
// each. Example with the defaults: four spans land at y = 4, 8, 12 and 16. Flat caps make the
// strokes end exactly at the given x.
void lines(QPainter &p, const QList<std::pair<double, double>> &spans, double top = 4, double step = 4)
{
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::FlatCap));
    double y = top;
    for (const auto &[from, to] : spans) {
        p.drawLine(QPointF(from, y), QPointF(to, y));
        y += step;
    }
}

// A 3 × 3 table; mark(row, col) says which cells to fill.
void grid(QPainter &p, const std::function<bool(int, int)> &mark = nullptr, const QRectF &area = QRectF(2, 3, 16, 14))
{
    // Example with the default area: each cell is 16/3 ≈ 5.33 units wide and 14/3 ≈ 4.67 units
    // high.
    const double w = area.width() / 3, h = area.height() / 3;
    // Cells are filled before the lines are drawn, so the grid lines stay visible on top of the
    // shading.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (mark && mark(r, c))
                p.fillRect(QRectF(area.left() + c * w, area.top() + r * h, w, h), QColor(120, 170, 230));
        }
    }
    p.setPen(QPen(QColor(110, 110, 110), 1));
    // Four vertical and four horizontal lines, for i = 0 to 3, include the outer edges and give
    // three cells each way.
    for (int i = 0; i <= 3; ++i) {
        p.drawLine(QPointF(area.left() + i * w, area.top()), QPointF(area.left() + i * w, area.bottom()));
        p.drawLine(QPointF(area.left(), area.top() + i * h), QPointF(area.right(), area.top() + i * h));
    }
}

// Draws a green plus or a red minus, 6 units across and centred on at; the default position is the
// lower right.
void sign(QPainter &p, bool plus, const QPointF &at = QPointF(15, 15))
{
    p.setPen(QPen(plus ? QColor(20, 140, 40) : kRed, 2.2));
    p.drawLine(at + QPointF(-3, 0), at + QPointF(3, 0));
    if (plus)
        p.drawLine(at + QPointF(0, -3), at + QPointF(0, 3));
}

// Draws a plain grid and then one edge in thick black. The callers pass edges of the grid's
// default area, at x 2 or 18 and y 3 or 17.
void border(QPainter &p, const QLineF &line)
{
    grid(p);
    p.setPen(QPen(Qt::black, 2.4));
    p.drawLine(line);
}

// Four text lines, with the middle two starting at x = 9 to leave room for a triangle. more points
// the triangle right, with its tip at x = 7; less points it left, with its tip at x = 2.
void indent(QPainter &p, bool more)
{
    lines(p, {{2, 18}, {9, 18}, {9, 18}, {2, 18}});
    QPainterPath arrow;
    arrow.moveTo(more ? 2 : 7, 7);
    arrow.lineTo(more ? 7 : 2, 10);
    arrow.lineTo(more ? 2 : 7, 13);
    p.fillPath(arrow, kBlue);
}

// A strip along the bottom, under a glyph, showing a colour.
void colourBar(QPainter &p, const QColor &colour)
{
    p.fillRect(QRectF(3, 16, 14, 3), colour);
}

// Function-local static, built on first use and kept for the life of the program; C++ initialises
// it once even if it is first called from several threads.
const std::map<QString, Draw> &pictures()
{
    static const std::map<QString, Draw> table = {
        {QStringLiteral("ToolButton2"), [](QPainter &p) {
             QPainterPath body;
             body.addRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
             p.fillPath(body, kBlue);
             p.fillRect(QRectF(6, 2.5, 8, 5.5), QColor(200, 205, 215));
             p.fillRect(QRectF(11, 3.5, 2, 3.5), kBlue);
             p.fillRect(QRectF(5, 10.5, 10, 7), Qt::white);
             p.setPen(QPen(QColor(150, 170, 200), 0.8));
             p.drawLine(QPointF(6.5, 13), QPointF(13.5, 13));
             p.drawLine(QPointF(6.5, 15.2), QPointF(13.5, 15.2));
         }},
        {QStringLiteral("rvActionFind1"), [](QPainter &p) {
             p.setPen(QPen(kInk, 2));
             p.drawEllipse(QRectF(3, 3, 9, 9));
             p.drawLine(QPointF(11, 11), QPointF(17, 17));
         }},
        {QStringLiteral("rvActionReplace1"), [](QPainter &p) {
             // Two small glyph boxes, one at the top left and one at the bottom right, joined by a
             // blue hooked line.
             glyph(p, QStringLiteral("ab"), 9, nullptr, QRectF(0, 0, 12, 10));
             glyph(p, QStringLiteral("ac"), 9, nullptr, QRectF(8, 10, 12, 10));
             p.setPen(QPen(kBlue, 1.5));
             p.drawLine(QPointF(4, 12), QPointF(4, 16));
             p.drawLine(QPointF(4, 16), QPointF(8, 16));
         }},
        {QStringLiteral("rvActionCut1"), [](QPainter &p) { glyph(p, QStringLiteral("✂"), 17); }},
        {QStringLiteral("rvActionCopy1"), [](QPainter &p) {
             p.setPen(QPen(kInk, 1.4));
             p.drawRect(QRectF(3, 3, 9, 11));
             p.fillRect(QRectF(8, 7, 9, 11), Qt::white);
             p.drawRect(QRectF(8, 7, 9, 11));
         }},
        {QStringLiteral("rvActionPaste1"), [](QPainter &p) {
             p.fillRect(QRectF(3, 4, 12, 14), QColor(190, 150, 90));
             p.fillRect(QRectF(6, 2, 6, 4), kInk);
             p.fillRect(QRectF(9, 9, 9, 10), Qt::white);
             p.setPen(QPen(kInk, 1));
             p.drawRect(QRectF(9, 9, 9, 10));
         }},
        {QStringLiteral("rvActionUndo1"), [](QPainter &p) { glyph(p, QStringLiteral("↶"), 18); }},
        {QStringLiteral("rvActionRedo1"), [](QPainter &p) { glyph(p, QStringLiteral("↷"), 18); }},
        {QStringLiteral("rvActionInsertPicture1"), [](QPainter &p) {
             p.setPen(QPen(kInk, 1.2));
             p.fillRect(QRectF(2, 4, 16, 12), QColor(200, 225, 250));
             p.drawRect(QRectF(2, 4, 16, 12));
             QPainterPath hill;
             hill.moveTo(3, 15);
             hill.lineTo(8, 9);
             hill.lineTo(12, 13);
             hill.lineTo(14, 11);
             hill.lineTo(17, 15);
             p.fillPath(hill, QColor(60, 140, 60));
         }},
        {QStringLiteral("rvActionInsertTable1"), [](QPainter &p) { grid(p, [](int r, int) { return r == 0; }); }},
        {QStringLiteral("rvActionShowSpecialCharacters1"), [](QPainter &p) { glyph(p, QStringLiteral("¶"), 16); }},
        {QStringLiteral("rvActionTableCellLeftBorder1"), [](QPainter &p) { border(p, QLineF(2, 3, 2, 17)); }},
        {QStringLiteral("rvActionTableCellRightBorder1"), [](QPainter &p) { border(p, QLineF(18, 3, 18, 17)); }},
        {QStringLiteral("rvActionTableCellTopBorder1"), [](QPainter &p) { border(p, QLineF(2, 3, 18, 3)); }},
        {QStringLiteral("rvActionTableCellBottomBorder1"), [](QPainter &p) { border(p, QLineF(2, 17, 18, 17)); }},
        {QStringLiteral("rvActionTableCellAllBorders1"), [](QPainter &p) {
             grid(p);
             p.setPen(QPen(Qt::black, 1.8));
             p.drawRect(QRectF(2, 3, 16, 14));
         }},
        {QStringLiteral("rvActionTableCellNoBorders1"), [](QPainter &p) {
             p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
             p.drawRect(QRectF(2, 3, 16, 14));
             p.drawLine(QPointF(10, 3), QPointF(10, 17));
             p.drawLine(QPointF(2, 10), QPointF(18, 10));
         }},
        {QStringLiteral("rvActionTableInsertColLeft1"), [](QPainter &p) {
             // The insert pictures shade the column or row where the new one goes and put the plus
             // sign over it.
             grid(p, [](int, int c) { return c == 0; });
             sign(p, true, QPointF(5, 10));
         }},
        {QStringLiteral("rvActionTableInsertColRight1"), [](QPainter &p) {
             grid(p, [](int, int c) { return c == 2; });
             sign(p, true, QPointF(15, 10));
         }},
        {QStringLiteral("rvActionTableInsertRowsAbove1"), [](QPainter &p) {
             grid(p, [](int r, int) { return r == 0; });
             sign(p, true, QPointF(10, 5));
         }},
        {QStringLiteral("rvActionTableInsertRowsBelow1"), [](QPainter &p) {
             grid(p, [](int r, int) { return r == 2; });
             sign(p, true, QPointF(10, 15));
         }},
        {QStringLiteral("rvActionTableDeleteRows1"), [](QPainter &p) {
             // The delete pictures shade the middle row or column under a red minus.
             grid(p, [](int r, int) { return r == 1; });
             sign(p, false, QPointF(10, 10));
         }},
        {QStringLiteral("rvActionTableDeleteCols1"), [](QPainter &p) {
             grid(p, [](int, int c) { return c == 1; });
             sign(p, false, QPointF(10, 10));
         }},
        {QStringLiteral("rvActionTableDeleteTable1"), [](QPainter &p) {
             grid(p);
             p.setPen(QPen(kRed, 2.2));
             p.drawLine(QPointF(4, 5), QPointF(16, 15));
             p.drawLine(QPointF(16, 5), QPointF(4, 15));
         }},
        {QStringLiteral("rvActionTableMergeCells1"), [](QPainter &p) {
             // Shades the two left cells of the middle row, then fills the gap from x = 7 to 9
             // across their shared grid line at x ≈ 7.33, so the two cells read as one.
             grid(p, [](int r, int c) { return r == 1 && c < 2; });
             p.fillRect(QRectF(7, 8, 2, 4), QColor(120, 170, 230));
         }},
        {QStringLiteral("rvActionTableSplitCells1"), [](QPainter &p) {
             // The red vertical line at x = 10 cuts through the shaded centre cell, which spans x
             // ≈ 7.33 to 12.67.
             grid(p, [](int r, int c) { return r == 1 && c == 1; });
             p.setPen(QPen(kRed, 1.6));
             p.drawLine(QPointF(10, 6), QPointF(10, 14));
         }},
        {QStringLiteral("rvActionFontBold1"), [](QPainter &p) { glyph(p, QStringLiteral("B"), 16, [](QFont &f) { f.setBold(true); }); }},
        {QStringLiteral("rvActionFontItalic1"), [](QPainter &p) { glyph(p, QStringLiteral("I"), 16, [](QFont &f) { f.setItalic(true); }); }},
        {QStringLiteral("rvActionFontUnderline1"), [](QPainter &p) { glyph(p, QStringLiteral("U"), 15, [](QFont &f) { f.setUnderline(true); }); }},
        {QStringLiteral("rvActionFontStrikeout1"), [](QPainter &p) { glyph(p, QStringLiteral("S"), 15, [](QFont &f) { f.setStrikeOut(true); }); }},
        {QStringLiteral("rvActionFontOverline1"), [](QPainter &p) { glyph(p, QStringLiteral("O"), 15, [](QFont &f) { f.setOverline(true); }); }},
        {QStringLiteral("rvActionSubscript1"), [](QPainter &p) { glyph(p, QStringLiteral("x₂"), 14); }},
        {QStringLiteral("rvActionSuperscript1"), [](QPainter &p) { glyph(p, QStringLiteral("x²"), 14); }},
        {QStringLiteral("rvActionFontGrowOnePoint1"), [](QPainter &p) {
             glyph(p, QStringLiteral("A"), 16, nullptr, QRectF(0, 2, 14, 18));
             sign(p, true, QPointF(16, 5));
         }},
        {QStringLiteral("rvActionFontShrinkOnePoint1"), [](QPainter &p) {
             glyph(p, QStringLiteral("A"), 12, nullptr, QRectF(0, 4, 14, 16));
             sign(p, false, QPointF(16, 5));
         }},
        {QStringLiteral("rvActionFontColor1"), [](QPainter &p) {
             glyph(p, QStringLiteral("A"), 14, nullptr, QRectF(0, 0, 20, 16));
             colourBar(p, kRed);
         }},
        {QStringLiteral("rvActionFontBackColor1"), [](QPainter &p) {
             p.fillRect(QRectF(2, 2, 16, 16), QColor(255, 230, 80));
             glyph(p, QStringLiteral("A"), 14);
         }},
        {QStringLiteral("rvActionAlignLeft1"), [](QPainter &p) { lines(p, {{2, 18}, {2, 12}, {2, 18}, {2, 12}}); }},
        {QStringLiteral("rvActionAlignCenter"), [](QPainter &p) { lines(p, {{2, 18}, {5, 15}, {2, 18}, {5, 15}}); }},
        {QStringLiteral("rvActionAlignRight1"), [](QPainter &p) { lines(p, {{2, 18}, {8, 18}, {2, 18}, {8, 18}}); }},
        {QStringLiteral("rvActionAlignJustify1"), [](QPainter &p) { lines(p, {{2, 18}, {2, 18}, {2, 18}, {2, 18}}); }},
        {QStringLiteral("rvActionParaBullets1"), [](QPainter &p) {
             // Three lines at y = 5, 10 and 15, each with a dot at x = 3.5.
             lines(p, {{7, 18}, {7, 18}, {7, 18}}, 5, 5);
             p.setBrush(kInk);
             p.setPen(Qt::NoPen);
             for (int y : {5, 10, 15})
                 p.drawEllipse(QPointF(3.5, y), 1.6, 1.6);
         }},
        {QStringLiteral("rvActionParaNumbering1"), [](QPainter &p) {
             // Digits 1 to 3 in 6-unit-high boxes starting at y = 2, 7 and 12, which centre on 5,
             // 10 and 15, the heights of the lines.
             lines(p, {{8, 18}, {8, 18}, {8, 18}}, 5, 5);
             for (int i = 0; i < 3; ++i)
                 glyph(p, QString::number(i + 1), 6, nullptr, QRectF(0, 2 + 5 * i, 7, 6));
         }},
        {QStringLiteral("rvActionIndentDec1"), [](QPainter &p) { indent(p, false); }},
        {QStringLiteral("rvActionIndentInc1"), [](QPainter &p) { indent(p, true); }},
        {QStringLiteral("rvActionParaColor1"), [](QPainter &p) {
             // A pale blue block behind four lines, the last one shorter like the end of a
             // paragraph.
             p.fillRect(QRectF(1, 2, 18, 16), QColor(190, 225, 255));
             lines(p, {{3, 17}, {3, 17}, {3, 17}, {3, 12}});
         }},
    };
    return table;
}

QPixmap paint(const Draw &draw, int side)
{
    // The transparent fill lets the button background show around the drawing.
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Scaling by side/20 maps the grid onto the pixmap, so a side of 20 draws at 1:1 and a side of
    // 40 at 2:1.
    painter.scale(side / 20.0, side / 20.0);
    draw(painter);
    return pixmap;
}

}  // namespace

QIcon EditorIcons::icon(const QString &name)
{
    const auto found = pictures().find(name);
    // A name with no picture gives a default-constructed, null QIcon.
    if (found == pictures().end())
        return {};
    QIcon icon;
    // With two sizes, QIcon can pick the 40-pixel pixmap for larger buttons or high-density
    // screens instead of scaling the 20-pixel one up.
    for (int side : {20, 40})
        icon.addPixmap(paint(found->second, side));
    return icon;
}

}  // namespace corvanta
