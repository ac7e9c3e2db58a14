#include "tools/modpack/conditionfacts.h"

#include "common/numbertext.h"

namespace corvanta::modsource {

namespace {

QString flipped(const QString &relation)
{
    if (relation == QLatin1String(">")) return QStringLiteral("<");
    if (relation == QLatin1String("<")) return QStringLiteral(">");
    if (relation == QLatin1String(">=")) return QStringLiteral("<=");
    if (relation == QLatin1String("<=")) return QStringLiteral(">=");
    return relation;
}

QString negated(const QString &relation)
{
    if (relation == QLatin1String(">")) return QStringLiteral("<=");
    if (relation == QLatin1String("<=")) return QStringLiteral(">");
    if (relation == QLatin1String(">=")) return QStringLiteral("<");
    if (relation == QLatin1String("<")) return QStringLiteral(">=");
    if (relation == QLatin1String("=")) return QStringLiteral("<>");
    return QStringLiteral("=");
}

// Whether "x relation c" rules out x = 0.
bool excludesZero(const QString &relation, double c)
{
    if (relation == QLatin1String("<>")) return c == 0;
    if (relation == QLatin1String("=")) return c != 0;
    if (relation == QLatin1String(">")) return c >= 0;
    if (relation == QLatin1String(">=")) return c > 0;
    if (relation == QLatin1String("<")) return c <= 0;
    return c < 0;  // "<="
}

class FactFinder
{
public:
    FactFinder(SymbolTable &symbols, int line) : mSymbols(symbols), mLine(line) {}

    Facts of(const Expr &e, bool negate)
    {
        Facts facts;
        switch (e.kind) {
        case Expr::Kind::HasPeriod:
            if (!negate)
                facts.period = periodNumber(e.period);
            break;
        case Expr::Kind::Not:
            return of(*e.args.at(0), !negate);
        case Expr::Kind::And:
        case Expr::Kind::Or:
            // Both halves hold for "且", and for a negated "或" (not (a or b) = not a and not b).
            if ((e.kind == Expr::Kind::And) != negate) {
                facts = of(*e.args.at(0), negate);
                facts.add(of(*e.args.at(1), negate));
            }
            break;
        case Expr::Kind::Compare:
            compare(e, negate, &facts);
            break;
        default:
            break;
        }
        return facts;
    }

private:
    void compare(const Expr &e, bool negate, Facts *facts)
    {
        const QString relation = negate ? negated(e.text) : e.text;
        if (!bound(*e.args.at(0), *e.args.at(1), relation, facts))
            bound(*e.args.at(1), *e.args.at(0), flipped(relation), facts);
    }

    // "value relation number": false when the sides are not of that shape.
    bool bound(const Expr &left, const Expr &right, const QString &relation, Facts *facts)
    {
        double c = 0;
        if (!isValue(left) || !number(right, &c))
            return false;
        const Expr *value = &left;
        while (value->kind == Expr::Kind::Abs || value->kind == Expr::Kind::Negate)
            value = value->args.front().get();
        if (excludesZero(relation, c)) {
            if (const Instance *i = mSymbols.resolve(*value, 0, mLine))
                facts->nonzero.insert(i->key);
        }
        return true;
    }

    // A reference, or one wrapped in a sign or an absolute value (which keep it zero or not).
    static bool isValue(const Expr &e)
    {
        if (e.kind == Expr::Kind::Abs || (e.kind == Expr::Kind::Negate && !e.args.empty()))
            return isValue(*e.args.front());
        return e.kind == Expr::Kind::Ref;
    }

    bool number(const Expr &e, double *value)
    {
        if (e.kind == Expr::Kind::Number)
            return IsNumberText(e.text, value);
        if (e.kind == Expr::Kind::Negate && number(*e.args.at(0), value)) {
            *value = -*value;
            return true;
        }
        if (e.kind == Expr::Kind::Ref) {
            const Instance *i = mSymbols.resolve(e, 0, mLine);
            if (const std::optional<double> c = i ? mSymbols.constantValue(i) : std::nullopt) {
                *value = *c;
                return true;
            }
        }
        return false;
    }

    SymbolTable &mSymbols;
    int mLine;
};

}  // namespace

Facts ConditionFacts(const Expr &condition, SymbolTable &symbols, int line)
{
    return FactFinder(symbols, line).of(condition, false);
}

}  // namespace corvanta::modsource
