#include "tools/modpack/ruleemitter.h"

#include "tools/modpack/conditionfacts.h"
#include "tools/modpack/ruleentry.h"
#include "tools/modpack/variablewriter.h"

#include <functional>

namespace corvanta::modsource {

namespace {

QString scriptString(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

}  // namespace

RuleEmitter::RuleEmitter(SymbolTable &symbols, ModuleRecords &records, Diagnostics &d)
    : mSymbols(symbols)
    , mRecords(records)
    , mDiag(d)
{
}

void RuleEmitter::emitRule(const QString &ruleId, const QString &name, const std::vector<RuleNode> &nodes,
                       const Facts &facts)
{
    const QString previousRule = mCurrentRule;
    mCurrentRule = name;
    std::vector<ExprPtr> chain;
    int sx = 0;
    for (const RuleNode &node : nodes) {
        bool ok = true;
        const ExprPtr cond = effectiveCondition(node, chain, &ok);
        if (!ok)
            continue;
        if (cond)
            checkNeeds(QStringLiteral("条件“%1”").arg(nodeTitle(node)), mSymbols.expressionNeeds(*cond, 0, node.line),
                       facts, node.line);
        Facts nodeFacts = facts;
        if (cond)
            nodeFacts.add(ConditionFacts(*cond, mSymbols, node.line));

        Output out;
        for (size_t i = 0; i < node.sentences.size(); ++i) {
            sentence(node.sentences.at(i), nodeFacts, node.line, out);
            out.display << node.sentenceSources.at(i);
        }
        if (!node.children.empty()) {
            const QString subId = mSymbols.newRuleId();
            emitRule(subId, name, node.children, nodeFacts);
            const Instance *link = mSymbols.ruleOutput(subId, QStringLiteral("%1（%2之下）").arg(name, nodeTitle(node)),
                                                       mLinkDecimals);
            out.lines << link->id;
            out.types << QStringLiteral("1");
        }

        RuleRecord r;
        r.ifId = ruleId;
        r.sx = ++sx;
        r.fullId = QString::number(r.sx);
        r.name = nodeTitle(node);
        Pieces p;
        conditionPieces(cond.get(), p, node.line);
        r.formula = p.formula();
        r.formulaDisplay = p.display();
        r.typStr = p.types();
        r.pmStr = p.modes();
        r.result = out.lines.join(QLatin1Char('\n'));
        r.resultTyp = out.types.join(QLatin1Char('\n'));
        r.resultDisplay = out.display.join(QString());
        mRecords.rules.push_back(r);
    }
    mCurrentRule = previousRule;
}

// The condition a node holds under: its own, and for 否则如果 and 否则 none of the earlier
// conditions of its chain. Null for a sentence that always holds.
ExprPtr RuleEmitter::effectiveCondition(const RuleNode &node, std::vector<ExprPtr> &chain, bool *ok)
{
    if ((node.kind == RuleNode::Kind::ElseIf || node.kind == RuleNode::Kind::Else) && chain.empty()) {
        mDiag.error(node.line, QStringLiteral("“%1”前面应紧接着“如果”（同样的缩进）").arg(nodeTitle(node)));
        *ok = false;
        return nullptr;
    }
    return ChainCondition(node, chain);
}

void RuleEmitter::conditionPieces(const Expr *cond, Pieces &out, int line)
{
    if (!cond) {
        out.literal(QStringLiteral("1=1"));
        return;
    }
    if (condition(*cond, out, line) != ValueType::Boolean)
        mDiag.error(line, QStringLiteral("条件“%1”不是一个比较").arg(cond->source()));
}

RuleEmitter::ValueType RuleEmitter::condition(const Expr &e, Pieces &out, int line)
{
    switch (e.kind) {
    case Expr::Kind::And:
    case Expr::Kind::Or:
        out.literal(QStringLiteral("("));
        condition(*e.args.at(0), out, line);
        out.literal(e.kind == Expr::Kind::And ? QStringLiteral(" and ") : QStringLiteral(" or "));
        condition(*e.args.at(1), out, line);
        out.literal(QStringLiteral(")"));
        return ValueType::Boolean;
    case Expr::Kind::Not:
        out.literal(QStringLiteral("(not "));
        condition(*e.args.at(0), out, line);
        out.literal(QStringLiteral(")"));
        return ValueType::Boolean;
    case Expr::Kind::HasPeriod: {
        // The parameter pasted unquoted into quotes: a missing period reads "N/A".
        const int p = periodNumber(e.period);
        out.literal(QStringLiteral("('"));
        out.piece(QStringLiteral("[Cs%1]").arg(p), QStringLiteral("第%1期").arg(p), Pieces::kParameter, 3);
        out.literal(QStringLiteral("'<>'N/A')"));
        return ValueType::Boolean;
    }
    case Expr::Kind::Compare: {
        out.literal(QStringLiteral("("));
        const ValueType left = operand(*e.args.at(0), out, line);
        out.literal(QLatin1Char(' ') + e.text + QLatin1Char(' '));
        const ValueType right = operand(*e.args.at(1), out, line);
        out.literal(QStringLiteral(")"));
        if (left != right)
            mDiag.error(line, QStringLiteral("“%1”：不能拿数值与文字比较").arg(e.source()));
        return ValueType::Boolean;
    }
    default:
        return operand(e, out, line);
    }
}

RuleEmitter::ValueType RuleEmitter::operand(const Expr &e, Pieces &out, int line)
{
    auto number = [&](const Expr &arg) {
        if (operand(arg, out, line) != ValueType::Number)
            mDiag.error(line, QStringLiteral("“%1”：只能对数值计算").arg(e.source()));
    };
    switch (e.kind) {
    case Expr::Kind::Number:
        out.literal(e.text);
        return ValueType::Number;
    case Expr::Kind::String:
        out.literal(scriptString(e.text));
        return ValueType::Text;
    case Expr::Kind::Ref: {
        Instance *i = mSymbols.resolve(e, 0, line);
        if (!i)
            return ValueType::Number;
        if (i->kind == Instance::Kind::Parameter) {
            out.literal(QStringLiteral("'"));
            out.piece(QLatin1Char('[') + i->id + QLatin1Char(']'), i->key, Pieces::kParameter, 3);
            out.literal(QStringLiteral("'"));
            return ValueType::Text;
        }
        if (i->kind == Instance::Kind::Rule) {
            mRuleRefs[mCurrentRule].insert(i->key);
            i = mSymbols.ruleOutput(i->id, i->key);
        }
        if (i->text) {
            out.piece(QLatin1Char('[') + i->id + QLatin1Char(']'), i->key, Pieces::kParameter, 1);
            return ValueType::Text;
        }
        out.piece(QStringLiteral("([") + i->id + QStringLiteral("])"), i->key, Pieces::kParameter, 2);
        return ValueType::Number;
    }
    case Expr::Kind::Negate:
        out.literal(QStringLiteral("(-"));
        number(*e.args.at(0));
        out.literal(QStringLiteral(")"));
        return ValueType::Number;
    case Expr::Kind::Binary:
        out.literal(QStringLiteral("("));
        number(*e.args.at(0));
        out.literal(e.text);
        number(*e.args.at(1));
        out.literal(QStringLiteral(")"));
        return ValueType::Number;
    case Expr::Kind::Abs:
    case Expr::Kind::Power:
        out.literal(e.kind == Expr::Kind::Abs ? QStringLiteral("ABS(") : QStringLiteral("POWER("));
        number(*e.args.at(0));
        out.literal(e.kind == Expr::Kind::Abs ? QStringLiteral(")") : QLatin1Char(',') + RealLiteral(e.text) + QLatin1Char(')'));
        return ValueType::Number;
    default:
        mDiag.error(line, QStringLiteral("“%1”应是一个值").arg(e.source()));
        return ValueType::Number;
    }
}

void RuleEmitter::sentence(const Sentence &s, const Facts &facts, int line, Output &out)
{
    for (const Segment &segment : s) {
        if (!segment.ref) {
            if (!segment.text.isEmpty()) {
                QString text = segment.text;
                out.lines << text.replace(QLatin1Char('\''), QStringLiteral("''"));
                out.types << QStringLiteral("0");
            }
            continue;
        }
        Instance *i = segment.ref->kind == Expr::Kind::Ref ? mSymbols.resolve(*segment.ref, 0, line)
                                                           : mSymbols.inlineFormula(segment.ref, line);
        if (!i)
            continue;
        if (i->kind == Instance::Kind::Rule) {
            mRuleRefs[mCurrentRule].insert(i->key);
            i = mSymbols.ruleOutput(i->id, i->key);
        }
        checkNeeds(QStringLiteral("“{%1}”").arg(segment.ref->source()), mSymbols.needs(i), facts, line);
        out.lines << i->id;
        out.types << QStringLiteral("1");
    }
}

void RuleEmitter::checkNeeds(const QString &where, const Needs &needs, const Facts &facts, int line)
{
    if (!facts.covers(needs))
        mDiag.error(line, MissingFactsMessage(where, needs, facts));
}

QString RuleEmitter::nodeTitle(const RuleNode &node)
{
    switch (node.kind) {
    case RuleNode::Kind::If: return QStringLiteral("如果 ") + node.condition->source();
    case RuleNode::Kind::ElseIf: return QStringLiteral("否则如果 ") + node.condition->source();
    case RuleNode::Kind::Else: return QStringLiteral("否则");
    case RuleNode::Kind::Always: break;
    }
    return QStringLiteral("总是");
}

void RuleEmitter::checkRuleCycles(const std::vector<RuleDecl> &rules)
{
    QHash<QString, int> state;  // 1 on the path, 2 done
    std::function<bool(const QString &)> visit = [&](const QString &rule) {
        if (state.value(rule) == 1)
            return true;
        if (state.value(rule) == 2)
            return false;
        state[rule] = 1;
        for (const QString &next : mRuleRefs.value(rule)) {
            if (visit(next))
                return true;
        }
        state[rule] = 2;
        return false;
    };
    for (const RuleDecl &rule : rules) {
        if (state.value(rule.name) == 0 && visit(rule.name))
            mDiag.error(rule.line, QStringLiteral("规则“%1”经由别的规则又用到了它自己").arg(rule.name));
    }
}

}  // namespace corvanta::modsource
