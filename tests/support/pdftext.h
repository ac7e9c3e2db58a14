#pragma once
// Test helper: a PDF's text as a reader searching or copying it gets it (pdftotext), and the
// check that every PDF the tests print must pass: its text holds every paragraph of the printed
// documents exactly and in order, and no CJK radical (U+2E80..U+2FDF) standing in for the
// ideograph it looks like.

#include "doc/document.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace corvanta::testsupport {

inline bool HavePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// The PDF's text, pages ended by form feeds, as pdftotext reads it (options before the file).
inline QString PdfText(const QString &pdf, const QStringList &options = {})
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  QStringList(options) << QStringLiteral("-enc") << QStringLiteral("UTF-8") << pdf << QStringLiteral("-"));
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page, in order.
inline QStringList PdfPages(const QString &pdf, const QStringList &options = {})
{
    QStringList pages = PdfText(pdf, options).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The paragraphs of a document: each paragraph's items' texts joined; those of the top level
// (in reading order) apart from those in table cells.
struct DocumentText {
    QStringList flow;
    QStringList cells;
};

inline void CollectParagraphs(const ItemList &items, QStringList *paragraphs, DocumentText *text)
{
    for (const auto &item : items) {
        if (const TableItem *table = item->asTable()) {
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (const TableCell *cell = table->cell(r, c)) {
                        text->cells.append(QString());  // a cell begins a paragraph
                        CollectParagraphs(cell->items(), &text->cells, text);
                    }
            paragraphs->append(QString());  // what follows a table is a paragraph of its own
            continue;
        }
        if (item->startsParagraph() || paragraphs->isEmpty())
            paragraphs->append(QString());
        if (const TextItem *textItem = item->asText())
            paragraphs->last() += textItem->text();
    }
}

inline DocumentText ParagraphTexts(const Document &doc)
{
    DocumentText text;
    CollectParagraphs(doc.items(), &text.flow, &text);
    return text;
}

// Whitespace aside (the ideographic space too): pdftotext breaks lines and puts blanks where the
// page layout does.
inline QString WithoutSpaces(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar ch : text)
        if (!ch.isSpace())
            kept.append(ch);
    return kept;
}

// Whether a table cell's word stands in the text, whole or, where the cell wraps it over lines
// that the reading order puts apart (beside the neighbouring cells' lines), in at most four
// pieces of two characters or more (a last one may be a single character).
inline bool HoldsCellWord(const QString &text, const QString &word)
{
    qsizetype at = 0;
    for (int piece = 0; piece < 4 && at < word.size(); ++piece) {
        qsizetype length = word.size() - at;
        while (length > 0 && !text.contains(word.mid(at, length)))
            --length;
        if (length == 0 || (length < 2 && at + length < word.size()))
            return false;
        at += length;
    }
    return at == word.size();
}

// The PDF's text with its blanks, the margin documents' paragraphs and the page numbers
// (" 第 n页   共m页") taken out; a failure when it holds a radical that the body documents do not.
inline testing::AssertionResult ReadPrintedText(const QString &pdf, const std::vector<const Document *> &bodies,
                                                const std::vector<const Document *> &margins, QString *text)
{
    const QString raw = PdfText(pdf);
    if (raw.trimmed().isEmpty())
        return testing::AssertionFailure() << "no text read from " << pdf.toStdString();
    QString written;
    for (const Document *doc : bodies)
        written += ParagraphTexts(*doc).flow.join(QString()) + ParagraphTexts(*doc).cells.join(QString());
    for (const QChar ch : raw)
        if (ch.unicode() >= 0x2E80 && ch.unicode() <= 0x2FDF && !written.contains(ch))
            return testing::AssertionFailure() << "radical U+" << QString::number(ch.unicode(), 16).toStdString()
                                               << " in the text of " << pdf.toStdString();
    *text = WithoutSpaces(raw);
    for (const Document *doc : margins)
        for (const QString &paragraph : ParagraphTexts(*doc).flow)
            if (!WithoutSpaces(paragraph).isEmpty())
                text->remove(WithoutSpaces(paragraph));
    static const QRegularExpression pageNumber(QStringLiteral("第\\d+页共\\d+页"));
    text->remove(pageNumber);
    return testing::AssertionSuccess();
}

// Checks the PDF's text against the documents printed into it whole. bodies: every paragraph of
// each, in its order (documents may interleave, as the cover's pages stand around the report's),
// and every word of their table cells (HoldsCellWord). margins: the header and footer, which
// stand between the lines of a paragraph running over a page.
inline testing::AssertionResult PdfShowsDocuments(const QString &pdf, const std::vector<const Document *> &bodies,
                                                  const std::vector<const Document *> &margins = {})
{
    QString text;
    if (testing::AssertionResult read = ReadPrintedText(pdf, bodies, margins, &text); !read)
        return read;
    for (const Document *doc : bodies) {
        const DocumentText paragraphs = ParagraphTexts(*doc);
        qsizetype from = 0;
        for (const QString &paragraph : paragraphs.flow) {
            const QString wanted = WithoutSpaces(paragraph);
            if (wanted.isEmpty())
                continue;
            const qsizetype at = text.indexOf(wanted, from);
            if (at < 0)
                return testing::AssertionFailure()
                       << "paragraph \"" << paragraph.toStdString() << "\" not found (in order) in " << pdf.toStdString()
                       << "; the text there reads \"" << text.mid(from, wanted.size() + 40).toStdString() << "\"";
            from = at + wanted.size();
        }
        // Cells stand beside each other and may run over a page: each of their words is looked for.
        for (const QString &cell : paragraphs.cells)
            for (const QString &word : cell.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (!HoldsCellWord(text, word))
                    return testing::AssertionFailure()
                           << "\"" << word.toStdString() << "\" of a table cell not found in " << pdf.toStdString();
    }
    return testing::AssertionSuccess();
}

// The same for some pages of a document without tables: their text is one stretch of its text.
inline testing::AssertionResult PdfShowsPartOf(const QString &pdf, const Document &body,
                                               const std::vector<const Document *> &margins = {})
{
    QString text;
    if (testing::AssertionResult read = ReadPrintedText(pdf, {&body}, margins, &text); !read)
        return read;
    if (!WithoutSpaces(ParagraphTexts(body).flow.join(QString())).contains(text))
        return testing::AssertionFailure() << "the text of " << pdf.toStdString() << " is no stretch of the document's: \""
                                           << text.left(200).toStdString() << "\"";
    return testing::AssertionSuccess();
}

}  // namespace corvanta::testsupport
