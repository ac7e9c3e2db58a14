/*
 * Builds the program's fixed style sheets, page margins and empty documents from a few small
 * helpers. Text styles get their numbers from the order in which they are appended. So
 * addCommonStyles must add styles 0 to 7 in the order of StandardStyles::TextStyleNo, and Mulu,
 * appended after them, becomes number 8. Each document factory pairs one sheet with one page
 * setup. RVStyle1 has no Mulu style, so style number 8 in its documents yields the sheet's spare
 * entry.
 */
#include "doc/standardstyles.h"

namespace corvanta {

namespace {

const QString kSongTi = QStringLiteral("宋体");
const QString kArial = QStringLiteral("Arial");
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kFieldBack(255, 128, 192);  // colour number 12615935

// Fills only these five fields; every other field keeps its TextStyle default.
TextStyle style(const char *name, const QString &family, double size, bool bold, bool unicode)
{
    TextStyle s;
    s.name = QString::fromLatin1(name);
    s.fontFamily = family;
    s.sizePt = size;
    s.bold = bold;
    s.unicode = unicode;
    return s;
}

// Arial 10 pt, underlined, green and marked as hypertext: the look of Jump 2 in every sheet, and
// of Jump 1 in Rvsa and RVStyle1.
TextStyle hyperlink(const char *name, bool unicode)
{
    TextStyle s = style(name, kArial, 10, false, unicode);
    s.underline = true;
    s.color = kGreen;
    s.hypertext = true;
    return s;
}

// Styles 0 to 7 as the three sheets share them but for "Jump 1".
void addCommonStyles(StyleSheet &sheet, const TextStyle &jump1, bool fieldUnicode)
{
    // The append order sets the numbers: this becomes style 0, Keywords 4, Jump 1 5 and Field 7.
    sheet.addTextStyle(style("Normal text", kSongTi, 12, false, true));
    sheet.addTextStyle(style("Heading", kSongTi, 24, true, true));
    sheet.addTextStyle(style("Subheading", kSongTi, 20, true, true));
    sheet.addTextStyle(style("Subheading1", kSongTi, 16, true, true));
    TextStyle keywords = style("Keywords", kArial, 10, false, true);
    keywords.italic = true;
    keywords.color = kMaroon;
    sheet.addTextStyle(keywords);
    sheet.addTextStyle(jump1);
    sheet.addTextStyle(hyperlink("Jump 2", true));
    // fieldUnicode is true only for Rvsv, so the Field style is non-Unicode in Rvsa and RVStyle1.
    TextStyle field = style("Field", kArial, 10, false, fieldUnicode);
    field.backColor = kFieldBack;
    sheet.addTextStyle(field);
}

void addParaStyles(StyleSheet &sheet, int lineSpacing)
{
    ParaStyle normal;
    normal.name = QStringLiteral("Paragraph Style");
    normal.lineSpacingPercent = lineSpacing;
    sheet.addParaStyle(normal);
    // Copied from normal so that Centered keeps the same line spacing; only the name and alignment
    // differ.
    ParaStyle centered = normal;
    centered.name = QStringLiteral("Centered");
    centered.alignment = ParaStyle::Align::Center;
    sheet.addParaStyle(centered);
}

PageSetup a4(double left, double right, double top, double bottom)
{
    // Sets only the four margins, in millimetres; the rest of PageSetup keeps its defaults.
    PageSetup page;
    page.leftMM = left;
    page.rightMM = right;
    page.topMM = top;
    page.bottomMM = bottom;
    return page;
}

}  // namespace

StyleSheet StandardStyles::Rvsv()
{
    StyleSheet sheet;
    // Rvsv's Jump 1 matches Normal text (SongTi 12 pt, no underline, no colour) and differs from
    // it only by being hypertext.
    TextStyle jump1 = style("Jump 1", kSongTi, 12, false, true);
    jump1.hypertext = true;
    addCommonStyles(sheet, jump1, true);
    sheet.addTextStyle(style("Mulu", kArial, 20, false, true));
    addParaStyles(sheet, 150);
    return sheet;
}

StyleSheet StandardStyles::Rvsa()
{
    StyleSheet sheet;
    addCommonStyles(sheet, hyperlink("Jump 1", true), false);
    sheet.addTextStyle(style("Mulu", kArial, 20, false, false));
    addParaStyles(sheet, 150);
    return sheet;
}

StyleSheet StandardStyles::RVStyle1()
{
    StyleSheet sheet;
    addCommonStyles(sheet, hyperlink("Jump 1", true), false);
    addParaStyles(sheet, 100);
    return sheet;
}

PageSetup StandardStyles::RVViewPage() { return a4(25, 25, 25, 25); }
PageSetup StandardStyles::RvOutViewPage() { return a4(25, 25, 25, 25); }
PageSetup StandardStyles::RvAnlalysePage() { return a4(25, 25, 10, 10); }
PageSetup StandardStyles::CoverPage() { return a4(35, 15, 25, 25); }

Document StandardStyles::RVViewDocument() { return Document(Rvsv(), RVViewPage()); }
Document StandardStyles::RvOutViewDocument() { return Document(Rvsv(), RvOutViewPage()); }
Document StandardStyles::RvAnlalyseDocument() { return Document(Rvsa(), RvAnlalysePage()); }
Document StandardStyles::HeaderFooterDocument() { return Document(RVStyle1(), RVViewPage()); }
Document StandardStyles::CoverDocument() { return Document(RVStyle1(), CoverPage()); }

}  // namespace corvanta
