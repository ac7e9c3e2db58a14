#include "engine/allrulerows.h"

#include "db/query.h"
#include "engine/ruleevaluation.h"

#include <QSet>

namespace corvanta {

namespace {

// The rule ids of the rows in order, or false when one is no text or two differ only in case.
bool ruleIds(const Query &q, QStringList *ids)
{
    QSet<QString> folded;
    QString previous;
    for (int i = 0; i < q.rowCount(); ++i) {
        bool ok = false;
        const QVariant id = q.value(i, QStringLiteral("FIfId"), &ok);
        if (!ok || id.typeId() != QMetaType::QString)
            return false;
        const QString text = id.toString();
        if (text != previous && !folded.isEmpty() && folded.contains(text.toLower()))
            return false;
        folded.insert(text.toLower());
        previous = text;
        ids->append(text);
    }
    return true;
}

// Whether rows i and i - 1 sort alike: same FIfParentId and FSx, nulls alike.
bool sameSortKey(const Query &q, int i)
{
    for (const QString &field : {QStringLiteral("FIfParentId"), QStringLiteral("FSx")}) {
        const QVariant a = q.value(i - 1, field);
        const QVariant b = q.value(i, field);
        if (a.isNull() != b.isNull() || a.toString() != b.toString())
            return false;
    }
    return true;
}

}  // namespace

std::map<QString, std::vector<RuleRow>> ReadAllRuleRows(Query &q)
{
    q.close();
    q.setSql(QStringLiteral("select * from FIfEx order by FIfId,FIfParentId,FSx"));
    q.clearParameters();
    std::map<QString, std::vector<RuleRow>> rules;
    QStringList ids;
    if (!q.open() || !ruleIds(q, &ids))
        return {};
    QSet<QString> ambiguous;
    try {
        for (int i = 0; i < q.rowCount(); ++i) {
            if (i > 0 && ids.at(i) == ids.at(i - 1) && sameSortKey(q, i))
                ambiguous.insert(ids.at(i));
            rules[ids.at(i)].push_back(ReadRuleRow(q, i));
        }
    } catch (const std::exception &) {
        return {};
    }
    for (const QString &id : ambiguous)
        rules.erase(id);
    return rules;
}

}  // namespace corvanta
