#pragma once
// Character and paragraph formatting of the selection (or the caret's word and paragraph) of a
// QTextEdit, as the editing actions of the header, footer and cover editors apply it.

#include <QColor>
#include <QString>
#include <QTextCharFormat>

class QTextEdit;

namespace corvanta {

class TextFormatting {
public:
    // Merges format into the selection, or the word under the caret, and the caret's format.
    static void mergeCharFormat(QTextEdit &edit, const QTextCharFormat &format);
    static void setFontFamily(QTextEdit &edit, const QString &family);
    // False for a size outside 1..1638 points.
    static bool setFontSize(QTextEdit &edit, double points);
    // Changes the caret's size by delta points (kept at 1 point or more).
    static void growFont(QTextEdit &edit, double delta);
    static void setBold(QTextEdit &edit, bool on);
    static void setItalic(QTextEdit &edit, bool on);
    static void setUnderline(QTextEdit &edit, bool on);
    static void setStrikeOut(QTextEdit &edit, bool on);
    static void setOverline(QTextEdit &edit, bool on);
    // Sub- or superscript on, or normal when on is false.
    static void setScript(QTextEdit &edit, QTextCharFormat::VerticalAlignment script, bool on);
    static void setTextColor(QTextEdit &edit, const QColor &color);
    static void setTextBackground(QTextEdit &edit, const QColor &color);

    static void setAlignment(QTextEdit &edit, Qt::Alignment alignment);
    // Moves the selected paragraphs' left indent by steps of 24 points (never below 0).
    static void indent(QTextEdit &edit, int steps);
    static void setParagraphColor(QTextEdit &edit, const QColor &color);
    // Puts "• " (bullets) or "1. ", "2. ", … (numbering) in front of the selected paragraphs,
    // or takes the marks away when every selected paragraph has one already.
    static void toggleBullets(QTextEdit &edit);
    static void toggleNumbering(QTextEdit &edit);
};

}  // namespace corvanta
