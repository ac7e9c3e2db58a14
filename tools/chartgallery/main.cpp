// chartgallery: draws every chart kind, flat and in 3-D, from a set of sample tables and
// writes the pictures as PNG files, to look at them as a reader of the report would.
// Usage: chartgallery OUTDIR [--grey]   (--grey also writes each picture in grey, as printed)
#include "chart/chartbuild.h"
#include "chart/chartsettings.h"
#include "common/savefile.h"
#include "doc/tablecell.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <memory>

using namespace corvanta;

namespace {

// One sample table and the chart kinds drawn from it; each kind indexes kindName, so it must lie
// in 0 to 4.
struct Sample {
    const char *name;
    const char *title;
    QStringList rows;  // cells separated by "|"
    QList<int> kinds;
};

// A row of count points, labelled 第1周 … and rising with a wave.
QStringList weekly(int count)
{
    // The empty first header cell is the corner above the row labels, so both rows end up count +
    // 1 cells wide.
    QStringList header{QString()};
    QStringList values{QStringLiteral("周销售额")};
    for (int i = 1; i <= count; ++i) {
        header << QStringLiteral("第%1周").arg(i);
        // Value is 100 + 2i + (37i mod 23) with two decimals: i = 1 gives 100 + 2 + 14 = 116.00
        // and i = 2 gives 100 + 4 + 5 = 109.00, so the line climbs but jitters.
        values << QString::number(100 + i * 2 + (i * 37) % 23, 'f', 2);
    }
    return {header.join(QLatin1Char('|')), values.join(QLatin1Char('|'))};
}

const QList<Sample> &samples()
{
    // Built once on first call; rows hold figures as text, some with thousands separators,
    // negatives or "—", so the charts are drawn from cell text of these forms.
    static const QList<Sample> list = {
        {"weekly", "周销售额", weekly(52), {0, 1, 3}},
        {"liquidity", "短期偿债能力指标",
         {"|流动比率|速动比率|现金比率", "2009年|1.38|0.92|0.35", "2008年|1.36|0.90|0.35"},
         {0, 1, 3}},
        {"structure", "资产结构对比",
         {"|2009年|2008年", "流动资产合计|46,580,337.50|40,112,905.10",
          "非流动资产合计|35,720,118.00|33,090,400.25", "所有者权益（或股东权益）合计|52,000,000.00|49,870,112.60"},
         {0, 1, 2, 3}},
        {"profit", "利润变动（万元）",
         {"|2006年|2007年|2008年|2009年", "净利润|-1,234.50|560.00|2,345.10|1,980.75",
          "营业利润|-800.00|-120.00|1,980.00|2,410.30"},
         {0, 1, 3}},
        {"monthly", "月度收入与成本",
         {"|1月|2月|3月|4月|5月|6月|7月|8月|9月|10月|11月|12月",
          "收入|120|135|128|150|162|158|171|180|176|190|205|230",
          "成本|90|101|99|112|118|121|125|131|129|140|150|166",
          "费用|20|22|21|25|27|26|28|29|30|31|33|35"},
         {0, 1, 3}},
        {"single", "营业收入",
         {"|2007年|2008年|2009年", "营业收入|8,120.00|9,430.50|11,002.40"}, {0, 1, 2, 3}},
        {"composition", "资本构成（分析期）",
         {"|短期借款|应付账款|长期借款|所有者权益", "2009年|0.00|1,500.00|0.00|500.00"}, {2}},
        {"shares", "流动资产构成",
         {"|货币资金|应收账款|存货|预付款项|其他应收款|交易性金融资产|应收票据",
          "2009年|12,345.60|22,100.00|30,890.45|1,200.00|800.00|150.00|5,400.00"},
         {2}},
        {"equal", "两期对比", {"|甲|乙|丙|丁", "2009年|1.00|1.00|1.00|1.00", "2008年|1.00|1.00|1.00|1.00"},
         {0, 1, 3}},
        // Two periods chosen and a divisor of zero: the no-figure mark "—" as the report fills it.
        {"gaps", "资产与资本回报率（%）",
         {"|—|2008年|2009年", "总资产报酬率|—|8.88|5.86", "净资产收益率|—|—|8.25", "销售净利率|—|—|—"},
         {0, 1, 3}},
        {"gapinside", "净资产收益率（%）",
         {"|2006年|2007年|2008年|2009年", "净资产收益率|6.10|—|9.20|10.50", "总资产报酬率|5.00|5.50|—|7.00"},
         {0, 1, 3}},
        {"gaugenone", "资本保值增值率（%）", {"|2009年", "保值增值率|—"}, {4}},
        {"gauge", "流动资产占比（%）", {"|占比", "2009年|56.60"}, {4}},
        {"gaugebig", "营业收入（元）", {"|收入", "2009年|46,580,337.50"}, {4}},
    };
    return list;
}

// The first row fixes the column count: "|2009年" gives two columns with an empty corner cell.
// Extra cells in later rows are dropped. Each new cell must hold a text item at index 0.
std::unique_ptr<TableItem> table(const QStringList &rows)
{
    const int cols = int(rows.value(0).split(QLatin1Char('|')).size());
    auto t = std::make_unique<TableItem>(int(rows.size()), cols);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('|'));
        for (int c = 0; c < cells.size() && c < cols; ++c)
            t->cell(r, c)->item(0)->asText()->setText(cells[c]);
    }
    return t;
}

