#pragma once
// The print-preview window FrmPrintView: the print components of the report, the cover document
// and the contents measuring, the two previews with zoom and page navigation, and what the full
// diagnosis asks of them: pagination, the contents with page numbers and the page numbers.

#include "doc/docprint.h"
#include "doc/document.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace corvanta {

class DocEditor;
class PageNumbering;
class PrintPreview;

class TFrmPrintView : public QWidget
{
    Q_OBJECT
public:
    // What the window works on, asked for at every use: the main window's report RVView, its
    // template workspace RvAnlalyse and PageOffset. No report: no pages.
    struct Sources {
        DocEditor *RVView = nullptr;
        DocEditor *RvAnlalyse = nullptr;
        int PageOffset = 0;
    };
    using SourceProvider = std::function<Sources()>;
    // The header editor's documents as they stand, taken at every pagination; unset: none.
    struct HeaderDocuments {
        std::function<Document()> RichViewEdit2;   // page header
        std::function<Document()> RichViewEdit3;   // page footer
        std::function<Document()> SRichViewEdit1;  // page 1 cover, page 2 back cover
    };

    explicit TFrmPrintView(QWidget *parent = nullptr);
    ~TFrmPrintView() override;

    void setSources(SourceProvider provider) { mSources = std::move(provider); }
    void setHeaderDocuments(HeaderDocuments documents) { mHeaderDocuments = std::move(documents); }
    Sources sources() const;

    // Print components: the report with header and footer, the cover document, the measuring copy.
    DocPrint RVPrint1;
    DocPrint RVPrint2;
    DocPrint RVPrint3;
    // Element p - 1: the first top-level item of RVView on page p of RVPrint1 at the last
    // BuildContents.
    std::vector<int> PageFirstItems;
    int ContentsPages = 0;

    // Paginates the report with the header and footer RVPrint1 has now and resets the preview:
    // scroll bar 1..page count, full page, page 1.
    void PrepareReportPreview();
    // Gives RVPrint1 the header and footer at 10 mm and paginates the report.
    void PrepareReportPrint();
    // The same for the measuring copy in RvAnlalyse through RVPrint3.
    void PrepareContentsPrint();
    // Paginates the cover document without header or footer.
    void PrepareCoverPrint();
    // Lists the headings of RVView with their pages of RVPrint1's present pagination, measures
    // the contents in RvAnlalyse and inserts them at the top of RVView, the body on a new page.
    void BuildContents();
    // The page of RVPrint1's pagination at the last BuildContents holding the top-level item;
    // 0 when none does.
    int PageOfItem(int item) const;
    // RVPrint1's page event: the page number at the bottom right of body pages, also shown in
    // Label1 when the page is previewed.
    void RVPrint1PagePrepaint(QPainter &Canvas, int PageNo, bool Preview, const QRectF &PageRect,
                              const QRectF &PrintAreaRect);

    // The print-preview command: paginates the report as it stands now, with header, footer and
    // contents pages, and the cover document, and shows the window maximised.
    void ShowReportPreview();

    // Components of the window.
    QComboBox *cmb = nullptr;
    QPushButton *Button5 = nullptr;  // "封面"
    QPushButton *Button6 = nullptr;  // "封底"
    QPushButton *Button1 = nullptr;  // "首页"
    QPushButton *Button2 = nullptr;  // "上一页"
    QPushButton *Button3 = nullptr;  // "下一页"
    QPushButton *Button4 = nullptr;  // "末页"
    QLabel *Label1 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    PrintPreview *RVPrintPreview1 = nullptr;  // the report (RVPrint1)
    PrintPreview *RVPrintPreview2 = nullptr;  // the cover document (RVPrint2)
    PrintPreview *CurPreview = nullptr;       // the preview the zoom combo acts on

    // Applies the zoom combo's text to CurPreview; a percentage outside 10..500 is refused
    // with a message.
    void ApplyZoom();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void ScrollBar1Change();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildToolbar();
    void FormShow();
    void showReportPreview();
    void showCoverPage(int page, const QString &label);
    void measureContents(const QStringList &lines, DocEditor &workspace, const Document &report);
    PageNumbering pageNumbering() const;
    static bool holdsContents(const Document &report);
    void insertContents(const QStringList &lines, DocEditor &report);

    void takeHeaderDocuments();
    void paginateReport(const Sources &src);

    SourceProvider mSources;
    HeaderDocuments mHeaderDocuments;
    // The copies the print components paginate.
    Document mHeader;
    Document mFooter;
    Document mCover;
    // What RVPrint1 paginated last: the report at an editing revision (and item count, for a
    // report changed without its editor), the header and footer (their native bytes; empty
    // before the first PrepareReportPrint) and their distances.
    struct ReportPagination {
        const DocEditor *report = nullptr;
        quint64 revision = 0;
        int items = 0;
        QByteArray header;
        QByteArray footer;
        double headerYMM = 0;
        double footerYMM = 0;
        double footBandPx = 0;
        bool operator==(const ReportPagination &other) const = default;
    };
    std::optional<ReportPagination> mReportPagination;
    bool mReportMargins = false;  // RVPrint1 has the header and footer
    bool mPrinting = false;
    friend class ReportPrinter;  // tells the page event whether a page goes to paper
};

extern TFrmPrintView *FrmPrintView;

}  // namespace corvanta
