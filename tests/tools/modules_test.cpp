// Every shipped module (data/modules/*.module, packed into the program folder's Modules/)
// filled against the sample company, as a user would see it: no "N/A", no "100000000", no
// empty figure and no failed chart, with the default periods, with only one or two periods
// chosen (whose charts then draw no category, series or point for the periods not chosen),
// and for companies whose divisors are zero; and each module's key values equal the
// same figures computed from the workbook by python3-xlrd (tests/tools/workbookvalues.py).
//
// Module writers: add each new module to kModules with its key values, written as Python over
// the workbook: bs(item, p), pl(item, p) and cf(item, p) read 资产负债表, 利润表 and 现金流量表
// for period p (1 the analysis period, 2 and 3 the reference periods); abs() is at hand.
#include "common/numberformat.h"
#include "tests/support/samplecompany.h"
#include "tests/tools/modulerun.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace moduletest;

namespace {

struct KeyValue
{
    const char *name;      // as the module source names it: "营运资本@1"
    const char *expected;  // Python over the workbook
};

struct ModuleCase
{
    const char *module;  // data/modules/<module>.module
    std::vector<KeyValue> values;
    // Rules the report shows, each with a key value it states in every case where its divisors
    // are not zero (for the sample company): {rule, key value}.
    std::vector<std::pair<const char *, const char *>> said = {};
};

#define BS(item, p) "bs('" item "'," #p ")"
#define PL(item, p) "pl('" item "'," #p ")"
#define CF(item, p) "cf('" item "'," #p ")"
#define EQUITY "所有者权益（或股东权益）合计"
#define RETAINED(p) "(" BS("盈余公积", p) " + " BS("未分配利润", p) ")"
#define EXPENSES(p) "(" PL("销售费用", p) " + " PL("管理费用", p) " + " PL("研发费用", p) " + " PL("财务费用", p) ")"
#define OTHERGAINS(p) "(" PL("其他收益", p) " + " PL("投资收益", p) " + " PL("净敞口套期收益", p) " + " PL("公允价值变动收益", p) " + " PL("资产处置收益", p) ")"
#define INFLOWS(p) "(" CF("经营活动现金流入小计", p) " + " CF("投资活动现金流入小计", p) " + " CF("筹资活动现金流入小计", p) ")"
#define OUTFLOWS(p) "(" CF("经营活动现金流出小计", p) " + " CF("投资活动现金流出小计", p) " + " CF("筹资活动现金流出小计", p) ")"
#define LONGINVEST(p) "(" BS("债权投资", p) " + " BS("其他债权投资", p) " + " BS("长期股权投资", p) " + " BS("其他权益工具投资", p) " + " BS("其他非流动金融资产", p) ")"
// ROE in percent from the net margin of period a, the asset turnover of period b and the equity multiplier of period c
#define DUPONT(a, b, c) "(" PL("净利润", a) " / " PL("营业收入", a) " * 100 * " PL("营业收入", b) " / " BS("资产总计", b) " * " BS("资产总计", c) " / " BS(EQUITY, c) ")"
#define ZSCORE(p) "(0.717 * (" BS("流动资产合计", p) " - " BS("流动负债合计", p) ") / " BS("资产总计", p) " + 0.847 * " RETAINED(p) " / " BS("资产总计", p) \
                  " + 3.107 * (" PL("利润总额", p) " + " PL("其中：利息费用", p) ") / " BS("资产总计", p) " + 0.420 * " BS(EQUITY, p) " / " BS("负债合计", p) \
                  " + 0.998 * " PL("营业收入", p) " / " BS("资产总计", p) ")"
// a score's share of its weight: the ratio over its norm, capped at 1 and at least 0
#define CAP(x) "(lambda r: 0 if r < 0 else (1 if r > 1 else r))(" x ")"
// 应收票据 + 应收账款 + 应收款项融资 + 合同资产
#define RECEIVABLES(p) "(" BS("应收票据", p) " + " BS("应收账款", p) " + " BS("应收款项融资", p) " + " BS("合同资产", p) ")"
// Borrowings, bonds and lease liabilities; the short-term part first
#define SHORT_BORROWINGS(p) BS("短期借款", p) " + " BS("交易性金融负债", p) " + " BS("一年内到期的非流动负债", p)
#define INTEREST_BEARING(p) SHORT_BORROWINGS(p) " + " BS("长期借款", p) " + " BS("应付债券", p) " + " BS("租赁负债", p)

const ModuleCase kModules[] = {
    {"ZCJG",
     {
         {"资产总计@1", BS("资产总计", 1)},
         {"流动资产占比@1", BS("流动资产合计", 1) " / " BS("资产总计", 1) " * 100"},
         {"流动资产占比@2", BS("流动资产合计", 2) " / " BS("资产总计", 2) " * 100"},
         {"应收款项占比@1", RECEIVABLES(1) " / " BS("资产总计", 1) " * 100"},
         {"固定资产占比@1", BS("固定资产", 1) " / " BS("资产总计", 1) " * 100"},
         // The sample's three largest classes: 固定资产, 应收款项 and 存货.
         {"前三项占比", "(" BS("固定资产", 1) " + " RECEIVABLES(1) " + " BS("存货", 1) ") / " BS("资产总计", 1) " * 100"},
         {"资产增长率", "(" BS("资产总计", 1) " - " BS("资产总计", 2) ") / " BS("资产总计", 2) " * 100"},
     },
     {{"构成", "流动资产占比@1"}, {"集中度", "前三项占比"}}},
    {"FZJG",
     {
         {"负债比重@1", BS("负债合计", 1) " / (" BS("负债合计", 1) " + " BS("所有者权益（或股东权益）合计", 1) ") * 100"},
         {"流动负债占比@1", BS("流动负债合计", 1) " / " BS("负债合计", 1) " * 100"},
         {"有息负债@1", INTEREST_BEARING(1)},
         {"有息负债占比@1", "(" INTEREST_BEARING(1) ") / " BS("负债合计", 1) " * 100"},
         {"有息负债占比@3", "(" INTEREST_BEARING(3) ") / " BS("负债合计", 3) " * 100"},
         {"现金短债比@1", BS("货币资金", 1) " / (" SHORT_BORROWINGS(1) ")"},
     },
     {{"资金来源", "负债比重@1"}, {"有息负债分析", "有息负债占比@1"}, {"有息负债分析", "现金短债比@1"}}},
    {"YYZB",
     {
         {"营运资本@1", BS("流动资产合计", 1) " - " BS("流动负债合计", 1)},
         {"营运资本万元@1", "(" BS("流动资产合计", 1) " - " BS("流动负债合计", 1) ") / 10000"},
         {"营运资本@2", BS("流动资产合计", 2) " - " BS("流动负债合计", 2)},
         {"营运资本@3", BS("流动资产合计", 3) " - " BS("流动负债合计", 3)},
         {"配置比率@1", "(" BS("流动资产合计", 1) " - " BS("流动负债合计", 1) ") / " BS("流动资产合计", 1) " * 100"},
         {"配置比率@2", "(" BS("流动资产合计", 2) " - " BS("流动负债合计", 2) ") / " BS("流动资产合计", 2) " * 100"},
         {"配置比率@3", "(" BS("流动资产合计", 3) " - " BS("流动负债合计", 3) ") / " BS("流动资产合计", 3) " * 100"},
         {"营运资本变动", "(" BS("流动资产合计", 1) " - " BS("流动负债合计", 1) ") - (" BS("流动资产合计", 2) " - "
                           BS("流动负债合计", 2) ")"},
     },
     {{"水平", "配置比率@1"}, {"水平", "营运资本万元@1"}}},
    {"ZCZL",
     {
         {"应收占收入@1", RECEIVABLES(1) " / " PL("营业收入", 1) " * 100"},
         {"存货占收入@1", BS("存货", 1) " / " PL("营业收入", 1) " * 100"},
         {"长期资产占收入@1", "(" BS("固定资产", 1) " + " BS("在建工程", 1) " + " BS("使用权资产", 1) " + " BS("无形资产", 1) " + "
                               BS("开发支出", 1) " + " BS("长期待摊费用", 1) ") / " PL("营业收入", 1) " * 100"},
         {"应收增长率@1", "(" RECEIVABLES(1) " - " RECEIVABLES(2) ") / abs(" RECEIVABLES(2) ") * 100"},
         {"收入增长率@2", "(" PL("营业收入", 2) " - " PL("营业收入", 3) ") / abs(" PL("营业收入", 3) ") * 100"},
         {"应收增速差", "(" RECEIVABLES(1) " - " RECEIVABLES(2) ") / abs(" RECEIVABLES(2) ") * 100 - (" PL("营业收入", 1) " - "
                        PL("营业收入", 2) ") / abs(" PL("营业收入", 2) ") * 100"},
         {"减值损失率@1", "-(" PL("信用减值损失", 1) " + " PL("资产减值损失", 1) ") / " PL("营业收入", 1) " * 100"},
         {"信用减值率@1", "-" PL("信用减值损失", 1) " / (" RECEIVABLES(1) ") * 100"},
     },
     {{"应收质量", "应收占收入@1"}, {"应收质量", "应收增速差"}, {"减值", "减值损失率@1"}}},
    // 二、偿债能力分析
    {"CZNL",
     {
         {"流动比率@1", BS("流动资产合计", 1) " / " BS("流动负债合计", 1)},
         {"流动比率@2", BS("流动资产合计", 2) " / " BS("流动负债合计", 2)},
         {"流动比率@3", BS("流动资产合计", 3) " / " BS("流动负债合计", 3)},
         {"速动比率@1", "(" BS("流动资产合计", 1) " - " BS("存货", 1) ") / " BS("流动负债合计", 1)},
         {"现金比率@1", BS("货币资金", 1) " / " BS("流动负债合计", 1)},
         {"应收占速动@1", "(" BS("应收票据", 1) " + " BS("应收账款", 1) " + " BS("应收款项融资", 1) ") / (" BS("流动资产合计", 1) " - "
                           BS("存货", 1) ") * 100"},
     },
     {{"水平", "流动比率@1"}, {"水平", "速动比率@1"}, {"水平", "现金比率@1"}}},
    {"XJCZ",
     {
         {"现金流量比率@1", CF("经营活动产生的现金流量净额", 1) " / " BS("流动负债合计", 1) " * 100"},
         {"现金流量比率@3", CF("经营活动产生的现金流量净额", 3) " / " BS("流动负债合计", 3) " * 100"},
         {"现金流量债务比@1", CF("经营活动产生的现金流量净额", 1) " / " BS("负债合计", 1) " * 100"},
         {"现金流量债务比@2", CF("经营活动产生的现金流量净额", 2) " / " BS("负债合计", 2) " * 100"},
     },
     {{"水平", "现金流量比率@1"}, {"水平", "现金流量债务比@1"}}},
    {"ZBGG",
     {
         {"资产负债率@1", BS("负债合计", 1) " / " BS("资产总计", 1) " * 100"},
         {"资产负债率@3", BS("负债合计", 3) " / " BS("资产总计", 3) " * 100"},
         {"产权比率@1", BS("负债合计", 1) " / " BS(EQUITY, 1)},
         {"权益乘数@1", BS("资产总计", 1) " / " BS(EQUITY, 1)},
         {"长期资本负债率@1", BS("非流动负债合计", 1) " / (" BS("非流动负债合计", 1) " + " BS(EQUITY, 1) ") * 100"},
         {"财务杠杆系数@1", "(" PL("利润总额", 1) " + " PL("其中：利息费用", 1) ") / " PL("利润总额", 1)},
         {"有息负债利率@1", PL("其中：利息费用", 1) " / (" INTEREST_BEARING(1) ") * 100"},
         {"杠杆利差", "(" PL("利润总额", 1) " + " PL("其中：利息费用", 1) ") / " BS("资产总计", 1) " * 100 - " PL("其中：利息费用", 1) " / ("
                      INTEREST_BEARING(1) ") * 100"},
     },
     {{"水平", "资产负债率@1"}, {"水平", "长期资本负债率@1"}, {"杠杆效应", "财务杠杆系数@1"}}},
    {"LXBZ",
     {
         {"利息保障倍数@1", "(" PL("利润总额", 1) " + " PL("其中：利息费用", 1) ") / " PL("其中：利息费用", 1)},
         {"利息保障倍数@3", "(" PL("利润总额", 3) " + " PL("其中：利息费用", 3) ") / " PL("其中：利息费用", 3)},
         {"现金利息保障倍数@1", CF("经营活动产生的现金流量净额", 1) " / " PL("其中：利息费用", 1)},
         {"现金利息保障倍数@2", CF("经营活动产生的现金流量净额", 2) " / " PL("其中：利息费用", 2)},
     },
     {{"水平", "利息保障倍数@1"}, {"水平", "现金利息保障倍数@1"}}},

    // 三、营运能力分析
    {"YSZZ",
     {
         {"周转率@1", PL("营业收入", 1) " / " BS("应收账款", 1)},
         {"周转率@3", PL("营业收入", 3) " / " BS("应收账款", 3)},
         {"周转天数@1", BS("应收账款", 1) " * 360 / " PL("营业收入", 1)},
         {"周转天数@2", BS("应收账款", 2) " * 360 / " PL("营业收入", 2)},
         {"广义周转天数@1", "(" BS("应收账款", 1) " + " BS("应收票据", 1) " + " BS("应收款项融资", 1) " + " BS("合同资产", 1)
                             ") * 360 / " PL("营业收入", 1)},
         {"平均周转率@1", PL("营业收入", 1) " / ((" BS("应收账款", 1) " + " BS("应收账款", 2) ") / 2)"},
         {"增速差", "(" BS("应收账款", 1) " / " BS("应收账款", 2) " - " PL("营业收入", 1) " / " PL("营业收入", 2) ") * 100"},
     },
     {{"水平", "周转天数@1"}, {"变动", "周转率@1"}}},
    {"CHZZ",
     {
         {"周转率@1", PL("营业成本", 1) " / " BS("存货", 1)},
         {"周转率@2", PL("营业成本", 2) " / " BS("存货", 2)},
         {"周转天数@1", BS("存货", 1) " * 360 / " PL("营业成本", 1)},
         {"周转天数@3", BS("存货", 3) " * 360 / " PL("营业成本", 3)},
         {"存货占比@1", BS("存货", 1) " / " BS("流动资产合计", 1) " * 100"},
         {"平均周转天数@1", "(" BS("存货", 1) " + " BS("存货", 2) ") / 2 * 360 / " PL("营业成本", 1)},
     },
     {{"水平", "周转率@1"}, {"结论", "周转天数@1"}}},
    {"YYZQ",
     {
         {"应付天数@1", BS("应付账款", 1) " * 360 / " PL("营业成本", 1)},
         {"应付周转率@1", PL("营业成本", 1) " / " BS("应付账款", 1)},
         {"营业周期@1", BS("存货", 1) " * 360 / " PL("营业成本", 1) " + " BS("应收账款", 1) " * 360 / " PL("营业收入", 1)},
         {"现金周期@1", "(" BS("存货", 1) " - " BS("应付账款", 1) ") * 360 / " PL("营业成本", 1) " + " BS("应收账款", 1) " * 360 / "
                         PL("营业收入", 1)},
         {"现金周期@3", "(" BS("存货", 3) " - " BS("应付账款", 3) ") * 360 / " PL("营业成本", 3) " + " BS("应收账款", 3) " * 360 / "
                         PL("营业收入", 3)},
         {"营运资金占用@1", "(" BS("存货", 1) " - " BS("应付账款", 1) " + " BS("应收账款", 1) " * " PL("营业成本", 1) " / "
                             PL("营业收入", 1) ") / 10000"},
     },
     {{"水平", "现金周期@1"}}},
    {"ZCZZ",
     {
         {"流动资产周转率@1", PL("营业收入", 1) " / " BS("流动资产合计", 1)},
         {"固定资产周转率@1", PL("营业收入", 1) " / " BS("固定资产", 1)},
         {"固定资产周转率@2", PL("营业收入", 2) " / " BS("固定资产", 2)},
         {"总资产周转率@1", PL("营业收入", 1) " / " BS("资产总计", 1)},
         {"总资产周转率@3", PL("营业收入", 3) " / " BS("资产总计", 3)},
         {"总资产周转天数@1", BS("资产总计", 1) " * 360 / " PL("营业收入", 1)},
     },
     {{"水平", "总资产周转率@1"}, {"变动", "固定资产周转率@2"}}},

    // 四、盈利能力分析
    {"SRML",
     {
         {"毛利@1", PL("营业收入", 1) " - " PL("营业成本", 1)},
         {"毛利率@1", "(" PL("营业收入", 1) " - " PL("营业成本", 1) ") / " PL("营业收入", 1) " * 100"},
         {"毛利率@3", "(" PL("营业收入", 3) " - " PL("营业成本", 3) ") / " PL("营业收入", 3) " * 100"},
         {"收入增长率", "(" PL("营业收入", 1) " / " PL("营业收入", 2) " - 1) * 100"},
         {"规模影响", "(" PL("营业收入", 1) " - " PL("营业收入", 2) ") * (1 - " PL("营业成本", 2) " / " PL("营业收入", 2) ") / 10000"},
         {"毛利率影响", PL("营业收入", 1) " * ((" PL("营业收入", 1) " - " PL("营业成本", 1) ") / " PL("营业收入", 1) " - (" PL("营业收入", 2)
                        " - " PL("营业成本", 2) ") / " PL("营业收入", 2) ") / 10000"},
     },
     {{"水平", "毛利率@1"}, {"变动", "收入增长率"}}},
    {"QJFY",
     {
         {"销售费用率@1", PL("销售费用", 1) " / " PL("营业收入", 1) " * 100"},
         {"管理费用率@2", PL("管理费用", 2) " / " PL("营业收入", 2) " * 100"},
         {"研发费用率@1", PL("研发费用", 1) " / " PL("营业收入", 1) " * 100"},
         {"财务费用率@1", PL("财务费用", 1) " / " PL("营业收入", 1) " * 100"},
         {"三项费用率@1", "(" PL("销售费用", 1) " + " PL("管理费用", 1) " + " PL("研发费用", 1) ") / " PL("营业收入", 1) " * 100"},
         {"三项费用率@3", "(" PL("销售费用", 3) " + " PL("管理费用", 3) " + " PL("研发费用", 3) ") / " PL("营业收入", 3) " * 100"},
         {"期间费用率@1", "(" PL("销售费用", 1) " + " PL("管理费用", 1) " + " PL("研发费用", 1) " + " PL("财务费用", 1) ") / "
                           PL("营业收入", 1) " * 100"},
         {"费用占毛利@1", "(" PL("销售费用", 1) " + " PL("管理费用", 1) " + " PL("研发费用", 1) " + " PL("财务费用", 1) ") / ("
                           PL("营业收入", 1) " - " PL("营业成本", 1) ") * 100"},
     },
     {{"水平", "期间费用率@1"}, {"变动", "三项费用率@3"}}},
    {"LRJG",
     {
         {"核心利润@1", PL("营业收入", 1) " - " PL("营业成本", 1) " - " PL("税金及附加", 1) " - " PL("销售费用", 1) " - " PL("管理费用", 1)
                         " - " PL("研发费用", 1) " - " PL("财务费用", 1)},
         {"核心比重@1", "(" PL("营业收入", 1) " - " PL("营业成本", 1) " - " PL("税金及附加", 1) " - " PL("销售费用", 1) " - "
                         PL("管理费用", 1) " - " PL("研发费用", 1) " - " PL("财务费用", 1) ") / abs(" PL("利润总额", 1) ") * 100"},
         {"减值比重@1", "(" PL("信用减值损失", 1) " + " PL("资产减值损失", 1) ") / abs(" PL("利润总额", 1) ") * 100"},
         {"其他收益比重@2", PL("其他收益", 2) " / abs(" PL("利润总额", 2) ") * 100"},
         {"营业外比重@1", "(" PL("营业外收入", 1) " - " PL("营业外支出", 1) ") / abs(" PL("利润总额", 1) ") * 100"},
     },
     {{"水平", "核心比重@1"}}},
    {"ZCHB",
     {
         {"总资产报酬率@1", "(" PL("利润总额", 1) " + " PL("其中：利息费用", 1) ") / " BS("资产总计", 1) " * 100"},
         {"总资产报酬率@2", "(" PL("利润总额", 2) " + " PL("其中：利息费用", 2) ") / " BS("资产总计", 2) " * 100"},
         {"总资产净利率@1", PL("净利润", 1) " / " BS("资产总计", 1) " * 100"},
         {"净资产收益率@1", PL("净利润", 1) " / " BS("所有者权益（或股东权益）合计", 1) " * 100"},
         {"净资产收益率@3", PL("净利润", 3) " / " BS("所有者权益（或股东权益）合计", 3) " * 100"},
         {"借款利率@1", PL("其中：利息费用", 1) " / (" INTEREST_BEARING(1) ") * 100"},
         // the spread ZBGG judges with the same bands
         {"利差@1", "(" PL("利润总额", 1) " + " PL("其中：利息费用", 1) ") / " BS("资产总计", 1) " * 100 - " PL("其中：利息费用", 1) " / ("
                    INTEREST_BEARING(1) ") * 100"},
     },
     {{"资产回报", "总资产报酬率@1"}, {"资产回报", "借款利率@1"}, {"资本回报", "净资产收益率@1"}}},

    // 五、发展能力分析
    {"GMZZ",
     {
         {"收入增长率@1", "(" PL("营业收入", 1) " - " PL("营业收入", 2) ") / abs(" PL("营业收入", 2) ") * 100"},
         {"收入增长率@2", "(" PL("营业收入", 2) " - " PL("营业收入", 3) ") / abs(" PL("营业收入", 3) ") * 100"},
         {"资产增长率@1", "(" BS("资产总计", 1) " - " BS("资产总计", 2) ") / abs(" BS("资产总计", 2) ") * 100"},
         {"净资产增长率@1", "(" BS(EQUITY, 1) " - " BS(EQUITY, 2) ") / abs(" BS(EQUITY, 2) ") * 100"},
         // the share of the new assets that debt financed
         {"负债提供比重", "(" BS("负债合计", 1) " - " BS("负债合计", 2) ") / (" BS("资产总计", 1) " - " BS("资产总计", 2) ") * 100"},
     },
     {{"收入增长", "收入增长率@1"}, {"资产增长", "资产增长率@1"}, {"净资产增长", "净资产增长率@1"}}},
    {"SYZZ",
     {
         {"收入增长率@1", "(" PL("营业收入", 1) " - " PL("营业收入", 2) ") / abs(" PL("营业收入", 2) ") * 100"},
         {"营业利润增长率@1", "(" PL("营业利润", 1) " - " PL("营业利润", 2) ") / abs(" PL("营业利润", 2) ") * 100"},
         {"净利润增长率@1", "(" PL("净利润", 1) " - " PL("净利润", 2) ") / abs(" PL("净利润", 2) ") * 100"},
         {"净利润增长率@2", "(" PL("净利润", 2) " - " PL("净利润", 3) ") / abs(" PL("净利润", 3) ") * 100"},
         {"费用影响", "(" EXPENSES(2) " - " EXPENSES(1) ") / 10000"},
         {"规模影响", "(" PL("营业收入", 1) " - " PL("营业收入", 2) ") * (" PL("营业收入", 2) " - " PL("营业成本", 2) ") / "
                      PL("营业收入", 2) " / 10000"},
         // the factors add up to the change in operating profit
         {"其他影响", "(" OTHERGAINS(1) " - " OTHERGAINS(2) ") / 10000"},
         // what lies between operating profit and net profit: the effective tax rate
         {"实际税率@1", PL("所得税费用", 1) " / " PL("利润总额", 1) " * 100"},
         {"实际税率@2", PL("所得税费用", 2) " / " PL("利润总额", 2) " * 100"},
     },
     {{"营业利润分析", "收入增长率@1"}, {"净利润分析", "实际税率@1"}}},
    {"BZZZ",
     {
         {"保值增值率@1", BS(EQUITY, 1) " / " BS(EQUITY, 2) " * 100"},
         {"保值增值率@2", BS(EQUITY, 2) " / " BS(EQUITY, 3) " * 100"},
         {"留存增加额@1", "(" RETAINED(1) " - " RETAINED(2) ") / 10000"},
         {"分配利润@1", "(" PL("净利润", 1) " - " RETAINED(1) " + " RETAINED(2) ") / 10000"},
         {"可持续增长率@1", "(" RETAINED(1) " - " RETAINED(2) ") / " BS(EQUITY, 2) " * 100"},
     },
     {{"保值增值", "保值增值率@1"}, {"可持续增长", "可持续增长率@1"}}},

    // 六、现金流量分析
    {"XJJG",
     {
         {"经营流入占比@1", CF("经营活动现金流入小计", 1) " / " INFLOWS(1) " * 100"},
         {"筹资流入占比@2", CF("筹资活动现金流入小计", 2) " / " INFLOWS(2) " * 100"},
         {"投资流出占比@1", CF("投资活动现金流出小计", 1) " / " OUTFLOWS(1) " * 100"},
         {"购建支出@1", CF("购建固定资产、无形资产和其他长期资产支付的现金", 1)},
         {"还本付息@1", CF("偿还债务支付的现金", 1) " + " CF("分配股利、利润或偿付利息支付的现金", 1)},
         {"投资覆盖百分比@1", CF("经营活动产生的现金流量净额", 1) " / -" CF("投资活动产生的现金流量净额", 1) " * 100"},
     },
     {{"流入结构", "经营流入占比@1"}, {"流出结构", "投资流出占比@1"}}},
    {"SYZL",
     {
         {"盈余现金保障倍数@1", CF("经营活动产生的现金流量净额", 1) " / " PL("净利润", 1)},
         {"盈余现金保障倍数@3", CF("经营活动产生的现金流量净额", 3) " / " PL("净利润", 3)},
         {"销售收现@1", CF("销售商品、提供劳务收到的现金", 1)},
         {"销售现金比率@1", CF("销售商品、提供劳务收到的现金", 1) " / " PL("营业收入", 1)},
         {"现金营运指数@1", CF("经营活动产生的现金流量净额", 1) " / (" CF("经营活动产生的现金流量净额", 1) " - " CF("存货的减少", 1)
                            " - " CF("经营性应收项目的减少", 1) " - " CF("经营性应付项目的增加", 1) ")"},
     },
     {{"保障倍数", "盈余现金保障倍数@1"}, {"收现分析", "销售现金比率@1"}}},
    {"XJZT",
     {
         {"现金再投资比率@1", "(" CF("经营活动产生的现金流量净额", 1) " - " CF("分配股利、利润或偿付利息支付的现金", 1) ") / (" BS("固定资产", 1)
                              " + " LONGINVEST(1) " + " BS("流动资产合计", 1) " - " BS("流动负债合计", 1) ") * 100"},
         {"现金再投资比率@2", "(" CF("经营活动产生的现金流量净额", 2) " - " CF("分配股利、利润或偿付利息支付的现金", 2) ") / (" BS("固定资产", 2)
                              " + " LONGINVEST(2) " + " BS("流动资产合计", 2) " - " BS("流动负债合计", 2) ") * 100"},
         {"现金回收率@1", CF("经营活动产生的现金流量净额", 1) " / " BS("资产总计", 1) " * 100"},
         {"现金满足投资比率@1", CF("经营活动产生的现金流量净额", 1) " / " CF("购建固定资产、无形资产和其他长期资产支付的现金", 1)},
     },
     {{"回收", "现金回收率@1"}}},

    // 七、综合分析
    {"DBFX",
     {
         {"净资产收益率@1", PL("净利润", 1) " / " BS(EQUITY, 1) " * 100"},
         {"销售净利率@2", PL("净利润", 2) " / " PL("营业收入", 2) " * 100"},
         {"总资产周转率@1", PL("营业收入", 1) " / " BS("资产总计", 1)},
         {"权益乘数@1", BS("资产总计", 1) " / " BS(EQUITY, 1)},
         // successive substitution: net margin first, then asset turnover, then the equity multiplier
         {"净利率影响", DUPONT(1, 2, 2) " - " DUPONT(2, 2, 2)},
         {"周转率影响", DUPONT(1, 1, 2) " - " DUPONT(1, 2, 2)},
         {"乘数影响", DUPONT(1, 1, 1) " - " DUPONT(1, 1, 2)},
         {"前净利率影响", DUPONT(2, 3, 3) " - " DUPONT(3, 3, 3)},
     },
     {{"水平", "净资产收益率@1"}}},
    {"FXYJ",
     {
         {"X1@1", "(" BS("流动资产合计", 1) " - " BS("流动负债合计", 1) ") / " BS("资产总计", 1)},
         {"X3@1", "(" PL("利润总额", 1) " + " PL("其中：利息费用", 1) ") / " BS("资产总计", 1)},
         {"Z值@1", ZSCORE(1)},
         {"Z值@2", ZSCORE(2)},
         {"Z值@3", ZSCORE(3)},
     },
     {{"判断", "Z值@1"}}},
    {"ZHPF",
     {
         {"流动得分@1", "10 * " CAP(BS("流动资产合计", 1) " / " BS("流动负债合计", 1) " / 2")},
         {"负债得分@1", "10 * " CAP("(100 - " BS("负债合计", 1) " / " BS("资产总计", 1) " * 100) / 40")},
         {"应收得分@1", "8 * " CAP(PL("营业收入", 1) " / " BS("应收账款", 1) " / 6")},
         {"存货得分@1", "8 * " CAP(PL("营业成本", 1) " / " BS("存货", 1) " / 4")},
         {"收益率得分@1", "12 * " CAP(PL("净利润", 1) " / " BS(EQUITY, 1) " * 100 / 10")},
         {"增长得分@1", "8 * " CAP("(" PL("营业收入", 1) " / " PL("营业收入", 2) " - 1) * 100 / 10")},
         {"现金得分@1", "10 * " CAP(CF("经营活动产生的现金流量净额", 1) " / " PL("净利润", 1))},
         {"利息得分@2", "8 * " CAP("(" PL("利润总额", 2) " + " PL("其中：利息费用", 2) ") / " PL("其中：利息费用", 2) " / 3")},
         // the total of the eleven scores, the figure the gauge and the grade rest on
         {"总分@1", "10 * " CAP(BS("流动资产合计", 1) " / " BS("流动负债合计", 1) " / 2") " + 8 * " CAP("(" BS("流动资产合计", 1) " - " BS("存货", 1) ") / "
                    BS("流动负债合计", 1)) " + 10 * " CAP("(100 - " BS("负债合计", 1) " / " BS("资产总计", 1) " * 100) / 40") " + 8 * "
                    CAP("(" PL("利润总额", 1) " + " PL("其中：利息费用", 1) ") / " PL("其中：利息费用", 1) " / 3") " + 8 * "
                    CAP(PL("营业收入", 1) " / " BS("应收账款", 1) " / 6") " + 8 * " CAP(PL("营业成本", 1) " / " BS("存货", 1) " / 4") " + 8 * "
                    CAP(PL("营业收入", 1) " / " BS("资产总计", 1) " / 0.8") " + 10 * " CAP(PL("净利润", 1) " / " PL("营业收入", 1) " * 100 / 10")
                    " + 12 * " CAP(PL("净利润", 1) " / " BS(EQUITY, 1) " * 100 / 10") " + 8 * "
                    CAP("(" PL("营业收入", 1) " / " PL("营业收入", 2) " - 1) * 100 / 10") " + 10 * "
                    CAP(CF("经营活动产生的现金流量净额", 1) " / " PL("净利润", 1))},
     },
     {{"总评", "现金得分@1"}, {"总评", "总分@1"}}},
};

// Divisors the modules guard: a company with these at zero must still read well.
const char kZeroItems[] = "存货,应收账款,流动负债合计,负债合计,流动资产合计,营业收入,营业成本,财务费用,其中：利息费用,"
                          "经营活动产生的现金流量净额,所有者权益（或股东权益）合计,"
                          // 二
                          "非流动负债合计,"
                          // 三、四
                          "应付账款,固定资产,资产总计,利润总额,净利润,短期借款,一年内到期的非流动负债,长期借款,租赁负债,"
                          // 五、六、七
                          "营业利润,筹资活动现金流入小计,投资活动现金流出小计";

const QString kSample = corvanta::testsupport::SampleWorkbook();
const QString kScript = QStringLiteral(CORVANTA_SOURCE_DIR "/tests/tools/workbookvalues.py");

QJsonObject python(const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{kScript} + args);
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

corvanta::modsource::CompiledModule compiled(const QString &module)
{
    corvanta::modsource::ItemCatalog items;
    EXPECT_TRUE(items.loadFile(QStringLiteral(CORVANTA_SOURCE_DIR "/data/formats/Data.txt")));
    corvanta::modsource::ModuleCompiler compiler(items);
    corvanta::modsource::CompiledModule out;
    EXPECT_TRUE(compiler.compileFile(QStringLiteral(CORVANTA_SOURCE_DIR "/data/modules/") + module + QStringLiteral(".module"), &out))
        << compiler.errors().join(QLatin1Char('\n')).toStdString();
    return out;
}

QString moduleFile(const QString &module)
{
    return QStringLiteral(CORVANTA_PROGRAM_DIR "/Modules/") + module + QStringLiteral(".tqm");
}

QStringList shippedModules()
{
    QStringList names;
    for (const QString &file : QDir(QStringLiteral(CORVANTA_SOURCE_DIR "/data/modules")).entryList({QStringLiteral("*.module")}))
        names << file.section(QLatin1Char('.'), 0, 0);
    return names;
}

// What the reader must never see in a filled report.
void expectReadable(const Filled &f, const QString &what, bool workbookHoldsAHundredMillion)
{
    ASSERT_EQ(f.exitCode, 0) << what.toStdString() << ": " << f.errors.toStdString();
    for (const auto &[tag, text] : f.texts()) {
        EXPECT_FALSE(text.contains(QLatin1String("N/A"))) << what.toStdString() << " [" << tag.toStdString() << "] " << text.toStdString();
        if (!workbookHoldsAHundredMillion) {
            EXPECT_FALSE(text.contains(QLatin1String("100000000")) || text.contains(QLatin1String("100,000,000")))
                << what.toStdString() << " [" << tag.toStdString() << "] " << text.toStdString();
        }
        if (!tag.isEmpty()) {
            EXPECT_FALSE(text.trimmed().isEmpty()) << what.toStdString() << ": the item tagged " << tag.toStdString() << " is empty";
        }
    }
    for (const QString &line : f.lines) {
        EXPECT_FALSE(line.startsWith(QLatin1String("table\t")) && line.contains(QLatin1String("Visible=0")))
            << what.toStdString() << ": a hidden chart table stayed in the report";
        if (line.startsWith(QLatin1String("picture\t"))) {
            EXPECT_TRUE(line.startsWith(QLatin1String("picture\t450x300\t"))) << what.toStdString() << ": a chart failed: " << line.toStdString();
        }
    }
}

// The charts of a fill with fewer periods draw only the figures there are: no category, series
// or point of a period not chosen (nor its "—"), every point one that the fill with all three
// periods draws too, and a point drawn as 0 only where that fill draws 0 as well, so never a 0
// for a figure that is missing. (A figure may differ: a score rescaled for a missing rate.) A
// gauge without its figure shows "—" as its value.
bool isZero(const QString &text)
{
    bool ok = false;
    const double value = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
    return ok && value == 0;
}

void expectChartsDrawOnlyFigures(const Filled &fewer, const Filled &all, const QString &what)
{
    const QString mark = QStringLiteral("—");
    QHash<QString, QString> drawn;  // ImagTag, series and label -> the point's text, with all periods
    QStringList charts;
    for (const QString &line : all.charts) {
        const QStringList f = line.split(QLatin1Char('\t'));
        charts << f.value(1);
        for (qsizetype i = 4; i + 1 < f.size(); i += 2)
            drawn.insert(f.at(1) + QLatin1Char('|') + f.at(3) + QLatin1Char('|') + f.at(i), f.at(i + 1));
    }
    QStringList fewerCharts;
    for (const QString &line : fewer.charts) {
        const QStringList f = line.split(QLatin1Char('\t'));
        const std::string where = what.toStdString() + ": " + line.toStdString();
        fewerCharts << f.value(1);
        EXPECT_NE(f.value(2), QStringLiteral("error")) << where;
        EXPECT_NE(f.value(3), mark) << where;
        for (qsizetype i = 4; i + 1 < f.size(); i += 2) {
            EXPECT_NE(f.at(i), mark) << where;
            if (f.at(2) == QLatin1String("gauge") && f.at(i + 1) == mark)
                continue;
            const QString key = f.at(1) + QLatin1Char('|') + f.at(3) + QLatin1Char('|') + f.at(i);
            ASSERT_TRUE(drawn.contains(key)) << where << ": no such point with all periods: " << f.at(i).toStdString();
            if (isZero(f.at(i + 1))) {
                EXPECT_TRUE(isZero(drawn.value(key))) << where << ": drawn as 0 at " << f.at(i).toStdString() << ", with all periods "
                                                      << drawn.value(key).toStdString();
            }
        }
    }
    fewerCharts.removeDuplicates();
    charts.removeDuplicates();
    EXPECT_EQ(fewerCharts, charts) << what.toStdString();
}

}  // namespace