// kind indexes the array directly, so only 0 to 4 are valid.
const char *kindName(int kind)
{
    static const char *names[] = {"line", "bar", "pie", "radar", "gauge"};
    return names[kind];
}

}  // namespace

int main(int argc, char *argv[])
{
    corvanta::IgnoreFileSizeSignal();
    // Falls back to the offscreen platform when none is chosen, so the tool runs without a
    // display; it must be set before QGuiApplication is constructed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        err << "Usage: chartgallery OUTDIR [--grey]\n";
        return 2;
    }
    const QDir out(args.at(1));
    const bool grey = args.contains(QStringLiteral("--grey"));
    if (!QDir().mkpath(out.path())) {
        err << "无法建立目录：" << out.path() << "\n";
        return 1;
    }
    // The table is built once per sample: "weekly" with kinds 0, 1 and 3 yields five pictures,
    // line and bar flat and 3-D plus radar flat.
    for (const Sample &sample : samples()) {
        const std::unique_ptr<TableItem> t = table(sample.rows);
        for (int kind : sample.kinds) {
            for (int a3d : {0, 1}) {
                if (a3d && (kind == 3 || kind == 4))
                    continue;  // radar and gauge draw the same in 3-D
                // Fresh settings per picture, so nothing carries over from the previous chart.
                ChartSettings s;
                s.kind = kind;
                s.a3d = a3d;
                s.orientation = 0;
                s.title = QString::fromUtf8(sample.title);
                s.greenBegin = 30;  // the gauge's ranges, as the demo modules set them
                s.greenEnd = 70;
                s.redBegin = 90;
                s.redEnd = 100;
                // Gives names such as "structure-pie-3d"; the grey copy adds "-grey".
                const QString name = QStringLiteral("%1-%2%3").arg(QString::fromUtf8(sample.name),
                                                                    QString::fromUtf8(kindName(kind)),
                                                                    a3d ? QStringLiteral("-3d") : QString());
                const QImage image = BuildChart(*t, s);
                // A failed save ends the run with exit code 1, keeping the pictures already
                // written.
                if (!image.save(out.filePath(name + QStringLiteral(".png")))) {
                    err << "无法写入：" << name << "\n";
                    return 1;
                }
                if (grey)
                    image.convertToFormat(QImage::Format_Grayscale8).save(out.filePath(name + QStringLiteral("-grey.png")));
            }
        }
    }
    return 0;
}
