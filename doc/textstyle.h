#pragma once
// A numbered text style of a style sheet: font, look, hypertext flag and the encoding flags
// (Unicode flag, character set) that templates switch while they are filled.

#include <QColor>
#include <QString>

namespace corvanta {

struct TextStyle {
    enum class Script { Normal, Subscript, Superscript };

    QString name;
    QString fontFamily = QStringLiteral("Arial");
    double sizePt = 10.0;  // the style sheet's default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool overline = false;
    Script script = Script::Normal;
    QColor color = Qt::black;
    QColor backColor;  // invalid: no background colour
    bool hypertext = false;
    bool unicode = false;
    int charset = 1;  // 1 default character set, 134 GB2312

    // Same look: every property but the name and the encoding flags (text is held as Unicode).
    bool looksLike(const TextStyle &other) const;
    bool operator==(const TextStyle &other) const = default;
};

}  // namespace corvanta
