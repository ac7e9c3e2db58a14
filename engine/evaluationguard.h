#pragma once
// Guards the engine's recursion: variables, formulas, ranks and rules evaluate each other on
// one thread, and module data can make an id reach itself again (a formula naming its own
// variable, a rule whose condition needs a variable that outputs that rule). Such a cycle,
// or nesting beyond a fixed depth, answers "N/A" instead of recursing without end.

#include <QString>

namespace corvanta {

class EngineContext;

class EvaluationGuard
{
public:
    // Marks (ctx, kind, id) as being evaluated for the guard's lifetime; ids compare without
    // regard to letter case, as the result cache does.
    EvaluationGuard(const EngineContext &ctx, QChar kind, const QString &id);
    ~EvaluationGuard();
    EvaluationGuard(const EvaluationGuard &) = delete;
    EvaluationGuard &operator=(const EvaluationGuard &) = delete;

    // False when the same id is already being evaluated further up, or nesting is too deep:
    // the caller answers "N/A" without caching it, since the outer evaluation still runs.
    bool entered() const { return mEntered; }

    static constexpr int kMaxDepth = 64;

private:
    QString mKey;
    bool mEntered = false;
};

}  // namespace corvanta
