#pragma once
// Builds a QTextDocument that shows a document: text in its styles (宋体 and SimSun reach a CJK
// serif through the font substitutes), paragraph styles with their line spacing, tables with
// spans and borders, pictures, page breaks, and hypertext styles as links naming their item.
// The layout works at LayoutDpi whatever the screen is, so pages break the same way on screen,
// in the preview, on paper and in PDF.

#include "doc/document.h"
#include "doc/positionmap.h"

#include <QSizeF>
#include <QString>

#include <memory>

class QTextDocument;

namespace corvanta {

class DocRenderer {
public:
    static constexpr double LayoutDpi = 96.0;
    // Block property marking the empty blocks Qt keeps around tables that hold no item.
    static constexpr int StructuralBlockProperty = 0x100000 + 1;  // QTextFormat::UserProperty + 1
    // Block property holding the paragraph style's line spacing in percent, so that reading the
    // editor's document back gives the spacing that was set, whatever fonts the paragraph holds
    // by then (the line distance Qt is given depends on the leading text style's font).
    static constexpr int LineSpacingProperty = 0x100000 + 2;

    // The rendered document, laid out for a body of widthPx (no page height: one long page).
    // When positions is given it receives where every top-level item landed.
    static std::unique_ptr<QTextDocument> render(const Document &doc, double widthPx,
                                                 PositionMap *positions = nullptr);
    // Laid out on pages of pagePx (the body's width and height), for pagination.
    static std::unique_ptr<QTextDocument> render(const Document &doc, const QSizeF &pagePx,
                                                 PositionMap *positions = nullptr);
    // As above for the body width of the document's own page setup.
    static std::unique_ptr<QTextDocument> render(const Document &doc, PositionMap *positions = nullptr);
    // Laid out on whole sheets of the document's page size, its margins as the root frame's
    // margins: for page-layout editing (the cover) and QTextDocument::print(). Headings keep
    // with what follows them as in DocPrint.
    static std::unique_ptr<QTextDocument> renderPages(const Document &doc, PositionMap *positions = nullptr);

    // The link target of a hypertext item with top-level index item, and back (-1: not ours).
    static QString linkForItem(int item);
    static int itemFromLink(const QString &link);

    static double mmToPx(double mm) { return mm / 25.4 * LayoutDpi; }
    static double ptToPx(double pt) { return pt / 72.0 * LayoutDpi; }

private:
    static std::unique_ptr<QTextDocument> build(const Document &doc, PositionMap *positions);
};

}  // namespace corvanta
