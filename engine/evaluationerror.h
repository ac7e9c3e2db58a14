#pragma once
// The error that ends one evaluation step (a variable, a formula, a rule build). Each entry point
// catches it and turns it into "N/A"; it never leaves the engine's entry points.

#include <QString>
#include <stdexcept>

namespace corvanta {

class EvaluationError : public std::runtime_error
{
public:
    explicit EvaluationError(const QString &reason)
        : std::runtime_error(reason.toStdString())
    {
    }

    QString reason() const { return QString::fromStdString(what()); }
};

}  // namespace corvanta
