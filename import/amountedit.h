#pragma once
// A currency amount edit: accepts an amount with an optional sign, thousands separators and
// up to two decimals, and hands it over as plain number text ("8650000.5"), empty when empty.

#include <QLineEdit>

namespace corvanta {

class AmountEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit AmountEdit(QWidget *parent = nullptr);

    // The amount without separators, as a cell reads it as a number; "" when nothing is typed.
    QString amountText() const;
};

}  // namespace corvanta
