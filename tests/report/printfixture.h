#pragma once
// A full report as the full diagnosis leaves it (numbered headings and module text in RVView,
// the template workspace beside it), a print-preview window working on it, header, footer and
// cover documents, and PDF text by page through pdftotext.

#include "doc/doceditor.h"
#include "doc/document.h"
#include "doc/pagebreakitem.h"
#include "doc/standardstyles.h"
#include "doc/textitem.h"
#include "report/tfrmprintview.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace corvanta::test {

struct Heading {
    int style;  // 1, 2 or 3
    QString text;
    int bodyParagraphs;  // module text following the heading
};

inline Document textDocument(Document doc, const QStringList &paragraphs, int paraStyle = 0)
{
    for (const QString &text : paragraphs)
        doc.appendItem(std::make_unique<TextItem>(text, 0, paraStyle, true));
    return doc;
}

class PrintFixture {
public:
    Document report = StandardStyles::RVViewDocument();
    Document workspace = StandardStyles::RvAnlalyseDocument();
    DocEditor reportEditor{&report};
    DocEditor workspaceEditor{&workspace};
    int pageOffset = 1;
    Document header = textDocument(StandardStyles::HeaderFooterDocument(), {QStringLiteral("页眉：华源机械诊断报告")}, 1);
    Document footer = textDocument(StandardStyles::HeaderFooterDocument(), {QStringLiteral("页脚：内部资料")}, 1);
    Document cover = coverDocument();
    TFrmPrintView view;

    PrintFixture()
    {
        view.setSources([this] { return TFrmPrintView::Sources{&reportEditor, &workspaceEditor, pageOffset}; });
        TFrmPrintView::HeaderDocuments docs;
        docs.RichViewEdit2 = [this] { return header; };
        docs.RichViewEdit3 = [this] { return footer; };
        docs.SRichViewEdit1 = [this] { return cover; };
        view.setHeaderDocuments(docs);
    }

    static Document coverDocument()
    {
        Document doc = textDocument(StandardStyles::CoverDocument(), {QStringLiteral("封面文字：财务诊断报告")});
        doc.appendItem(std::make_unique<PageBreakItem>());
        doc.appendItem(std::make_unique<TextItem>(QStringLiteral("封底文字：谢谢阅读"), 0, 0, true));
        return doc;
    }

    // The headings in their styles, each followed by paragraphs of module text.
    void writeReport(const std::vector<Heading> &headings)
    {
        for (const Heading &h : headings) {
            report.appendItem(std::make_unique<TextItem>(h.text, h.style, 0, true));
            for (int i = 0; i < h.bodyParagraphs; ++i)
                report.appendItem(std::make_unique<TextItem>(
                    QStringLiteral("第%1段正文：资产负债率与流动比率反映企业的偿债能力。").arg(i + 1), 0, 0, true));
        }
    }

    // The full diagnosis's closing steps.
    void finishReport()
    {
        view.PrepareReportPreview();
        view.PrepareReportPrint();
        view.PrepareCoverPrint();
        view.BuildContents();
    }
};

inline bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// Text folded to compatibility forms, as PDF text is compared: pdftotext reads some glyphs of
// the CJK fonts as radicals (U+2F00 for 一, U+2EDA for 页); full-width forms become ASCII.
inline QString foldPdfText(const QString &text)
{
    return text.normalized(QString::NormalizationForm_KC).replace(QChar(0x2EDA), QChar(0x9875));
}

// The text of every page of a PDF, in order, folded.
inline QStringList pdfPages(const QString &path)
{
    QStringList args{QStringLiteral("-layout")};
    QProcess process;
    process.start(QStringLiteral("pdftotext"), args << path << QStringLiteral("-"));
    process.waitForFinished(60000);
    const QString text = foldPdfText(QString::fromUtf8(process.readAllStandardOutput()));
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

}  // namespace corvanta::test
