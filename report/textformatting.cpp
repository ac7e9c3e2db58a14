/*
 * Applies character and paragraph formats to a QTextEdit. Character changes go through
 * mergeCharFormat. It formats the selection, or the word under the caret, and sets the caret's
 * format so new typing follows. Block alignment and colour merge into the blocks the cursor
 * touches. Indent and list marks walk the selected blocks one by one inside a single edit block,
 * so each of these commands undoes in one step. Bullets and numbers are plain text prefixes,
 * recognised by their exact text at a paragraph's start.
 */
#include "report/textformatting.h"

#include "doc/docrenderer.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace corvanta {

namespace {

const QString kBullet = QStringLiteral("• ");
// Digits, a dot and a space at the very start of a paragraph.
const QRegularExpression kNumber(QStringLiteral("^\\d+\\. "));

// The blocks from the selection's first to its last (the caret's block without a selection).
QList<QTextBlock> selectedBlocks(const QTextEdit &edit)
{
    // Walks from the block that holds selectionStart to the block that holds selectionEnd; the
    // loop also stops at the document's end.
    const QTextCursor cursor = edit.textCursor();
    const QTextDocument *doc = edit.document();
    QTextBlock block = doc->findBlock(cursor.selectionStart());
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    QList<QTextBlock> blocks;
    for (; block.isValid(); block = block.next()) {
        blocks.append(block);
        if (block == last)
            break;
    }
    return blocks;
}

// Length of the mark at the start of the paragraph, or 0 if there is none: numbering on "12. Text"
// gives 4, and a bullet gives 2.
int markLength(const QString &text, bool numbering)
{
    if (!numbering)
        return text.startsWith(kBullet) ? int(kBullet.size()) : 0;
    const QRegularExpressionMatch match = kNumber.match(text);
    return match.hasMatch() ? int(match.capturedLength()) : 0;
}

void toggleMarks(QTextEdit &edit, bool numbering)
{
    const QList<QTextBlock> blocks = selectedBlocks(edit);
    // If any selected paragraph lacks the mark, marks are added to all of them; marks are removed
    // only when every paragraph has one.
    bool allMarked = true;
    for (const QTextBlock &block : blocks)
        allMarked = allMarked && markLength(block.text(), numbering) > 0;
    // A separate cursor on the document edits block by block, leaving the caret's cursor where it
    // is.
    QTextCursor cursor(edit.document());
    cursor.beginEditBlock();
    int number = 1;
    for (const QTextBlock &block : blocks) {
        cursor.setPosition(block.position());
        const int length = markLength(block.text(), numbering);
        // Selects any existing mark so that insertText replaces it. Numbering "1. a" and "b"
        // therefore gives "1. a" and "2. b", renumbering in sequence.
        cursor.setPosition(block.position() + length, QTextCursor::KeepAnchor);
        if (allMarked)
            cursor.removeSelectedText();
        else
            cursor.insertText(numbering ? QStringLiteral("%1. ").arg(number++) : kBullet);
    }
    cursor.endEditBlock();
}

void mergeBlockFormat(QTextEdit &edit, const QTextBlockFormat &format)
{
    // Merges into every block the cursor's selection touches, then sets the cursor back on the
    // edit.
    QTextCursor cursor = edit.textCursor();
    cursor.mergeBlockFormat(format);
    edit.setTextCursor(cursor);
}

}  // namespace

void TextFormatting::mergeCharFormat(QTextEdit &edit, const QTextCharFormat &format)
{
    QTextCursor cursor = edit.textCursor();
    // mergeCurrentCharFormat below also sets the format for the text typed next.
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    edit.mergeCurrentCharFormat(format);
}

void TextFormatting::setFontFamily(QTextEdit &edit, const QString &family)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    mergeCharFormat(edit, format);
}

bool TextFormatting::setFontSize(QTextEdit &edit, double points)
{
    // The negated test also rejects NaN.
    if (!(points >= 1 && points <= 1638))
        return false;
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeCharFormat(edit, format);
    return true;
}

void TextFormatting::growFont(QTextEdit &edit, double delta)
{
    // Resolves the caret's font against the document's default font, so an unset size is
    // inherited; a size that is still not positive falls back to 12 points.
    const QFont font = edit.currentCharFormat().font().resolve(edit.document()->defaultFont());
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : 12;
    // Shrinking stops at 1 point: a size of 3 with delta -5 gives 1.
    setFontSize(edit, qMax(1.0, size + delta));
}

void TextFormatting::setBold(QTextEdit &edit, bool on)
{
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeCharFormat(edit, format);
}

void TextFormatting::setItalic(QTextEdit &edit, bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    mergeCharFormat(edit, format);
}

void TextFormatting::setUnderline(QTextEdit &edit, bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    mergeCharFormat(edit, format);
}

void TextFormatting::setStrikeOut(QTextEdit &edit, bool on)
{
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    mergeCharFormat(edit, format);
}

void TextFormatting::setOverline(QTextEdit &edit, bool on)
{
    QTextCharFormat format;
    format.setFontOverline(on);
    mergeCharFormat(edit, format);
}

void TextFormatting::setScript(QTextEdit &edit, QTextCharFormat::VerticalAlignment script, bool on)
{
    QTextCharFormat format;
    format.setVerticalAlignment(on ? script : QTextCharFormat::AlignNormal);
    mergeCharFormat(edit, format);
}

void TextFormatting::setTextColor(QTextEdit &edit, const QColor &color)
{
    QTextCharFormat format;
    format.setForeground(color);
    mergeCharFormat(edit, format);
}

void TextFormatting::setTextBackground(QTextEdit &edit, const QColor &color)
{
    QTextCharFormat format;
    format.setBackground(color);
    mergeCharFormat(edit, format);
}

void TextFormatting::setAlignment(QTextEdit &edit, Qt::Alignment alignment)
{
    QTextBlockFormat format;
    // AlignAbsolute makes left and right mean the physical sides, whatever the text direction.
    format.setAlignment(alignment | Qt::AlignAbsolute);
    mergeBlockFormat(edit, format);
}

void TextFormatting::indent(QTextEdit &edit, int steps)
{
    // One step is 24 points in layout pixels. The margin is clamped at 0, so outdenting an
    // unindented paragraph leaves it at 0.
    const double step = DocRenderer::ptToPx(24);
    QTextCursor cursor(edit.document());
    cursor.beginEditBlock();
    for (const QTextBlock &block : selectedBlocks(edit)) {
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(qMax(0.0, format.leftMargin() + steps * step));
        cursor.setPosition(block.position());
        // Writes the block's full format as read, changed only in its left margin, so its other
        // properties stay as they were.
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

void TextFormatting::setParagraphColor(QTextEdit &edit, const QColor &color)
{
    QTextBlockFormat format;
    format.setBackground(color);
    mergeBlockFormat(edit, format);
}

void TextFormatting::toggleBullets(QTextEdit &edit) { toggleMarks(edit, false); }
void TextFormatting::toggleNumbering(QTextEdit &edit) { toggleMarks(edit, true); }

}  // namespace corvanta
