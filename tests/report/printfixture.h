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
#include "tests/support/pdftext.h"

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

using testsupport::HavePdfToText;

// The text of every page of a PDF, in order, laid out as on the page.
inline QStringList pdfPages(const QString &path) { return testsupport::PdfPages(path, {QStringLiteral("-layout")}); }

}  // namespace corvanta::test
