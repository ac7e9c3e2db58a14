#include "report/tfrmprintview.h"

#include "common/numbertext.h"
#include "doc/doceditor.h"
#include "doc/docformat.h"
#include "doc/docrenderer.h"
#include "doc/standardstyles.h"
#include "report/contentslist.h"
#include "report/pagenumbering.h"
#include "report/printpreview.h"
#include "shell/windowfront.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace corvanta {

TFrmPrintView *FrmPrintView = nullptr;

namespace {

const double kMarginYMM = 10;
// The page number stands this far above the sheet's bottom edge (plus its 5 units), below the
// footer, where printers still print.
const double kNumberEdgeMM = 5;

// The band at the sheet's foot that the page number takes: from the sheet's edge up to the top
// of the number (see RVPrint1PagePrepaint and the page hook). The footer stands above it.
double numberBandPx()
{
    return DocRenderer::mmToPx(kNumberEdgeMM) + 5 + QFontMetricsF(DocPrint::hookFont()).height();
}

class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

}  // namespace

TFrmPrintView::TFrmPrintView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmPrintView"));
    setWindowTitle(QStringLiteral("FrmPrintView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolbar();
    layout->addWidget(cmb->parentWidget());

    auto *body = new QHBoxLayout;
    auto *stack = new QGridLayout;
    RVPrintPreview2 = new PrintPreview(this);
    RVPrintPreview2->setObjectName(QStringLiteral("RVPrintPreview2"));
    RVPrintPreview1 = new PrintPreview(this);
    RVPrintPreview1->setObjectName(QStringLiteral("RVPrintPreview1"));
    stack->addWidget(RVPrintPreview2, 0, 0);
    stack->addWidget(RVPrintPreview1, 0, 0);  // added last: in front
    body->addLayout(stack, 1);
    ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setFixedWidth(19);
    ScrollBar1->setRange(1, 1);
    ScrollBar1->setPageStep(1);
    body->addWidget(ScrollBar1);
    layout->addLayout(body, 1);

    RVPrintPreview1->setPrint(&RVPrint1);
    RVPrintPreview2->setPrint(&RVPrint2);
    CurPreview = RVPrintPreview1;
    RVPrint1.setPageHook([this](QPainter &painter, int pageNo, const QRectF &pageRect, const QRectF &bodyRect) {
        // The print components have no margins of their own: their print area reaches down to
        // the sheet's lower edge, kept clear of the edge the printer cannot print.
        const double bottom = pageRect.bottom() - DocRenderer::mmToPx(kNumberEdgeMM);
        const QRectF area(bodyRect.topLeft(), QPointF(bodyRect.right(), bottom));
        RVPrint1PagePrepaint(painter, pageNo, !mPrinting, pageRect, area);
    });

    connect(cmb, &QComboBox::currentIndexChanged, this, [this] { ApplyZoom(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    FrmPrintView = this;
}

TFrmPrintView::~TFrmPrintView()
{
    if (FrmPrintView == this)
        FrmPrintView = nullptr;
}

void TFrmPrintView::buildToolbar()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(38);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    cmb = new QComboBox(panel);
    cmb->setObjectName(QStringLiteral("cmb"));
    cmb->setEditable(false);
    cmb->setMaxVisibleItems(20);
    cmb->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("75%"),
                   QStringLiteral("50%"), QStringLiteral("25%"), QStringLiteral("10%"), QStringLiteral("页宽"),
                   QStringLiteral("整页")});
    cmb->setCurrentIndex(-1);
    row->addWidget(cmb);
    Button5 = button(panel, "Button5", QStringLiteral("封面"));
    Button6 = button(panel, "Button6", QStringLiteral("封底"));
    Button1 = button(panel, "Button1", QStringLiteral("首页"));
    Button2 = button(panel, "Button2", QStringLiteral("上一页"));
    Button3 = button(panel, "Button3", QStringLiteral("下一页"));
    Button4 = button(panel, "Button4", QStringLiteral("末页"));
    for (QPushButton *b : {Button5, Button6, Button1, Button2, Button3, Button4}) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(b);
    }
    Label1 = new QLabel(panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance(QStringLiteral(" 第 9999页   共9999页")) + 8);
    row->addWidget(Label1);
    row->addStretch(1);
}

