#!/usr/bin/env python3
"""Checks the shipped sample company's workbook as python3-xlrd reads it, independently of
Corvanta's own reader:

    check_sample.py SAMPLE.xls TEMPLATE

TEMPLATE is the organised-data template Formats/$Data. The sample must carry the template's
items in its order, and its statements must hold together: every total is the sum of its
lines, the balance sheet balances, the income statement's subtotals follow from their lines,
retained earnings roll forward, the cash-flow statement ends on 货币资金 and starts on the
previous year's end, and the indirect method reconciles to the direct one. Last, the figures
tell the story that data/workbooks/README.md tells and the analysis modules rely on.
Prints every fault and exits with 1 when there is one.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from itemvalue import Statements  # noqa: E402

PERIODS = ['2025年', '2024年', '2023年']
SHEETS = ['资产负债表', '利润表', '现金流量表']
# Dividends declared and paid in each year, as the company's story has them.
DIVIDENDS = {'2025年': 18000000, '2024年': 24000000}

CURRENT_ASSETS = ['货币资金', '交易性金融资产', '衍生金融资产', '应收票据', '应收账款', '应收款项融资', '预付款项',
                  '其他应收款', '存货', '合同资产', '持有待售资产', '一年内到期的非流动资产', '其他流动资产']
NONCURRENT_ASSETS = ['债权投资', '其他债权投资', '长期应收款', '长期股权投资', '其他权益工具投资', '其他非流动金融资产',
                     '投资性房地产', '固定资产', '在建工程', '生产性生物资产', '油气资产', '使用权资产', '无形资产',
                     '开发支出', '商誉', '长期待摊费用', '递延所得税资产', '其他非流动资产']
CURRENT_LIABILITIES = ['短期借款', '交易性金融负债', '衍生金融负债', '应付票据', '应付账款', '预收款项', '合同负债',
                       '应付职工薪酬', '应交税费', '其他应付款', '持有待售负债', '一年内到期的非流动负债', '其他流动负债']
NONCURRENT_LIABILITIES = ['长期借款', '应付债券', '租赁负债', '长期应付款', '预计负债', '递延收益', '递延所得税负债',
                          '其他非流动负债']
EQUITY = ['实收资本（或股本）', '其他权益工具', '资本公积', '-减：库存股', '其他综合收益', '专项储备', '盈余公积',
          '未分配利润']
OPERATING_PROFIT = ['营业收入', '-营业成本', '-税金及附加', '-销售费用', '-管理费用', '-研发费用', '-财务费用', '其他收益',
                    '投资收益', '净敞口套期收益', '公允价值变动收益', '信用减值损失', '资产减值损失', '资产处置收益']
OCI_FIXED = ['重新计量设定受益计划变动额', '权益法下不能转损益的其他综合收益', '其他权益工具投资公允价值变动',
             '企业自身信用风险公允价值变动']
OCI_RECYCLED = ['权益法下可转损益的其他综合收益', '其他债权投资公允价值变动', '金融资产重分类计入其他综合收益的金额',
                '其他债权投资信用减值准备', '现金流量套期储备', '外币财务报表折算差额']
OPERATING_IN = ['销售商品、提供劳务收到的现金', '收到的税费返还', '收到其他与经营活动有关的现金']
OPERATING_OUT = ['购买商品、接受劳务支付的现金', '支付给职工以及为职工支付的现金', '支付的各项税费',
                 '支付其他与经营活动有关的现金']
INVESTING_IN = ['收回投资收到的现金', '取得投资收益收到的现金', '处置固定资产、无形资产和其他长期资产收回的现金净额',
                '处置子公司及其他营业单位收到的现金净额', '收到其他与投资活动有关的现金']
INVESTING_OUT = ['购建固定资产、无形资产和其他长期资产支付的现金', '投资支付的现金', '取得子公司及其他营业单位支付的现金净额',
                 '支付其他与投资活动有关的现金']
FINANCING_IN = ['吸收投资收到的现金', '取得借款收到的现金', '收到其他与筹资活动有关的现金']
FINANCING_OUT = ['偿还债务支付的现金', '分配股利、利润或偿付利息支付的现金', '支付其他与筹资活动有关的现金']
INDIRECT = ['净利润', '资产减值准备', '信用减值损失', '固定资产折旧、油气资产折耗、生产性生物资产折旧', '使用权资产折旧',
            '无形资产摊销', '长期待摊费用摊销', '处置固定资产、无形资产和其他长期资产的损失', '固定资产报废损失',
            '公允价值变动损失', '财务费用', '投资损失', '递延所得税资产减少', '递延所得税负债增加', '存货的减少',
            '经营性应收项目的减少', '经营性应付项目的增加', '其他']


class Check:
    def __init__(self, sample, template):
        self.book = Statements(sample)
        self.template = Statements(template)
        self.faults = []

    def fault(self, text):
        self.faults.append(text)

    def v(self, sheet, item, period):
        value = self.book.value(sheet, item, period)
        if not isinstance(value, float):
            self.fault('%s %s %s 不是数值：%r' % (sheet, item, period, value))
            return 0.0
        return value

    def total(self, sheet, lines, period):
        """The signed sum of lines; a line written "-name" is subtracted."""
        return sum(-self.v(sheet, n[1:], period) if n.startswith('-') else self.v(sheet, n, period) for n in lines)

    def equal(self, what, got, expected, period, tolerance=0.005):
        if abs(got - expected) > tolerance:
            self.fault('%s %s：%.2f，应为 %.2f' % (period, what, got, expected))

    def sums(self, sheet, total, lines, period):
        self.equal('%s %s' % (sheet, total), self.v(sheet, total, period), self.total(sheet, lines, period), period)

    def layout(self):
        for sheet in SHEETS:
            if self.book.periods(sheet) != PERIODS:
                self.fault('%s 的期间为 %s，应为 %s' % (sheet, self.book.periods(sheet), PERIODS))
            if self.book.items(sheet) != self.template.items(sheet):
                self.fault('%s 的项目与整理后数据模板不一致' % sheet)

    def balance_sheet(self, p):
        s = '资产负债表'
        self.sums(s, '流动资产合计', CURRENT_ASSETS, p)
        self.sums(s, '非流动资产合计', NONCURRENT_ASSETS, p)
        self.sums(s, '资产总计', ['流动资产合计', '非流动资产合计'], p)
        self.sums(s, '流动负债合计', CURRENT_LIABILITIES, p)
        self.sums(s, '非流动负债合计', NONCURRENT_LIABILITIES, p)
        self.sums(s, '负债合计', ['流动负债合计', '非流动负债合计'], p)
        self.sums(s, '所有者权益（或股东权益）合计', EQUITY, p)
        self.sums(s, '负债和所有者权益（或股东权益）总计', ['负债合计', '所有者权益（或股东权益）合计'], p)
        self.equal('资产总计与负债和所有者权益总计', self.v(s, '资产总计', p),
                   self.v(s, '负债和所有者权益（或股东权益）总计', p), p)
        for parent in ['应付债券', '其他权益工具']:
            parts = self.total(s, [parent + '：优先股', parent + '：永续债'], p)
            if parts > self.v(s, parent, p) + 0.005:
                self.fault('%s %s 的“其中”行之和大于该项目' % (p, parent))

    def income_statement(self, p):
        s = '利润表'
        self.sums(s, '营业利润', OPERATING_PROFIT, p)
        self.sums(s, '利润总额', ['营业利润', '营业外收入', '-营业外支出'], p)
        self.sums(s, '净利润', ['利润总额', '-所得税费用'], p)
        self.sums(s, '净利润', ['持续经营净利润', '终止经营净利润'], p)
        self.sums(s, '不能重分类进损益的其他综合收益', OCI_FIXED, p)
        self.sums(s, '将重分类进损益的其他综合收益', OCI_RECYCLED, p)
        self.sums(s, '其他综合收益的税后净额', ['不能重分类进损益的其他综合收益', '将重分类进损益的其他综合收益'], p)
        self.sums(s, '综合收益总额', ['净利润', '其他综合收益的税后净额'], p)
        # 股本 at one 元 a share.
        eps = self.v(s, '净利润', p) / self.v('资产负债表', '实收资本（或股本）', p)
        self.equal('基本每股收益', self.v(s, '基本每股收益', p), eps, p, 0.005)
        # The 其中 lines of 财务费用 and 投资收益 are parts of them.
        if self.v(s, '其中：利息费用', p) - self.v(s, '利息收入', p) > self.v(s, '财务费用', p) + 0.005:
            self.fault('%s 利息费用减利息收入大于财务费用' % p)
        if self.v(s, '其中：对联营企业和合营企业的投资收益', p) > self.v(s, '投资收益', p):
            self.fault('%s 对联营企业和合营企业的投资收益大于投资收益' % p)

    def cash_flow(self, p):
        s = '现金流量表'
        self.sums(s, '经营活动现金流入小计', OPERATING_IN, p)
        self.sums(s, '经营活动现金流出小计', OPERATING_OUT, p)
        self.sums(s, '经营活动产生的现金流量净额', ['经营活动现金流入小计', '-经营活动现金流出小计'], p)
        self.sums(s, '投资活动现金流入小计', INVESTING_IN, p)
        self.sums(s, '投资活动现金流出小计', INVESTING_OUT, p)
        self.sums(s, '投资活动产生的现金流量净额', ['投资活动现金流入小计', '-投资活动现金流出小计'], p)
        self.sums(s, '筹资活动现金流入小计', FINANCING_IN, p)
        self.sums(s, '筹资活动现金流出小计', FINANCING_OUT, p)
        self.sums(s, '筹资活动产生的现金流量净额', ['筹资活动现金流入小计', '-筹资活动现金流出小计'], p)
        self.sums(s, '现金及现金等价物净增加额', ['经营活动产生的现金流量净额', '投资活动产生的现金流量净额',
                                           '筹资活动产生的现金流量净额', '汇率变动对现金及现金等价物的影响'], p)
        self.sums(s, '期末现金及现金等价物余额', ['期初现金及现金等价物余额', '现金及现金等价物净增加额'], p)
        # No restricted cash: the period's cash is the whole of 货币资金.
        self.equal('期末现金及现金等价物余额与货币资金', self.v(s, '期末现金及现金等价物余额', p),
                   self.v('资产负债表', '货币资金', p), p)
        self.sums(s, '经营活动产生的现金流量净额（间接法）', INDIRECT, p)
        self.equal('间接法与直接法的经营活动现金流量净额', self.v(s, '经营活动产生的现金流量净额（间接法）', p),
                   self.v(s, '经营活动产生的现金流量净额', p), p)
        self.equal('补充资料的净利润', self.v(s, '净利润', p), self.v('利润表', '净利润', p), p)

    def roll_forward(self, p, before):
        b, i, c = '资产负债表', '利润表', '现金流量表'
        self.equal('期初现金及现金等价物余额与上年期末', self.v(c, '期初现金及现金等价物余额', p),
                   self.v(c, '期末现金及现金等价物余额', before), p)
        profit = self.v(i, '净利润', p)
        reserve = self.v(b, '盈余公积', p) - self.v(b, '盈余公积', before)
        self.equal('提取的盈余公积（净利润的10%）', reserve, round(profit * 0.1, 2), p, 0.011)
        retained = self.total(b, ['盈余公积', '未分配利润'], p) - self.total(b, ['盈余公积', '未分配利润'], before)
        self.equal('留存收益的增加（净利润减股利）', retained, profit - DIVIDENDS[p], p)
        self.equal('其他综合收益的增加', self.v(b, '其他综合收益', p) - self.v(b, '其他综合收益', before),
                   self.v(i, '其他综合收益的税后净额', p), p)
        # The dividends go out with the interest on loans in one line; what remains is interest.
        interest = self.v(c, '分配股利、利润或偿付利息支付的现金', p) - DIVIDENDS[p]
        if not 0 < interest <= self.v(i, '其中：利息费用', p):
            self.fault('%s 分配股利、利润或偿付利息支付的现金减股利后为 %.2f，不是利息' % (p, interest))

    def story(self):
        """The figures the analysis modules are written against (data/workbooks/README.md)."""
        b, i, c = '资产负债表', '利润表', '现金流量表'
        ratio = {p: self.v(b, '流动资产合计', p) / self.v(b, '流动负债合计', p) for p in PERIODS}
        if not (ratio['2023年'] >= 2 and ratio['2024年'] >= 2 and ratio['2025年'] < 2):
            self.fault('流动比率应在2025年跌破2：%s' % ratio)
        for p, before in [('2025年', '2024年'), ('2024年', '2023年')]:
            growth = {n: self.v(s, n, p) / self.v(s, n, before) - 1
                      for s, n in [(i, '营业收入'), (b, '应收账款'), (b, '存货')]}
            if not growth['应收账款'] > growth['营业收入'] > 0 or growth['存货'] <= 0:
                self.fault('%s 应收账款应快于营业收入增长，存货应增加：%s' % (p, growth))
            expense = [sum(self.v(i, n, q) for n in ['销售费用', '管理费用', '研发费用']) / self.v(i, '营业收入', q)
                       for q in (before, p)]
            if expense[1] <= expense[0]:
                self.fault('%s 期间费用率应上升：%s' % (p, expense))
        investing = [self.v(c, '投资活动产生的现金流量净额', p) for p in PERIODS]
        if min(investing) >= 0 or max(investing) <= 0:
            self.fault('投资活动现金流量净额应有负有正：%s' % investing)
        needed = [(b, '存货'), (b, '应收账款'), (b, '固定资产'), (b, '在建工程'), (b, '合同资产'), (b, '应收款项融资'),
                  (b, '使用权资产'), (b, '租赁负债'), (b, '合同负债'), (b, '短期借款'), (b, '长期借款'), (i, '营业成本'),
                  (i, '研发费用'), (i, '其中：利息费用'), (i, '所得税费用'), (i, '其他收益'), (c, '经营活动现金流入小计'),
                  (c, '经营活动现金流出小计'), (c, '分配股利、利润或偿付利息支付的现金')]
        for s, n in needed:
            for p in PERIODS:
                if self.v(s, n, p) <= 0:
                    self.fault('%s %s %s 应为正数' % (s, n, p))
        for p in PERIODS:
            if self.v(i, '信用减值损失', p) >= 0:
                self.fault('%s 信用减值损失应为负数（损失）' % p)

    def run(self):
        self.layout()
        for p in PERIODS:
            self.balance_sheet(p)
            self.income_statement(p)
            self.cash_flow(p)
        for p, before in [('2025年', '2024年'), ('2024年', '2023年')]:
            self.roll_forward(p, before)
        self.story()
        return self.faults


def main(argv):
    if len(argv) != 3:
        sys.stderr.write('usage: check_sample.py SAMPLE.xls TEMPLATE\n')
        return 2
    try:
        faults = Check(argv[1], argv[2]).run()
    except LookupError as e:
        faults = [str(e)]
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
