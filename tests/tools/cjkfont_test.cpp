// The print fonts that cjkfont derives into the program's Fonts/: the installed faces' glyphs
// under a family of their own, every glyph named by one character, the look-alike radicals left
// out, and text shaped in them drawing only glyphs that characters name; fontconfig reads them.
#include <QFont>
#include <QGlyphRun>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const QString kFonts = QStringLiteral(CORVANTA_PROGRAM_DIR "/Fonts/");

quint32 glyphOf(const QRawFont &font, char32_t c)
{
    const QString text = QString::fromUcs4(&c, 1);
    quint32 glyphs[2] = {0, 0};
    int count = 2;
    font.glyphIndexesForChars(text.constData(), int(text.size()), glyphs, &count);
    return count == 1 ? glyphs[0] : 0;
}

// The glyphs that shaping the text in the family draws.
std::set<quint32> shapedGlyphs(const QString &family, bool bold, const QString &text)
{
    QFont font(family);
    font.setBold(bold);
    font.setPixelSize(20);
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    std::set<quint32> glyphs;
    for (const QGlyphRun &run : layout.glyphRuns())
        if (run.rawFont().familyName() == family)
            for (const quint32 glyph : run.glyphIndexes())
                glyphs.insert(glyph);
    return glyphs;
}

// Report text of every kind: digits and punctuation amid Latin and amid Chinese, dashes and
// ellipses, f-ligature pairs, and ideographs across the common range.
QString reportSample()
{
    QString text = QStringLiteral("Z = 0.717X1 + 0.847X2 (x/y) [a] {b}; fi fl ffi \"ok\" 'q' A-B: 1,234.50 N/A 43.40% "
                                  "资产负债率为43.40%，Z值低于1.23——即“增收不增利”……（注）《表》、：；！？·①");
    for (char32_t c = 0x4E00; c <= 0x9FA5; c += 7)
        text += QString::fromUcs4(&c, 1);
    return text;
}

bool isLookAlike(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2FDF) || c == 0x2003 || c == 0x2012 || c == 0x2329 || c == 0x232A || c == 0x301C;
}

}  // namespace

TEST(PrintFonts, DerivedFacesKeepTheGlyphsAndNameEachByOneCharacter)
{
    const struct {
        const char *file;
        const char *family;
        const char *source;
        bool bold;
    } faces[] = {
        {"CorvantaSerifCJKsc-Regular.otf", "Corvanta Serif CJK SC", "Noto Serif CJK SC", false},
        {"CorvantaSerifCJKsc-Bold.otf", "Corvanta Serif CJK SC", "Noto Serif CJK SC", true},
        {"CorvantaSansMonoCJKsc-Regular.otf", "Corvanta Sans Mono CJK SC", "Noto Sans Mono CJK SC", false},
    };
    for (const auto &face : faces) {
        SCOPED_TRACE(face.file);
        const QRawFont derived(kFonts + QLatin1String(face.file), 20);
        ASSERT_TRUE(derived.isValid());
        EXPECT_EQ(derived.familyName(), QLatin1String(face.family));
        EXPECT_EQ(derived.weight() >= QFont::Bold, face.bold);
        QFont wanted(QLatin1String(face.source));
        wanted.setBold(face.bold);
        const QRawFont source = QRawFont::fromFont(wanted);
        ASSERT_EQ(source.familyName(), QLatin1String(face.source)) << "fonts-noto-cjk is needed";

        int dropped = 0;
        std::map<quint32, char32_t> named;  // glyph -> the lowest character drawing it
        for (char32_t c = 0x20; c < 0x30000; ++c) {
            if (c >= 0xD800 && c < 0xE000)
                continue;
            const quint32 glyph = glyphOf(derived, c);
            const quint32 original = glyphOf(source, c);
            if (glyph == 0 && original != 0) {
                EXPECT_TRUE(isLookAlike(c)) << std::hex << unsigned(c) << " lost";
                ++dropped;
                continue;
            }
            EXPECT_EQ(glyph, original) << std::hex << unsigned(c);
            if (glyph != 0)
                named.emplace(glyph, c);
        }
        EXPECT_GT(dropped, 200);
        for (const quint32 glyph : shapedGlyphs(QLatin1String(face.family), face.bold, reportSample()))
            EXPECT_TRUE(named.count(glyph)) << "shaping draws glyph " << glyph << ", which no character names";
        // A PDF names a glyph by its lowest character: the ideographs' glyphs by the ideographs.
        for (const char32_t c : {U'一', U'比', U'页', U'力', U'自', U'生', U'金', U'非', U'长', U'日', U'目', U'　', U'～'})
            EXPECT_EQ(named[glyphOf(derived, c)], c) << std::hex << unsigned(c);
    }
}

// fontconfig, which the program's text reaches its fonts through, reads their names and styles.
TEST(PrintFonts, FontconfigReadsTheDerivedFaces)
{
    if (QStandardPaths::findExecutable(QStringLiteral("fc-scan")).isEmpty())
        GTEST_SKIP() << "fc-scan (fontconfig) is not installed";
    QProcess scan;
    scan.start(QStringLiteral("fc-scan"), {QStringLiteral("--format"), QStringLiteral("%{family}|%{style}|%{weight}\n"),
                                           kFonts + QStringLiteral("CorvantaSerifCJKsc-Regular.otf"),
                                           kFonts + QStringLiteral("CorvantaSerifCJKsc-Bold.otf"),
                                           kFonts + QStringLiteral("CorvantaSansMonoCJKsc-Regular.otf")});
    ASSERT_TRUE(scan.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(scan.readAllStandardOutput()),
              QStringLiteral("Corvanta Serif CJK SC|Regular|80\nCorvanta Serif CJK SC|Bold|200\n"
                             "Corvanta Sans Mono CJK SC|Regular|80\n"));
}