TEST(Modules, EveryShippedModuleHasItsKeyValuesListed)
{
    QStringList listed;
    for (const ModuleCase &c : kModules)
        listed << QString::fromUtf8(c.module);
    for (const QString &module : shippedModules())
        EXPECT_TRUE(listed.contains(module)) << module.toStdString() << " has no entry in kModules";
}

// A module the tree does not list has no button and no place in the full diagnosis.
TEST(Modules, EveryShippedModuleStandsInTheModuleTree)
{
    QStringList inTree;
    for (const QString &line : readText(QStringLiteral(CORVANTA_SOURCE_DIR "/data/tree/AllTree.txt")).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() == 4 && fields.at(1).trimmed() == QLatin1String("4"))
            inTree << fields.at(0).trimmed().section(QLatin1Char('.'), 0, 0);
    }
    for (const QString &module : shippedModules())
        EXPECT_EQ(inTree.count(module), 1) << module.toStdString() << " in data/tree/AllTree.txt";
    for (const QString &module : inTree)
        EXPECT_TRUE(shippedModules().contains(module)) << module.toStdString() << " has no data/modules/" << module.toStdString() << ".module";
}

TEST(Modules, KeyValuesEqualTheWorkbooksFigures)
{
    const QStringList periods = python({QStringLiteral("periods"), kSample}).value(QStringLiteral("periods")).toVariant().toStringList();
    ASSERT_EQ(periods.size(), 3);
    for (const ModuleCase &c : kModules) {
        const QString module = QString::fromUtf8(c.module);
        SCOPED_TRACE(module.toStdString());
        const corvanta::modsource::CompiledModule m = compiled(module);
        QStringList ids;
        QJsonArray expressions;
        for (const KeyValue &v : c.values) {
            ids << m.idOf(QString::fromUtf8(v.name));
            ASSERT_FALSE(ids.last().isEmpty()) << v.name << " is not a name of " << c.module;
            expressions.append(QString::fromUtf8(v.expected));
        }
        const QJsonObject expected = python({QStringLiteral("values"), kSample}, QJsonDocument(expressions).toJson());
        const Filled f = fill(moduleFile(module), kSample, Periods{periods}, ids);
        ASSERT_EQ(f.exitCode, 0) << f.errors.toStdString();
        QHash<QString, double> wanted;
        for (size_t i = 0; i < c.values.size(); ++i) {
            const QJsonValue want = expected.value(QStringLiteral("values")).toArray().at(qsizetype(i));
            ASSERT_TRUE(want.isDouble()) << expected.value(QStringLiteral("errors")).toArray().at(qsizetype(i)).toString().toStdString();
            bool ok = false;
            const double got = f.values.value(ids.at(qsizetype(i))).toDouble(&ok);
            ASSERT_TRUE(ok) << c.values[i].name << " = " << f.values.value(ids.at(qsizetype(i))).toStdString();
            // Formulas paste the values they read rounded to two decimals.
            EXPECT_NEAR(got, want.toDouble(), 0.01 + 1e-9 * std::fabs(want.toDouble())) << c.values[i].name;
            wanted.insert(QString::fromUtf8(c.values[i].name), got);
        }
        // The sentences state the figures as the report shows them: grouped, two decimals.
        for (const auto &[rule, key] : c.said) {
            const QString figure = corvanta::FormatNumber(wanted.value(QString::fromUtf8(key)), QStringLiteral(",0.00"));
            EXPECT_TRUE(f.tagged(m.idOf(QString::fromUtf8(rule))).contains(figure))
                << rule << " does not say " << key << " = " << figure.toStdString() << ": "
                << f.tagged(m.idOf(QString::fromUtf8(rule))).toStdString();
        }
    }
}

