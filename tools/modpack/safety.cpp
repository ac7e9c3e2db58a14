#include "tools/modpack/safety.h"

#include <algorithm>

namespace corvanta::modsource {

void Needs::merge(const Needs &other)
{
    period = std::max(period, other.period);
    for (const QString &key : other.nonzero) {
        if (!nonzero.contains(key))
            nonzero << key;
    }
}

bool Facts::covers(const Needs &needs) const
{
    if (needs.period > period)
        return false;
    return std::all_of(needs.nonzero.begin(), needs.nonzero.end(),
                       [this](const QString &key) { return nonzero.contains(key); });
}

void Facts::add(const Facts &other)
{
    period = std::max(period, other.period);
    nonzero.unite(other.nonzero);
}

QString MissingFactsMessage(const QString &where, const Needs &needs, const Facts &facts)
{
    if (needs.period > facts.period)
        return QStringLiteral("%1要用到第%2期的数据，未选第%2期时会显示 N/A：请把它放在“如果 有第%2期：”之下，"
                              "并用“否则：”说明没有这一期的情形")
            .arg(where).arg(needs.period);
    for (const QString &key : needs.nonzero) {
        if (!facts.nonzero.contains(key))
            return QStringLiteral("%1要除以%2，%2为零时会显示 N/A 或 100000000：请把它放在“如果 %2 <> 0：”"
                                  "（或 > 0）之下，并用“否则：”说明为零的情形")
                .arg(where, key);
    }
    return where;
}

}  // namespace corvanta::modsource