TFrmPrintView::Sources TFrmPrintView::sources() const
{
    return mSources ? mSources() : Sources();
}

// ---- pagination ----

void TFrmPrintView::PrepareReportPreview()
{
    WaitCursor wait;
    const Sources src = sources();
    RVPrint1.setSource(src.RVView ? &src.RVView->document() : nullptr);
    paginateReport(src);
    ScrollBar1->setRange(1, std::max(1, RVPrint1.pageCount()));
    ScrollBar1->setValue(1);
    RVPrintPreview1->setZoomMode(PrintPreview::ZoomMode::FullPage);
    RVPrintPreview1->refresh();
    RVPrintPreview1->First();
}

void TFrmPrintView::PrepareReportPrint()
{
    const Sources src = sources();
    RVPrint1.setSource(src.RVView ? &src.RVView->document() : nullptr);
    takeHeaderDocuments();
    RVPrint1.setHeader(&mHeader);
    RVPrint1.setFooter(&mFooter);
    RVPrint1.HeaderYMM = kMarginYMM;
    RVPrint1.FooterYMM = kMarginYMM;
    RVPrint1.FootBandPx = numberBandPx();
    mReportMargins = true;
    paginateReport(src);
    RVPrintPreview1->refresh();
}

// The full diagnosis and the preview ask for the report's pagination twice in a row, once
// for the preview and once for print: the second finds it made when nothing changed between.
void TFrmPrintView::paginateReport(const Sources &src)
{
    ReportPagination now;
    now.report = src.RVView;
    now.revision = src.RVView ? src.RVView->revision() : 0;
    now.items = src.RVView ? src.RVView->document().itemCount() : 0;
    if (mReportMargins) {
        now.header = DocFormat::save(mHeader);
        now.footer = DocFormat::save(mFooter);
    }
    now.headerYMM = RVPrint1.HeaderYMM;
    now.footerYMM = RVPrint1.FooterYMM;
    now.footBandPx = RVPrint1.FootBandPx;
    if (src.RVView && mReportPagination == now)
        return;
    RVPrint1.paginate();
    mReportPagination = now;
}

void TFrmPrintView::PrepareContentsPrint()
{
    const Sources src = sources();
    RVPrint3.setSource(src.RvAnlalyse ? &src.RvAnlalyse->document() : nullptr);
    takeHeaderDocuments();
    RVPrint3.setHeader(&mHeader);
    RVPrint3.setFooter(&mFooter);
    RVPrint3.HeaderYMM = kMarginYMM;
    RVPrint3.FooterYMM = kMarginYMM;
    RVPrint3.FootBandPx = numberBandPx();  // the contents break into the pages the report has
    RVPrint3.paginate();
}

void TFrmPrintView::PrepareCoverPrint()
{
    mCover = mHeaderDocuments.SRichViewEdit1 ? mHeaderDocuments.SRichViewEdit1() : Document();
    RVPrint2.setSource(&mCover);
    RVPrint2.setHeader(nullptr);
    RVPrint2.setFooter(nullptr);
    RVPrint2.HeaderYMM = 0;
    RVPrint2.FooterYMM = 0;
    RVPrint2.paginate();
    RVPrintPreview2->refresh();
}

void TFrmPrintView::takeHeaderDocuments()
{
    mHeader = mHeaderDocuments.RichViewEdit2 ? mHeaderDocuments.RichViewEdit2() : Document();
    mFooter = mHeaderDocuments.RichViewEdit3 ? mHeaderDocuments.RichViewEdit3() : Document();
}

// ---- contents ----

