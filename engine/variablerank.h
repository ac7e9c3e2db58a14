#pragma once
// The rank of a kind-4 variable: the listed variables' values sorted by exchange, descending.

#include <QString>
#include <QStringList>

namespace corvanta {

// The value (or, with returnName, the display name) at place n (1 = highest) after sorting
// values, with names exchanged alongside. The exchange sort is not stable: values 1, 1, 2 with
// names a, b, c end as 2, 1, 1 with c, b, a. Throws EvaluationError when a value is not number
// text, a name needed by an exchange or by the answer is missing, or n is out of range.
// At most kMaxRankEntries values are ranked: the exchange sort takes time with the square of
// their count, and no module ranks more than a handful.
QString RankVariables(QStringList values, QStringList names, int n, bool returnName);

inline constexpr int kMaxRankEntries = 10000;

}  // namespace corvanta