// A fill keeps what it read of the rule database and reads it in one transaction; reading
// afresh at every use, statement by statement, must give every report item and value alike.
TEST(Modules, KeptRuleReadsLeaveEveryReportAsItWas)
{
    const QStringList periods = python({QStringLiteral("periods"), kSample}).value(QStringLiteral("periods")).toVariant().toStringList();
    ASSERT_EQ(periods.size(), 3);
    for (const ModuleCase &c : kModules) {
        const QString module = QString::fromUtf8(c.module);
        const corvanta::modsource::CompiledModule m = compiled(module);
        QStringList ids;
        for (const KeyValue &v : c.values)
            ids << m.idOf(QString::fromUtf8(v.name));
        for (const Periods &p : {Periods{periods}, Periods{periods.mid(0, 1)}}) {
            SCOPED_TRACE((module + QStringLiteral(" ") + p.list.join(QLatin1Char(','))).toStdString());
            const Filled kept = fill(moduleFile(module), kSample, p, ids);
            const Filled fresh = fill(moduleFile(module), kSample, p, ids, false, {QStringLiteral("--fresh-reads")});
            ASSERT_EQ(kept.exitCode, 0) << kept.errors.toStdString();
            ASSERT_EQ(fresh.exitCode, 0) << fresh.errors.toStdString();
            EXPECT_GT(kept.lines.size(), 10);
            EXPECT_EQ(kept.lines, fresh.lines);
            EXPECT_EQ(kept.values, fresh.values);
        }
    }
}