int TFrmPrintView::PageOfItem(int item) const
{
    // The pages counted are those PageFirstItems was made of, whatever RVPrint1 holds now.
    const int pages = int(PageFirstItems.size());
    for (int p = 1; p <= pages; ++p) {
        if (p == pages)
            return item >= PageFirstItems[size_t(p - 1)] ? p : 0;
        if (PageFirstItems[size_t(p - 1)] <= item && item < PageFirstItems[size_t(p)])
            return p;
    }
    return 0;
}

void TFrmPrintView::BuildContents()
{
    ContentsPages = 0;
    PageFirstItems.clear();
    for (int p = 1; p <= RVPrint1.pageCount(); ++p)
        PageFirstItems.push_back(RVPrint1.firstItemOnPage(p));
    const Sources src = sources();
    if (!src.RVView)
        return;
    const QStringList entries = ContentsList::Collect(
        src.RVView->document(), [this](int item) { return PageOfItem(item); }, src.PageOffset);
    QStringList lines;
    for (const QString &entry : entries)
        lines << ContentsList::Line(entry);
    const QString lineFont = ContentsList::LineFont();
    if (!lineFont.isEmpty())
        src.RVView->document().styles().textStyle(StandardStyles::Jump1).fontFamily = lineFont;
    if (src.RvAnlalyse) {
        measureContents(lines, *src.RvAnlalyse, src.RVView->document());
        PrepareContentsPrint();
        ContentsPages = RVPrint3.pageCount();
    }
    insertContents(lines, *src.RVView);
}

// The measuring copy: the title, an empty paragraph and the lines, on the report's pages in the
// report's styles (the lines in theirs), so that it breaks into the pages the contents will take
// in the report whatever template the workspace held.
void TFrmPrintView::measureContents(const QStringList &lines, DocEditor &workspace, const Document &report)
{
    const bool readOnly = workspace.isReadOnly();
    workspace.setReadOnly(false);
    workspace.clear();
    workspace.document().styles() = report.styles();
    workspace.document().pageSetup() = report.pageSetup();
    workspace.setCurrentParaStyle(StandardStyles::Centered);
    workspace.setCurrentTextStyle(StandardStyles::Mulu);
    workspace.insertText(QStringLiteral("目录\r\n\r\n"));
    workspace.setCurrentTextStyle(StandardStyles::Jump1);
    for (const QString &line : lines)
        workspace.insertText(line + QStringLiteral("\r\n"));
    workspace.format();
    workspace.setReadOnly(readOnly);
}

// The body goes to a new page; the lines, an empty paragraph and the title go in front of it,
// each inserted before the one written just before.
void TFrmPrintView::insertContents(const QStringList &lines, DocEditor &report)
{
    using Placement = DocEditor::CaretPlacement;
    report.format();
    report.insertPageBreak();
    report.format();
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        report.setCurrentParaStyle(StandardStyles::Centered);
        report.setCurrentTextStyle(StandardStyles::Jump1);
        report.insertText(lines[i] + QStringLiteral("\r\n"), Placement::Before);
    }
    report.setCurrentTextStyle(StandardStyles::Mulu);
    report.insertText(QStringLiteral("\r\n"), Placement::Before);
    report.setCurrentParaStyle(StandardStyles::Centered);
    report.setCurrentTextStyle(StandardStyles::Mulu);
    report.insertText(QStringLiteral("目录\r\n"), Placement::After);
    report.format();
}

// ---- page numbers ----

void TFrmPrintView::RVPrint1PagePrepaint(QPainter &Canvas, int PageNo, bool Preview, const QRectF &,
                                         const QRectF &PrintAreaRect)
{
    const QString text = pageNumbering().text(PageNo);
    if (!text.isEmpty()) {
        Canvas.setBrush(Qt::SolidPattern);
        const QFontMetricsF metrics(Canvas.font());
        const double width = metrics.horizontalAdvance(text);
        const QPointF topLeft(PrintAreaRect.right() - width - 5, PrintAreaRect.bottom() - 5 - metrics.height());
        Canvas.drawText(QRectF(topLeft, QSizeF(width, metrics.height())), Qt::AlignLeft | Qt::AlignTop, text);
    }
    if (Preview)
        Label1->setText(text);
}

