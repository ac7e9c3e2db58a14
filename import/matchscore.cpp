#include "import/matchscore.h"

#include "import/itemsynonyms.h"
#include "import/matchtable.h"
#include "import/similarity.h"

#include <QHash>

namespace corvanta {

PreparedName PrepareName(const QString &name, const ItemSynonyms *synonyms)
{
    PreparedName prepared;
    prepared.normalised = NormaliseItemName(name);
    prepared.directionWords = DirectionWords(prepared.normalised);
    if (synonyms)
        prepared.standard = synonyms->standardOf(name);
    return prepared;
}

namespace {

const QByteArray &standardItem(const PreparedName &name)
{
    return name.standard.isEmpty() ? name.normalised : name.standard;
}

}  // namespace

double MatchSimilarity(const PreparedName &a, const PreparedName &b)
{
    if ((!a.standard.isEmpty() || !b.standard.isEmpty()) && standardItem(a) == standardItem(b))
        return 1.0;
    const bool bonus = (a.directionWords & b.directionWords) != 0;
    return (ItemCoverage(a.normalised, b.normalised, bonus) + ItemCoverage(b.normalised, a.normalised, bonus)) / 2.0;
}

// Rounding through the table's own text costs a formatting per comparison; the similarities of
// a run take few distinct values, so each is rounded once.
double StoredMatchScore(double similarity)
{
    thread_local QHash<double, double> rounded;
    const double score = similarity * 100.0;
    auto it = rounded.constFind(score);
    if (it == rounded.cend()) {
        if (rounded.size() > 100000)
            rounded.clear();
        it = rounded.insert(score, MatchTable::StoredScore(score));
    }
    return *it;
}

}  // namespace corvanta
