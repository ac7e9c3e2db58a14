#pragma once
// The score of automatic matching on names prepared once for many comparisons: ItemSimilarity
// of the two names, except that a name and a synonym of it (ItemSynonyms) score 1.

#include <QByteArray>
#include <QString>

namespace corvanta {

class ItemSynonyms;

struct PreparedName {
    QByteArray normalised;     // NormaliseItemName
    QByteArray standard;       // the standard item the synonym table maps the name to; empty: none
    unsigned directionWords = 0;
};

PreparedName PrepareName(const QString &name, const ItemSynonyms *synonyms);

// From 0 to 1: 1 when either name is a synonym of the other or both stand for the same item,
// otherwise ItemSimilarity of the two names.
double MatchSimilarity(const PreparedName &a, const PreparedName &b);

// A similarity as the match table stores and reads back its score: times 100, to two decimals.
double StoredMatchScore(double similarity);

}  // namespace corvanta
