#pragma once
// The names of a module and the values they stand for. A series (a data item or formula
// without a period) stands for one value per period ("存货@1", "存货@2", "存货@3"); every
// value, rule and parameter gets its evaluation id (Var…, IF…, Cs…) and its needs.

#include "tools/modpack/diagnostics.h"
#include "tools/modpack/itemcatalog.h"
#include "tools/modpack/modulesource.h"
#include "tools/modpack/safety.h"

#include <QHash>

#include <deque>
#include <map>
#include <optional>

namespace corvanta::modsource {

struct Instance
{
    enum class Kind { Data, Formula, Constant, Rank, Rule, Parameter, RuleOutput };

    Kind kind = Kind::Data;
    QString key;                         // "营运资本@1", "结论", "第2期"
    QString id;                          // "Var003", "IF002", "Cs2"
    const Declaration *decl = nullptr;   // Data, Formula, Constant, Rank
    int period = 0;                      // the period of a series' value, else 0
    bool text = false;                   // a text, not a number (rules, parameters, labels)
    QString target;                      // RuleOutput: the rule id it reads
    QString decimals;                    // RuleOutput: FFormat
    int line = 0;

    // Computed by SymbolTable::needs.
    Needs needs;
    int state = 0;                       // 0 not yet, 1 being computed, 2 done
};

class SymbolTable
{
public:
    SymbolTable(const ModuleSource &source, const ItemCatalog &items, Diagnostics &d);

    // The value a reference names where a value of the given period is computed (0: not in a
    // series formula). Reports an error at line and returns null when it names nothing.
    Instance *resolve(const Expr &ref, int period, int line);
    // The needs of a value, computed once (divisions checked, cycles reported).
    const Needs &needs(Instance *instance);
    // Computes the needs of every value, so that a slip in a value nothing uses is reported too.
    void computeAllNeeds();
    // The needs of a whole expression in the context of period (divisions checked).
    Needs expressionNeeds(const Expr &e, int period, int line);

    // A formula variable for an expression written in braces; the same text gives the same one.
    Instance *inlineFormula(const ExprPtr &expr, int line);
    // A rule-output variable reading ruleId (one per rule). A rule whose output is a number
    // comes back through it formatted with decimals.
    Instance *ruleOutput(const QString &ruleId, const QString &label, const QString &decimals = QStringLiteral("2"));
    QString newRuleId();

    // The value with this key ("存货@1"), or null.
    Instance *byKey(const QString &key);
    // A reference expression that names the value with this key.
    ExprPtr refTo(const Instance &instance) const;

    // A rule written in the module, by name (null when there is none).
    Instance *rule(const QString &name) const;
    const RuleDecl *ruleSource(const QString &name) const;
    // The value of a constant whose text is a number.
    std::optional<double> constantValue(const Instance *instance) const;

    const std::deque<Instance> &instances() const { return mInstances; }
    // Every key with its id, for the writers' list and the tests.
    QList<QPair<QString, QString>> idList() const;

private:
    struct Symbol
    {
        Instance::Kind kind = Instance::Kind::Data;
        const Declaration *decl = nullptr;
        bool series = false;
        std::map<int, Instance *> byPeriod;  // series
        Instance *single = nullptr;
        int state = 0;                       // series periods: 0 not yet, 1 working, 2 done
    };

    void declare(const Declaration &decl);
    void declareRules(const ModuleSource &source);
    void declareParameters();
    bool isSeriesFormula(const Declaration &decl);
    void addInstances(Symbol &symbol);
    QList<int> seriesPeriods(const QString &name, int line);
    Instance *newInstance(Instance::Kind kind, const QString &key, const QString &id);
    QString newVariableId();
    void computeNeeds(Instance *instance);
    void checkDivisor(const Expr &divisor, int period, int line, Needs *needs);
    void checkIntegerDivision(const Expr &left, const Expr &right, int period, int line);

    const ItemCatalog &mItems;
    Diagnostics &mDiag;
    QHash<QString, Symbol> mSymbols;
    QStringList mOrder;
    std::deque<Instance> mInstances;
    std::deque<Declaration> mInline;
    QHash<QString, Instance *> mInlineByText;
    QHash<QString, Instance *> mRuleOutputs;
    QHash<QString, const RuleDecl *> mRuleSources;
    int mNextVariable = 1;
    int mNextRule = 1;
};

}  // namespace corvanta::modsource
