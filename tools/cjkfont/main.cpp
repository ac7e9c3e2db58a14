// cjkfont: derives the program's CJK print font from an installed one. A PDF writer that names
// each glyph's text by the lowest code point its character map gives it (Qt's does) goes wrong
// in two ways with the installed CJK faces:
//  - some characters share their glyph with another: the Kangxi and supplementary CJK radicals
//    draw with the glyphs of the ideographs they look like (⼀ U+2F00 and 一 U+4E00), the em space
//    with the ideographic space's; the PDF then says "⼀⽐" where the report says "一比";
//  - the layout features a shaper applies by default put in glyphs that no character maps to:
//    other regions' forms and digits in Latin text (locl), ligatures (liga, ccmp, ...); the PDF
//    then has no text for them ("Z = 0.717" reads "Z = .").
// The derived font leaves the look-alikes out of its character map and those features out of
// its layout table, so every glyph the report's text draws is named by its one character. The
// glyphs, metrics and other features are the installed font's; the face's own (Simplified
// Chinese) forms are what its character map gives.
//
// Usage: cjkfont SOURCE FAMILY OUTPUT NEW-FAMILY
//   SOURCE      an OpenType font or collection (.otf, .ttc)
//   FAMILY      the family of the face to take from it ("Noto Serif CJK SC")
//   OUTPUT      the font file to write
//   NEW-FAMILY  the family name of the derived font
#include "charmap.h"
#include "layoutfeatures.h"
#include "nametable.h"
#include "sfntfont.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <map>
#include <set>

using namespace cjkfont;

namespace {

// Look-alikes that give way to the character whose glyph they share.
bool isLookAlike(quint32 c)
{
    return (c >= 0x2E80 && c <= 0x2FDF)  // CJK radicals supplement, Kangxi radicals
        || c == 0x2003                   // em space (the ideographic space's glyph)
        || c == 0x2012                   // figure dash (the en dash's)
        || c == 0x2329 || c == 0x232A    // angle brackets (the CJK ones')
        || c == 0x301C;                  // wave dash (the full-width tilde's)
}

// The substitution features a shaper applies to horizontal text unasked.
const std::set<QByteArray> kDefaultSubstitutions = {"ccmp", "locl", "rlig", "calt", "clig", "liga", "rclt"};

int dropLookAlikes(CharMap &map)
{
    std::set<quint16> owned;  // glyphs drawing a character that is no look-alike
    for (const auto &[c, glyph] : map)
        if (!isLookAlike(c))
            owned.insert(glyph);
    int dropped = 0;
    for (auto it = map.begin(); it != map.end();) {
        if (isLookAlike(it->first) && owned.count(it->second)) {
            it = map.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

const SfntFace *findFace(const std::vector<SfntFace> &faces, const QString &family)
{
    for (const SfntFace &face : faces) {
        const auto name = face.tables.find("name");
        if (name == face.tables.end())
            continue;
        const QString typographic = ReadName(name->second, TypographicFamily);
        if (typographic == family || (typographic.isEmpty() && ReadName(name->second, Family) == family))
            return &face;
    }
    return nullptr;
}

QByteArray renamed(const QByteArray &name, const QString &family)
{
    const QString style = ReadName(name, Subfamily).isEmpty() ? QStringLiteral("Regular") : ReadName(name, Subfamily);
    const QString full = style == QLatin1String("Regular") ? family : family + QLatin1Char(' ') + style;
    QString postScript = family + QLatin1Char('-') + style;
    postScript.remove(QLatin1Char(' '));
    return WriteNameTable({
        {Copyright, ReadName(name, Copyright)},
        {Family, family},
        {Subfamily, style},
        {UniqueId, full + QStringLiteral("; derived from ") + ReadName(name, FullName)},
        {FullName, full},
        {Version, ReadName(name, Version)},
        {PostScriptName, postScript},
        {Description, ReadName(name, FullName) + QStringLiteral(" without the look-alike characters that share "
                                                                "an ideograph's glyph in its character map")},
        {License, ReadName(name, License)},
        {LicenseUrl, ReadName(name, LicenseUrl)},
    });
}

bool derive(const QStringList &args, QString *error)
{
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = args[1] + QStringLiteral(": ") + source.errorString();
        return false;
    }
    std::vector<SfntFace> faces;
    if (!ReadFaces(source.readAll(), &faces, error))
        return false;
    const SfntFace *found = findFace(faces, args[2]);
    if (!found || !found->tables.count("cmap")) {
        *error = QStringLiteral("%1 has no face of the family %2").arg(args[1], args[2]);
        return false;
    }
    SfntFace face = *found;
    CharMap map;
    if (!ReadCharMap(face.tables["cmap"], &map, error))
        return false;
    const int dropped = dropLookAlikes(map);
    if (!WriteCharMap(face.tables["cmap"], map, &face.tables["cmap"], error))
        return false;
    int features = 0;
    if (face.tables.count("GSUB") && !DropFeatures(face.tables["GSUB"], kDefaultSubstitutions, &features, error))
        return false;
    face.tables["name"] = renamed(face.tables["name"], args[4]);
    QSaveFile out(args[3]);
    if (!out.open(QIODevice::WriteOnly) || out.write(WriteFont(face)) < 0 || !out.commit()) {
        *error = args[3] + QStringLiteral(": ") + out.errorString();
        return false;
    }
    QTextStream(stdout) << args[3] << ": " << map.size() << " characters, " << dropped << " look-alikes and "
                        << features << " default substitutions left out\n";
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        QTextStream(stderr) << "usage: cjkfont SOURCE FAMILY OUTPUT NEW-FAMILY\n";
        return 2;
    }
    QString error;
    if (!derive(args, &error)) {
        QTextStream(stderr) << "cjkfont: " << error << '\n';
        return 1;
    }
    return 0;
}