// A report without the contents of the last full diagnosis (a single module's report) is
// numbered over all its pages.
PageNumbering TFrmPrintView::pageNumbering() const
{
    const Sources src = sources();
    const int pages = RVPrint1.pageCount();
    if (ContentsPages > 0 && src.RVView && holdsContents(src.RVView->document()))
        return PageNumbering(src.PageOffset, ContentsPages, pages);
    return PageNumbering(1, 0, pages);
}

bool TFrmPrintView::holdsContents(const Document &report)
{
    const DocItem *first = report.item(0);
    return first && first->textStyleNo() == StandardStyles::Mulu && report.itemText(0) == QStringLiteral("目录");
}

// ---- the window ----

void TFrmPrintView::ShowReportPreview()
{
    PrepareReportPrint();
    PrepareCoverPrint();
    PrepareReportPreview();
    // Sized to the screen first: without a window manager a maximised state alone does nothing.
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    ShowInFront(*this);
}

void TFrmPrintView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TFrmPrintView::FormShow()
{
    {
        const QSignalBlocker quiet(cmb);  // choosing the entry here is no user's change
        cmb->setCurrentIndex(2);          // "100%"
    }
    CurPreview = RVPrintPreview2;
    ApplyZoom();
    Label1->setText(QStringLiteral("第 %1 页,共 %2 页").arg(RVPrintPreview1->currentPage()).arg(RVPrint1.pageCount()));
}

void TFrmPrintView::ApplyZoom()
{
    QString t = cmb->currentText().trimmed();
    if (t == QStringLiteral("页宽")) {
        CurPreview->setZoomMode(PrintPreview::ZoomMode::PageWidth);
        return;
    }
    if (t == QStringLiteral("整页")) {
        CurPreview->setZoomMode(PrintPreview::ZoomMode::FullPage);
        return;
    }
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    int n = 0;
    if (!IsIntegerText(t, &n))
        n = 0;
    if (n < 10 || n > 500) {
        QMessageBox::critical(this, QStringLiteral("系统提示"), QStringLiteral("请输入 10 至 500"));
        return;
    }
    CurPreview->setZoomPercent(n);
}

void TFrmPrintView::showReportPreview()
{
    CurPreview = RVPrintPreview1;
    RVPrintPreview2->hide();
    RVPrintPreview1->show();
}

void TFrmPrintView::Button1Click()
{
    showReportPreview();
    RVPrintPreview1->First();
}

void TFrmPrintView::Button2Click()
{
    showReportPreview();
    RVPrintPreview1->Prev();
}

void TFrmPrintView::Button3Click()
{
    showReportPreview();
    RVPrintPreview1->Next();
}

void TFrmPrintView::Button4Click()
{
    showReportPreview();
    RVPrintPreview1->Last();
}

// The cover document is taken again as it stands: saved or edited since the last pagination,
// the preview shows it as it would print.
void TFrmPrintView::showCoverPage(int page, const QString &label)
{
    PrepareCoverPrint();
    CurPreview = RVPrintPreview2;
    RVPrintPreview2->show();
    RVPrintPreview1->hide();
    RVPrintPreview2->setCurrentPage(page);
    Label1->setText(label);
}

void TFrmPrintView::Button5Click() { showCoverPage(1, QStringLiteral("封面")); }

void TFrmPrintView::Button6Click() { showCoverPage(2, QStringLiteral("封底")); }

void TFrmPrintView::ScrollBar1Change()
{
    if (ScrollBar1->value() > 0)
        RVPrintPreview1->setCurrentPage(ScrollBar1->value());
}

}  // namespace corvanta