TEST(Modules, ReportsReadWellWhateverPeriodsAreChosen)
{
    const QJsonObject sample = python({QStringLiteral("values"), kSample}, "[]");
    const QStringList periods = sample.value(QStringLiteral("periods")).toVariant().toStringList();
    const bool hundredMillion = sample.value(QStringLiteral("numbers")).toVariant().toList().contains(1e8);
    for (const QString &module : shippedModules()) {
        Filled all;
        for (qsizetype chosen = 3; chosen >= 1; --chosen) {
            const Periods p{periods.mid(0, chosen)};
            const QString what = module + QStringLiteral(" ") + p.list.join(QLatin1Char(','));
            const Filled f = fill(moduleFile(module), kSample, p, {}, true);
            expectReadable(f, what, hundredMillion);
            if (chosen == 3)
                all = f;
            else
                expectChartsDrawOnlyFigures(f, all, what);
        }
    }
}

TEST(Modules, ReportsReadWellWhenDivisorsAreZero)
{
    QTemporaryDir dir;
    const QString zeros = dir.filePath(QStringLiteral("零项目公司.xls"));
    const QString empty = dir.filePath(QStringLiteral("空白公司.xls"));
    python({QStringLiteral("variant"), kSample, zeros, QStringLiteral("--zero"), QString::fromUtf8(kZeroItems)});
    python({QStringLiteral("variant"), kSample, empty, QStringLiteral("--all-zero")});
    const QStringList periods = python({QStringLiteral("periods"), kSample}).value(QStringLiteral("periods")).toVariant().toStringList();
    for (const QString &workbook : {zeros, empty}) {
        for (const QString &module : shippedModules())
            expectReadable(fill(moduleFile(module), workbook, Periods{periods}), module + QStringLiteral(" ") + workbook, false);
    }
}

