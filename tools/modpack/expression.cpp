#include "tools/modpack/expression.h"

namespace corvanta::modsource {

int periodNumber(PeriodRef period)
{
    switch (period) {
    case PeriodRef::First: return 1;
    case PeriodRef::Second: return 2;
    case PeriodRef::Third: return 3;
    default: return 0;
    }
}

PeriodRef periodOf(int number)
{
    switch (number) {
    case 1: return PeriodRef::First;
    case 2: return PeriodRef::Second;
    case 3: return PeriodRef::Third;
    default: return PeriodRef::None;
    }
}

QString refKey(const QString &name, PeriodRef period)
{
    if (period == PeriodRef::Previous)
        return name + QStringLiteral("@前");
    const int n = periodNumber(period);
    return n == 0 ? name : name + QLatin1Char('@') + QString::number(n);
}

ExprPtr Expr::make(Kind kind, const QString &text, std::vector<ExprPtr> args, PeriodRef period)
{
    auto e = std::make_shared<Expr>();
    e->kind = kind;
    e->text = text;
    e->args = std::move(args);
    e->period = period;
    return e;
}

ExprPtr Expr::ref(const QString &name, PeriodRef period)
{
    return make(Kind::Ref, name, {}, period);
}

ExprPtr Expr::number(const QString &literal)
{
    return make(Kind::Number, literal);
}

QString Expr::source() const
{
    auto arg = [this](size_t i) { return args.at(i)->source(); };
    switch (kind) {
    case Kind::Number: return text;
    case Kind::String: return QLatin1Char('"') + text + QLatin1Char('"');
    case Kind::Ref: return refKey(text, period);
    case Kind::Negate: return QLatin1Char('-') + arg(0);
    case Kind::Binary: return QLatin1Char('(') + arg(0) + QLatin1Char(' ') + text + QLatin1Char(' ') + arg(1) + QLatin1Char(')');
    case Kind::Abs: return QStringLiteral("绝对值(") + arg(0) + QLatin1Char(')');
    case Kind::Power: return QStringLiteral("乘方(") + arg(0) + QStringLiteral(", ") + text + QLatin1Char(')');
    case Kind::HasPeriod: return QStringLiteral("有第%1期").arg(periodNumber(period));
    case Kind::Compare: return arg(0) + QLatin1Char(' ') + text + QLatin1Char(' ') + arg(1);
    case Kind::Not: return QStringLiteral("非 (") + arg(0) + QLatin1Char(')');
    case Kind::And: return QLatin1Char('(') + arg(0) + QStringLiteral(" 且 ") + arg(1) + QLatin1Char(')');
    case Kind::Or: return QLatin1Char('(') + arg(0) + QStringLiteral(" 或 ") + arg(1) + QLatin1Char(')');
    }
    return text;
}

void Expr::collectRefs(std::vector<const Expr *> *out) const
{
    if (kind == Kind::Ref)
        out->push_back(this);
    for (const ExprPtr &a : args)
        a->collectRefs(out);
}

}  // namespace corvanta::modsource
