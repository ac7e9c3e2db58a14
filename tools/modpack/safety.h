#pragma once
// What a value needs to be computed without "N/A" or "100000000", and what a rule's
// conditions establish. The engine yields "N/A" for any figure of a period that was not
// chosen, and "N/A" or "100000000" for a division by zero; a rule whose condition meets such a
// figure fails whole. So every figure a rule or the report shows has its needs, and a rule may
// name it only where the conditions above it make them hold.

#include <QSet>
#include <QString>
#include <QStringList>

namespace corvanta::modsource {

struct Needs
{
    int period = 1;       // the latest period the value reads (1: the analysis period only)
    QStringList nonzero;  // keys of the values it divides by ("存货@1")

    void merge(const Needs &other);
    bool none() const { return period <= 1 && nonzero.isEmpty(); }
};

struct Facts
{
    int period = 1;          // periods known to be chosen (2: 有第2期, 3: 有第3期)
    QSet<QString> nonzero;   // keys known not to be zero

    bool covers(const Needs &needs) const;
    void add(const Facts &other);
};

// Explains in the writer's terms what is missing for needs under facts: the period or the
// divisor, and the 如果 line that would establish it. where names the figure ("『X』").
QString MissingFactsMessage(const QString &where, const Needs &needs, const Facts &facts);

}  // namespace corvanta::modsource
