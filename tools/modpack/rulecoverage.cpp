#include "tools/modpack/rulecoverage.h"

#include <QSet>

namespace corvanta::modsource {

namespace {

class Coverage
{
public:
    explicit Coverage(const SymbolTable &symbols) : mSymbols(symbols) {}

    bool rule(const RuleDecl &r)
    {
        if (mVisiting.contains(r.name))
            return false;
        mVisiting.insert(r.name);
        const bool says = nodes(r.roots);
        mVisiting.remove(r.name);
        return says;
    }

private:
    bool nodes(const std::vector<RuleNode> &list)
    {
        bool chainSays = true;  // every branch of the current chain so far says something
        for (const RuleNode &node : list) {
            switch (node.kind) {
            case RuleNode::Kind::Always:
                if (says(node))
                    return true;
                break;
            case RuleNode::Kind::If:
                chainSays = says(node);
                break;
            case RuleNode::Kind::ElseIf:
                chainSays = chainSays && says(node);
                break;
            case RuleNode::Kind::Else:
                if (chainSays && says(node))
                    return true;
                break;
            }
        }
        return false;
    }

    bool says(const RuleNode &node)
    {
        for (const Sentence &s : node.sentences) {
            if (sentence(s))
                return true;
        }
        return nodes(node.children);
    }

    bool sentence(const Sentence &s)
    {
        for (const Segment &segment : s) {
            if (!segment.ref) {
                if (!segment.text.trimmed().isEmpty())
                    return true;
                continue;
            }
            const Expr &ref = *segment.ref;
            const RuleDecl *r = ref.kind == Expr::Kind::Ref && ref.period == PeriodRef::None ? mSymbols.ruleSource(ref.text) : nullptr;
            if (!r || rule(*r))
                return true;
        }
        return false;
    }

    const SymbolTable &mSymbols;
    QSet<QString> mVisiting;
};

}  // namespace

bool RuleAlwaysSays(const RuleDecl &rule, const SymbolTable &symbols)
{
    return Coverage(symbols).rule(rule);
}

}  // namespace corvanta::modsource
