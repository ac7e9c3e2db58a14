#include "engine/fillreads.h"

namespace corvanta {

void FillReads::clear()
{
    mRuleRows.clear();
    mDecimals.clear();
    mAllRulesTried = false;
}

FillReads::Rows FillReads::ruleRows(const QString &id) const
{
    return mRuleRows.value(id);
}

FillReads::Rows FillReads::keepRuleRows(const QString &id, std::vector<RuleRow> rows)
{
    Rows kept = std::make_shared<const std::vector<RuleRow>>(std::move(rows));
    mRuleRows.insert(id, kept);
    return kept;
}

const QString *FillReads::decimals(const QString &id) const
{
    const auto found = mDecimals.constFind(id);
    return found == mDecimals.constEnd() ? nullptr : &*found;
}

void FillReads::keepDecimals(const QString &id, const QString &format)
{
    mDecimals.insert(id, format);
}

}  // namespace corvanta
