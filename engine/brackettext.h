#pragma once
// BracketText: the id between the first "[" and the first "]" of a text, as formulas, where
// pieces and rule conditions name variables and parameters.

#include <QString>

namespace corvanta {

// The characters between the first "[" and the first "]" (from the start when there is no "[");
// empty when there is no "]", when it comes before the "[", or when nothing lies between them.
QString BracketText(const QString &text);

}  // namespace corvanta
