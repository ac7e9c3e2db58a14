#include "tools/modpack/variablewriter.h"

#include "tools/modpack/pieces.h"

namespace corvanta::modsource {

namespace {

QString sqlText(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

}  // namespace

QString RealLiteral(const QString &literal)
{
    return literal.contains(QLatin1Char('.')) ? literal : literal + QStringLiteral(".0");
}

VariableWriter::VariableWriter(SymbolTable &symbols, const ItemCatalog &items, Diagnostics &d)
    : mSymbols(symbols)
    , mItems(items)
    , mDiag(d)
{
}

std::optional<VariableRecord> VariableWriter::record(const Instance &instance)
{
    VariableRecord r;
    switch (instance.kind) {
    case Instance::Kind::Data:
        return query(instance);
    case Instance::Kind::Formula:
        return formula(instance);
    case Instance::Kind::Rank:
        return rank(instance);
    case Instance::Kind::Constant:
        r.type = 2;
        r.formula = instance.decl->constant;
        r.display = instance.key;
        r.format = instance.decl->decimals;
        break;
    case Instance::Kind::RuleOutput:
        r.type = 3;
        r.formula = instance.target;
        r.display = instance.key;
        r.format = instance.decimals;
        break;
    default:
        return std::nullopt;
    }
    r.id = instance.id;
    return r;
}

// One statement on the workbook: the value (or sum, average, count) of the items' rows in the
// column of the period, "select [2025年] from [资产负债表$] where [项目]='存货'".
VariableRecord VariableWriter::query(const Instance &instance)
{
    const Declaration &decl = *instance.decl;
    const QString column = mItems.itemColumn(decl.sheet);
    QStringList conditions;
    for (const QString &item : decl.items)
        conditions << QLatin1Char('[') + column + QStringLiteral("]=") + sqlText(item);
    VariableRecord r;
    r.id = instance.id;
    r.tbName = decl.sheet + QLatin1Char('$');
    r.type = 0;
    r.formula = conditions.join(QStringLiteral(" or "));
    r.display = column + QLatin1Char('=') + decl.items.join(QLatin1Char(','));
    r.typeStr = QStringLiteral("0");
    r.pmStr = QStringLiteral("0");
    r.valueType = int(decl.aggregate);
    r.format = decl.decimals;
    r.hsl = decl.multiplier;
    r.pm = true;
    r.valueField = QStringLiteral("Cs%1").arg(std::max(instance.period, periodNumber(decl.period)));
    return r;
}

VariableRecord VariableWriter::formula(const Instance &instance)
{
    const Declaration &decl = *instance.decl;
    Pieces p;
    pieces(*decl.expr, instance.period, decl.line, p);
    VariableRecord r;
    r.id = instance.id;
    r.type = 1;
    r.formula = p.formula();
    r.display = p.display();
    r.typeStr = p.types();
    r.format = decl.decimals;
    r.hsl = decl.multiplier;
    return r;
}

VariableRecord VariableWriter::rank(const Instance &instance)
{
    const Declaration &decl = *instance.decl;
    QStringList ids;
    for (const ExprPtr &ref : decl.rankRefs) {
        const Instance *i = mSymbols.resolve(*ref, 0, decl.line);
        if (i && i->text)
            mDiag.error(decl.line, QStringLiteral("排名只能比较数值，“%1”是文字").arg(i->key));
        ids << (i ? i->id : QString());
    }
    VariableRecord r;
    r.id = instance.id;
    r.type = 4;
    r.formula = ids.join(QLatin1Char('\n'));
    r.display = decl.rankLabels.join(QLatin1Char('\n'));
    r.valueType = decl.place;
    r.format = decl.decimals;
    r.pm = decl.rankName;
    return r;
}

// Every operand in parentheses; a reference pasted as "(value)"; ABS and POWER wrap the
// parenthesised operand just before them, as the engine's formula pieces do.
void VariableWriter::pieces(const Expr &e, int period, int line, Pieces &out)
{
    switch (e.kind) {
    case Expr::Kind::Number:
        out.literal(RealLiteral(e.text));
        return;
    case Expr::Kind::Ref: {
        const Instance *i = mSymbols.resolve(e, period, line);
        if (i && i->text)
            mDiag.error(line, QStringLiteral("公式只能用数值，“%1”是文字（%2）").arg(i->key, i->kind == Instance::Kind::Rule ? QStringLiteral("规则") : QStringLiteral("参数或标签")));
        out.piece(QLatin1Char('[') + (i ? i->id : e.text) + QLatin1Char(']'), i ? i->key : e.text, Pieces::kReference);
        return;
    }
    case Expr::Kind::Negate:
        out.literal(QStringLiteral("(-"));
        pieces(*e.args.at(0), period, line, out);
        out.literal(QStringLiteral(")"));
        return;
    case Expr::Kind::Binary:
        out.literal(QStringLiteral("("));
        pieces(*e.args.at(0), period, line, out);
        out.literal(e.text);
        pieces(*e.args.at(1), period, line, out);
        out.literal(QStringLiteral(")"));
        return;
    case Expr::Kind::Abs:
    case Expr::Kind::Power:
        out.literal(QStringLiteral("("));
        pieces(*e.args.at(0), period, line, out);
        out.literal(QStringLiteral(")"));
        if (e.kind == Expr::Kind::Abs)
            out.piece(QStringLiteral("ABS"), QStringLiteral("绝对值"), Pieces::kAbs);
        else
            out.piece(RealLiteral(e.text), QStringLiteral("乘方"), Pieces::kPower);
        return;
    default:
        mDiag.error(line, QStringLiteral("公式中不能有“%1”").arg(e.source()));
        return;
    }
}

}  // namespace corvanta::modsource