// A company with losses and negative equity in every year: rates from a negative base are worded,
// never shown as percentages, and nothing else breaks.
TEST(Modules, ReportsReadWellForALossMakingCompany)
{
    QTemporaryDir dir;
    const QString loss = dir.filePath(QStringLiteral("亏损公司.xls"));
    python({QStringLiteral("variant"), kSample, loss, QStringLiteral("--negate"),
            QStringLiteral("营业利润,利润总额,净利润,所有者权益（或股东权益）合计,未分配利润")});
    const QStringList periods = python({QStringLiteral("periods"), kSample}).value(QStringLiteral("periods")).toVariant().toStringList();
    for (const QString &module : shippedModules())
        expectReadable(fill(moduleFile(module), loss, Periods{periods}), module + QStringLiteral(" ") + loss, false);

    const corvanta::modsource::CompiledModule growth = compiled(QStringLiteral("SYZZ"));
    const Filled f = fill(moduleFile(QStringLiteral("SYZZ")), loss, Periods{periods});
    EXPECT_EQ(f.tagged(growth.idOf(QStringLiteral("净利润增幅一"))), QStringLiteral("亏损收窄"));
    EXPECT_EQ(f.tagged(growth.idOf(QStringLiteral("营业利润增幅二"))), QStringLiteral("亏损收窄"));
    EXPECT_TRUE(f.tagged(growth.idOf(QStringLiteral("营业利润分析"))).contains(QStringLiteral("以亏损为基数的增长率没有意义")));
    const corvanta::modsource::CompiledModule capital = compiled(QStringLiteral("BZZZ"));
    const Filled g = fill(moduleFile(QStringLiteral("BZZZ")), loss, Periods{periods});
    EXPECT_FALSE(g.tagged(capital.idOf(QStringLiteral("保值增值"))).contains(QLatin1Char('%')));
}

