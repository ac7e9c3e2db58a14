#pragma once
// The error that makes a chart fail: a setting that is no Integer, a table cell that is
// missing or holds no number. The chart step catches it and shows the stock picture instead.

#include <QString>

#include <stdexcept>

namespace corvanta {

class ChartError : public std::runtime_error
{
public:
    explicit ChartError(const QString &reason) : std::runtime_error(reason.toStdString()) {}

    QString reason() const { return QString::fromStdString(what()); }
};

}  // namespace corvanta
