#pragma once
// What one template fill has read of the rule database and reads again and again: the rows of a
// rule and the decimal format of a variable. The rule database does not change while a fill
// runs, so a second read gives what the first gave; the fill empties this at every attempt.

#include "engine/rulerow.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace corvanta {

class FillReads
{
public:
    void clear();

    using Rows = std::shared_ptr<const std::vector<RuleRow>>;

    // The rows kept for rule id, or null. Shared: a rule's build outlives later keeps.
    Rows ruleRows(const QString &id) const;
    Rows keepRuleRows(const QString &id, std::vector<RuleRow> rows);
    // Whether the fill has tried to read every rule at once.
    bool allRulesTried() const { return mAllRulesTried; }
    void markAllRulesTried() { mAllRulesTried = true; }

    // The FFormat kept for variable id, or nullptr; valid until the next keep.
    const QString *decimals(const QString &id) const;
    void keepDecimals(const QString &id, const QString &format);

private:
    QHash<QString, Rows> mRuleRows;
    QHash<QString, QString> mDecimals;
    bool mAllRulesTried = false;
};

}  // namespace corvanta