// Companies whose figures take the rules down their rarer branches, each with words that a
// module's rule must then say (module, rule, words).
struct CompanyCase
{
    const char *file;
    QStringList variant;  // the options of workbookvalues.py variant that make it from the sample
    std::vector<std::tuple<const char *, const char *, const char *>> says;
};

TEST(Modules, CompaniesOffTheBeatenTrackReadWell)
{
    const CompanyCase companies[] = {
        // Sells for cash, keeps no stock, buys for cash.
        {"现销公司.xls",
         {QStringLiteral("--zero"), QStringLiteral("存货,应收账款,应收票据,应收款项融资,合同资产,应付账款")},
         {{"YSZZ", "水平", "期末没有应收账款"}, {"CHZZ", "水平", "期末没有存货"}, {"YYZQ", "水平", "既没有存货也没有应收账款"}}},
        // Sells near cost: a loss in every year, and its equity has gone negative.
        {"亏损公司.xls",
         {QStringLiteral("--scale"), QStringLiteral("营业成本=1.3,营业利润=-1,利润总额=-1,净利润=-1,所有者权益（或股东权益）合计=-1")},
         {{"QJFY", "水平", "费用已超过毛利"},
          {"LRJG", "水平", "核心经营利润亏损"},
          {"LRJG", "变动", "亏损有所收窄"},
          {"ZCHB", "资本回报", "净资产收益率失去经济意义"},
          {"ZCHB", "变动", "亏损有所收窄"}}},
    };
    QTemporaryDir dir;
    const QStringList periods = python({QStringLiteral("periods"), kSample}).value(QStringLiteral("periods")).toVariant().toStringList();
    for (const CompanyCase &c : companies) {
        const QString workbook = dir.filePath(QString::fromUtf8(c.file));
        python(QStringList{QStringLiteral("variant"), kSample, workbook} + c.variant);
        for (const QString &module : shippedModules())
            expectReadable(fill(moduleFile(module), workbook, Periods{periods}), module + QStringLiteral(" ") + workbook, false);
        for (const auto &[module, rule, words] : c.says) {
            const corvanta::modsource::CompiledModule m = compiled(QString::fromUtf8(module));
            const QString id = m.idOf(QString::fromUtf8(rule));
            const Filled f = fill(moduleFile(QString::fromUtf8(module)), workbook, Periods{periods}, {id});
            EXPECT_TRUE(f.tagged(id).contains(QString::fromUtf8(words)))
                << c.file << " " << module << " " << rule << " does not say " << words << ": " << f.tagged(id).toStdString();
        }
    }
}
