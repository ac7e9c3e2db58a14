#include "tools/modpack/ruleentry.h"

#include "tools/modpack/conditionfacts.h"

#include <QSet>

#include <optional>

namespace corvanta::modsource {

namespace {

struct Site
{
    QString owner;  // the rule whose sentence or condition names the rule; empty: the report
    Facts local;    // what the owner's conditions establish there
};

Facts intersect(const Facts &a, const Facts &b)
{
    Facts f;
    f.period = std::min(a.period, b.period);
    f.nonzero = a.nonzero & b.nonzero;
    return f;
}

class SiteCollector
{
public:
    SiteCollector(SymbolTable &symbols, QHash<QString, std::vector<Site>> &sites) : mSymbols(symbols), mSites(sites) {}

    void rule(const RuleDecl &rule)
    {
        mOwner = rule.name;
        nodes(rule.roots, Facts());
    }

    void report(const std::vector<ReportBlock> &blocks)
    {
        mOwner.clear();
        for (const ReportBlock &block : blocks) {
            sentence(block.text, Facts());
            for (const auto &row : block.rows) {
                for (const Sentence &cell : row)
                    sentence(cell, Facts());
            }
        }
    }

private:
    void nodes(const std::vector<RuleNode> &list, const Facts &facts)
    {
        std::vector<ExprPtr> chain;
        for (const RuleNode &node : list) {
            const ExprPtr cond = ChainCondition(node, chain);
            Facts here = facts;
            if (cond) {
                refs(*cond, facts);  // resolved before the rule runs, under the facts above
                here.add(ConditionFacts(*cond, mSymbols, node.line));
            }
            for (const Sentence &s : node.sentences)
                sentence(s, here);
            nodes(node.children, here);
        }
    }

    void sentence(const Sentence &s, const Facts &facts)
    {
        for (const Segment &segment : s) {
            if (segment.ref)
                refs(*segment.ref, facts);
        }
    }

    void refs(const Expr &e, const Facts &facts)
    {
        std::vector<const Expr *> found;
        e.collectRefs(&found);
        for (const Expr *ref : found) {
            if (ref->period == PeriodRef::None && mSymbols.rule(ref->text))
                mSites[ref->text].push_back(Site{mOwner, facts});
        }
    }

    SymbolTable &mSymbols;
    QHash<QString, std::vector<Site>> &mSites;
    QString mOwner;
};

class EntryFacts
{
public:
    explicit EntryFacts(const QHash<QString, std::vector<Site>> &sites) : mSites(sites) {}

    Facts of(const QString &rule)
    {
        if (const auto known = mDone.constFind(rule); known != mDone.constEnd())
            return *known;
        if (mVisiting.contains(rule))
            return Facts();  // rules naming each other: reported by the emitter
        mVisiting.insert(rule);
        std::optional<Facts> entry;
        for (const Site &site : mSites.value(rule)) {
            Facts there = site.owner.isEmpty() ? Facts() : of(site.owner);
            there.add(site.local);
            entry = entry ? intersect(*entry, there) : there;
        }
        mVisiting.remove(rule);
        mDone.insert(rule, entry.value_or(Facts()));
        return mDone.value(rule);
    }

private:
    const QHash<QString, std::vector<Site>> &mSites;
    QHash<QString, Facts> mDone;
    QSet<QString> mVisiting;
};

}  // namespace

ExprPtr ChainCondition(const RuleNode &node, std::vector<ExprPtr> &chain)
{
    auto notAll = [&chain] {
        ExprPtr result;
        for (const ExprPtr &c : chain) {
            ExprPtr n = Expr::make(Expr::Kind::Not, QString(), {c});
            result = result ? Expr::make(Expr::Kind::And, QString(), {result, n}) : n;
        }
        return result;
    };
    switch (node.kind) {
    case RuleNode::Kind::If:
        chain = {node.condition};
        return node.condition;
    case RuleNode::Kind::ElseIf: {
        if (chain.empty())
            return node.condition;
        ExprPtr cond = Expr::make(Expr::Kind::And, QString(), {node.condition, notAll()});
        chain.push_back(node.condition);
        return cond;
    }
    case RuleNode::Kind::Else: {
        ExprPtr cond = notAll();
        chain.clear();
        return cond;
    }
    case RuleNode::Kind::Always:
        chain.clear();
        return nullptr;
    }
    return nullptr;
}

QHash<QString, Facts> RuleEntryFacts(const ModuleSource &source, SymbolTable &symbols)
{
    QHash<QString, std::vector<Site>> sites;
    SiteCollector collector(symbols, sites);
    for (const RuleDecl &rule : source.rules)
        collector.rule(rule);
    collector.report(source.report);
    EntryFacts entry(sites);
    QHash<QString, Facts> result;
    for (const RuleDecl &rule : source.rules)
        result.insert(rule.name, entry.of(rule.name));
    return result;
}

}  // namespace corvanta::modsource
