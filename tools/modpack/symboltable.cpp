#include "tools/modpack/symboltable.h"

#include "common/numbertext.h"

namespace corvanta::modsource {

namespace {

const char16_t *const kParameters[] = {u"第1期", u"第2期", u"第3期", u"公司名称"};

QString kindWord(Instance::Kind kind)
{
    switch (kind) {
    case Instance::Kind::Data: return QStringLiteral("数据");
    case Instance::Kind::Formula: return QStringLiteral("公式");
    case Instance::Kind::Constant: return QStringLiteral("常量");
    case Instance::Kind::Rank: return QStringLiteral("排名");
    case Instance::Kind::Rule: return QStringLiteral("规则");
    default: return QStringLiteral("参数");
    }
}

Instance::Kind instanceKind(Declaration::Kind kind)
{
    switch (kind) {
    case Declaration::Kind::Data: return Instance::Kind::Data;
    case Declaration::Kind::Formula: return Instance::Kind::Formula;
    case Declaration::Kind::Constant: return Instance::Kind::Constant;
    case Declaration::Kind::Rank: return Instance::Kind::Rank;
    }
    return Instance::Kind::Data;
}

// A or B wrapped in signs and absolute values: the value whose zero a division fears.
const Expr &unwrapDivisor(const Expr &e)
{
    const Expr *d = &e;
    while ((d->kind == Expr::Kind::Negate || d->kind == Expr::Kind::Abs) && !d->args.empty())
        d = d->args.front().get();
    return *d;
}

}  // namespace

SymbolTable::SymbolTable(const ModuleSource &source, const ItemCatalog &items, Diagnostics &d)
    : mItems(items)
    , mDiag(d)
{
    declareParameters();
    for (const Declaration &decl : source.declarations)
        declare(decl);
    declareRules(source);
    for (const QString &name : mOrder) {
        Symbol &symbol = mSymbols[name];
        if (symbol.decl && symbol.decl->kind == Declaration::Kind::Formula)
            symbol.series = isSeriesFormula(*symbol.decl);
        else if (symbol.decl && symbol.decl->kind == Declaration::Kind::Data)
            symbol.series = symbol.decl->period == PeriodRef::None;
    }
    for (const QString &name : mOrder)
        addInstances(mSymbols[name]);
}

void SymbolTable::declareParameters()
{
    for (int i = 0; i < 4; ++i) {
        const QString name = QString::fromUtf16(kParameters[i]);
        Instance *p = newInstance(Instance::Kind::Parameter, name, QStringLiteral("Cs%1").arg(i + 1));
        p->text = true;
        p->needs.period = (i == 1 || i == 2) ? i + 1 : 1;
        p->state = 2;
        Symbol symbol;
        symbol.kind = Instance::Kind::Parameter;
        symbol.single = p;
        mSymbols.insert(name, symbol);
    }
}

void SymbolTable::declare(const Declaration &decl)
{
    if (mSymbols.contains(decl.name)) {
        mDiag.error(decl.line, QStringLiteral("名称“%1”已经用过了").arg(decl.name));
        return;
    }
    if (decl.kind == Declaration::Kind::Data) {
        if (!mItems.hasSheet(decl.sheet)) {
            mDiag.error(decl.line, QStringLiteral("没有名为“%1”的表（Formats/$Data 的表有：%2）")
                                       .arg(decl.sheet, mItems.sheets().join(QStringLiteral("、"))));
        } else {
            for (const QString &item : decl.items) {
                const int count = mItems.itemCount(decl.sheet, item);
                if (count == 0) {
                    const QString close = mItems.closestItem(decl.sheet, item);
                    mDiag.error(decl.line, QStringLiteral("“%1”中没有项目“%2”%3").arg(decl.sheet, item,
                        close.isEmpty() ? QString() : QStringLiteral("，是否指“%1”？").arg(close)));
                } else if (count > 1) {
                    mDiag.error(decl.line, QStringLiteral("项目“%1”在“%2”中出现了%3次，取数只能取到第一行").arg(item, decl.sheet).arg(count));
                }
            }
        }
    }
    Symbol symbol;
    symbol.kind = instanceKind(decl.kind);
    symbol.decl = &decl;
    mSymbols.insert(decl.name, symbol);
    mOrder << decl.name;
}

void SymbolTable::declareRules(const ModuleSource &source)
{
    for (const RuleDecl &rule : source.rules) {
        if (mSymbols.contains(rule.name)) {
            mDiag.error(rule.line, QStringLiteral("名称“%1”已经用过了").arg(rule.name));
            continue;
        }
        Instance *r = newInstance(Instance::Kind::Rule, rule.name, newRuleId());
        r->text = true;
        r->state = 2;
        r->line = rule.line;
        Symbol symbol;
        symbol.kind = Instance::Kind::Rule;
        symbol.single = r;
        mSymbols.insert(rule.name, symbol);
        mRuleSources.insert(rule.name, &rule);
    }
}

// A formula is a series when it names a series without a period, or a value "@前".
bool SymbolTable::isSeriesFormula(const Declaration &decl)
{
    Symbol &self = mSymbols[decl.name];
    if (self.state == 1)
        return false;  // a cycle; reported when its needs are computed
    self.state = 1;
    std::vector<const Expr *> refs;
    decl.expr->collectRefs(&refs);
    bool series = false;
    for (const Expr *ref : refs) {
        if (ref->period == PeriodRef::Previous) {
            series = true;
        } else if (ref->period == PeriodRef::None && mSymbols.contains(ref->text)) {
            const Symbol &s = mSymbols[ref->text];
            if (s.decl && s.decl->kind == Declaration::Kind::Data)
                series = series || s.decl->period == PeriodRef::None;
            else if (s.decl && s.decl->kind == Declaration::Kind::Formula)
                series = series || isSeriesFormula(*s.decl);
        }
    }
    self.state = 0;
    return series;
}

QList<int> SymbolTable::seriesPeriods(const QString &name, int line)
{
    Symbol &symbol = mSymbols[name];
    if (!symbol.series)
        return {};
    if (symbol.decl->kind == Declaration::Kind::Data)
        return {1, 2, 3};
    if (symbol.state == 1) {
        mDiag.error(line, QStringLiteral("“%1”引用了它自己").arg(name));
        return {};
    }
    symbol.state = 1;
    QList<int> periods{1, 2, 3};
    std::vector<const Expr *> refs;
    symbol.decl->expr->collectRefs(&refs);
    for (const Expr *ref : refs) {
        if (!mSymbols.contains(ref->text) || !mSymbols[ref->text].series
            || (ref->period != PeriodRef::None && ref->period != PeriodRef::Previous))
            continue;
        const QList<int> theirs = seriesPeriods(ref->text, line);
        const int shift = ref->period == PeriodRef::Previous ? 1 : 0;
        periods.removeIf([&](int p) { return !theirs.contains(p + shift); });
    }
    symbol.state = 0;
    if (periods.isEmpty())
        mDiag.error(symbol.decl->line, QStringLiteral("“%1”在哪一期都算不出来").arg(name));
    return periods;
}

void SymbolTable::addInstances(Symbol &symbol)
{
    const Declaration &decl = *symbol.decl;
    if (!symbol.series) {
        Instance *i = newInstance(symbol.kind, decl.name, newVariableId());
        i->decl = &decl;
        i->line = decl.line;
        i->text = (decl.kind == Declaration::Kind::Rank && decl.rankName)
            || (decl.kind == Declaration::Kind::Constant && !IsNumberText(decl.constant));
        symbol.single = i;
        return;
    }
    for (int p : seriesPeriods(decl.name, decl.line)) {
        Instance *i = newInstance(symbol.kind, refKey(decl.name, periodOf(p)), newVariableId());
        i->decl = &decl;
        i->period = p;
        i->line = decl.line;
        symbol.byPeriod[p] = i;
    }
}

Instance *SymbolTable::newInstance(Instance::Kind kind, const QString &key, const QString &id)
{
    Instance &i = mInstances.emplace_back();
    i.kind = kind;
    i.key = key;
    i.id = id;
    return &i;
}

QString SymbolTable::newVariableId()
{
    return QStringLiteral("Var%1").arg(mNextVariable++, 3, 10, QLatin1Char('0'));
}

QString SymbolTable::newRuleId()
{
    return QStringLiteral("IF%1").arg(mNextRule++, 3, 10, QLatin1Char('0'));
}

Instance *SymbolTable::resolve(const Expr &ref, int period, int line)
{
    const QString name = ref.text;
    if (!mSymbols.contains(name)) {
        mDiag.error(line, QStringLiteral("不认识“%1”：没有这个名称的数据、公式、常量、排名、规则或参数").arg(name));
        return nullptr;
    }
    Symbol &symbol = mSymbols[name];
    const QString written = refKey(name, ref.period);
    if (!symbol.series) {
        if (ref.period != PeriodRef::None) {
            mDiag.error(line, QStringLiteral("“%1”：%2“%3”不分期，后面不能写 @").arg(written, kindWord(symbol.kind), name));
            return nullptr;
        }
        return symbol.single;
    }
    int p = 0;
    if (ref.period == PeriodRef::Previous) {
        if (period == 0)
            mDiag.error(line, QStringLiteral("“%1”：@前 只能写在逐期计算的公式中").arg(written));
        p = period == 0 ? 0 : period + 1;
    } else if (ref.period == PeriodRef::None) {
        if (period == 0)
            mDiag.error(line, QStringLiteral("“%1”每期各有一个值：请写明是哪一期，如“%1@1”（分析期）、“%1@2”、“%1@3”").arg(name));
        p = period;
    } else {
        if (period != 0)
            mDiag.error(line, QStringLiteral("“%1”：逐期计算的公式中只能写“%2”（同一期）或“%2@前”（上一期）").arg(written, name));
        p = period == 0 ? periodNumber(ref.period) : 0;
    }
    if (p == 0)
        return nullptr;
    const auto it = symbol.byPeriod.find(p);
    if (it == symbol.byPeriod.end()) {
        mDiag.error(line, QStringLiteral("“%1”没有第%2期的值").arg(name).arg(p));
        return nullptr;
    }
    return it->second;
}

const Needs &SymbolTable::needs(Instance *instance)
{
    if (instance->state == 1) {
        mDiag.error(instance->line, QStringLiteral("“%1”经由别的公式又引用了它自己").arg(instance->key));
    } else if (instance->state == 0) {
        instance->state = 1;
        computeNeeds(instance);
        instance->state = 2;
    }
    return instance->needs;
}

void SymbolTable::computeAllNeeds()
{
    for (Instance &i : mInstances)
        needs(&i);
}

void SymbolTable::computeNeeds(Instance *instance)
{
    const Declaration *decl = instance->decl;
    switch (instance->kind) {
    case Instance::Kind::Data:
        instance->needs.period = std::max(instance->period, periodNumber(decl->period));
        break;
    case Instance::Kind::Formula:
        instance->needs = expressionNeeds(*decl->expr, instance->period, decl->line);
        break;
    case Instance::Kind::Rank:
        for (const ExprPtr &ref : decl->rankRefs)
            instance->needs.merge(expressionNeeds(*ref, 0, decl->line));
        break;
    default:
        break;
    }
}

Needs SymbolTable::expressionNeeds(const Expr &e, int period, int line)
{
    Needs needs;
    switch (e.kind) {
    case Expr::Kind::Ref:
        if (Instance *i = resolve(e, period, line))
            needs = this->needs(i);
        return needs;
    case Expr::Kind::HasPeriod:
        return needs;
    case Expr::Kind::Binary:
        if (e.text == QLatin1String("/")) {
            checkDivisor(*e.args.at(1), period, line, &needs);
            checkIntegerDivision(*e.args.at(0), *e.args.at(1), period, line);
        }
        break;
    default:
        break;
    }
    for (const ExprPtr &arg : e.args)
        needs.merge(expressionNeeds(*arg, period, line));
    return needs;
}

void SymbolTable::checkDivisor(const Expr &divisor, int period, int line, Needs *needs)
{
    const Expr &d = unwrapDivisor(divisor);
    double value = 0;
    if (d.kind == Expr::Kind::Number) {
        if (IsNumberText(d.text, &value) && value == 0)
            mDiag.error(line, QStringLiteral("不能除以 0"));
        return;
    }
    if (d.kind != Expr::Kind::Ref) {
        mDiag.error(line, QStringLiteral("除数“%1”应是一个名称或数字：请先把它定义成一个公式，再除以这个公式的名称"
                                         "（这样才能用“如果 名称 <> 0”说明它为零的情形）").arg(d.source()));
        return;
    }
    Instance *i = resolve(d, period, line);
    if (!i || i->text)
        return;
    if (const std::optional<double> constant = constantValue(i)) {
        if (*constant == 0)
            mDiag.error(line, QStringLiteral("常量“%1”为 0，不能作除数").arg(i->key));
        return;
    }
    if (!needs->nonzero.contains(i->key))
        needs->nonzero << i->key;
}

// The script divides two whole numbers as integers (7/2 gives 3); a value with 小数 0 is pasted
// as a whole number, so two of them must not meet in a division.
void SymbolTable::checkIntegerDivision(const Expr &left, const Expr &right, int period, int line)
{
    auto whole = [&](const Expr &e) {
        if (e.kind != Expr::Kind::Ref || !mSymbols.contains(e.text))
            return false;
        const Symbol &s = mSymbols[e.text];
        return s.decl && s.decl->decimals == QLatin1String("0") && s.kind != Instance::Kind::Rule;
    };
    Q_UNUSED(period);
    if (whole(left) && whole(right))
        mDiag.error(line, QStringLiteral("“%1 / %2”：两个小数位数为 0 的值相除会按整数除法截去小数，请给其中一个设“[小数 2]”")
                              .arg(left.source(), right.source()));
}

Instance *SymbolTable::inlineFormula(const ExprPtr &expr, int line)
{
    const QString key = expr->source();
    if (Instance *known = mInlineByText.value(key))
        return known;
    Declaration &decl = mInline.emplace_back();
    decl.kind = Declaration::Kind::Formula;
    decl.name = key;
    decl.expr = expr;
    decl.line = line;
    Instance *i = newInstance(Instance::Kind::Formula, key, newVariableId());
    i->decl = &decl;
    i->line = line;
    mInlineByText.insert(key, i);
    return i;
}

Instance *SymbolTable::ruleOutput(const QString &ruleId, const QString &label, const QString &decimals)
{
    if (Instance *known = mRuleOutputs.value(ruleId))
        return known;
    Instance *i = newInstance(Instance::Kind::RuleOutput, label, newVariableId());
    i->text = true;
    i->target = ruleId;
    i->decimals = decimals;
    i->state = 2;
    mRuleOutputs.insert(ruleId, i);
    return i;
}

Instance *SymbolTable::byKey(const QString &key)
{
    for (Instance &i : mInstances) {
        if (i.key == key)
            return &i;
    }
    return nullptr;
}

ExprPtr SymbolTable::refTo(const Instance &instance) const
{
    if (instance.kind == Instance::Kind::Formula && mInlineByText.value(instance.key) == &instance)
        return instance.decl->expr;
    const QString name = instance.decl ? instance.decl->name : instance.key;
    return Expr::ref(name, periodOf(instance.period));
}

Instance *SymbolTable::rule(const QString &name) const
{
    const auto it = mSymbols.constFind(name);
    return it != mSymbols.constEnd() && it->kind == Instance::Kind::Rule ? it->single : nullptr;
}

const RuleDecl *SymbolTable::ruleSource(const QString &name) const
{
    return mRuleSources.value(name);
}

std::optional<double> SymbolTable::constantValue(const Instance *instance) const
{
    double value = 0;
    if (instance->kind == Instance::Kind::Constant && IsNumberText(instance->decl->constant, &value))
        return value;  // a constant's text is its value: the multiplier does not apply
    return std::nullopt;
}

QList<QPair<QString, QString>> SymbolTable::idList() const
{
    QList<QPair<QString, QString>> list;
    for (const Instance &i : mInstances)
        list.append({i.key, i.id});
    return list;
}

}  // namespace corvanta::modsource
