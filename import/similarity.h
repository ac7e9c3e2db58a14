#pragma once
// Similarity of two statement item names: both names are normalised (blanks of every width and
// a leading bracketed numbering dropped, bracketed part cut, separators dropped, variant
// characters and synonyms unified) and each is scored by how many of its characters occur in
// the other, on the GBK bytes of the names.

#include <QByteArray>
#include <QString>

namespace corvanta {

// A value from 0 to 1: the mean of the two coverages; 1 for names equal after normalisation,
// 0 when either normalised name is empty. Symmetric in a and b.
double ItemSimilarity(const QString &a, const QString &b);

// The name with its first bracketed part, brackets included, cut out. A full-width "（" takes
// precedence over "("; the closing bracket of the same width is looked for after the opening
// one, and a name without it is returned unchanged.
QString StripBracketed(const QString &s);

// The same on GBK bytes: brackets are found by a plain byte search and cut at byte positions.
QByteArray StripBracketedBytes(const QByteArray &s);

// The name without blanks of any width (ASCII, no-break, full-width U+3000, tabs and line
// breaks), wherever they stand: statements pad and align names with them ("存　　货").
QString RemoveBlanks(const QString &name);

// The name without a bracketed numbering at its start ("（一）", "(1)"), so that the bracketed
// part cut afterwards is the name's own ("（一）持续经营净利润（净亏损以“－”号填列）").
QString RemoveLeadingBracketedNumber(const QString &name);

// The GBK bytes of a name after every normalisation step of ItemSimilarity.
QByteArray NormaliseItemName(const QString &name);

// How many characters of a (GBK bytes) occur in b, over all characters of a, with the direction
// bonus: 0.01 more, below 0.99, when one of 初 末 出 入 occurs in both names.
double ItemCoverage(const QByteArray &a, const QByteArray &b);
// The same with the bonus decided beforehand (for names compared many times).
double ItemCoverage(const QByteArray &a, const QByteArray &b, bool directionBonus);

// Which of 初 末 出 入 occur in a name's GBK bytes (plain byte search), one bit each; two names
// share a direction word when their masks share a bit.
unsigned DirectionWords(const QByteArray &name);

}  // namespace corvanta
