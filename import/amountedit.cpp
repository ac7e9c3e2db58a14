#include "import/amountedit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace corvanta {

AmountEdit::AmountEdit(QWidget *parent) : QLineEdit(parent)
{
    static const QRegularExpression amount(QStringLiteral(R"(-?[0-9,]{0,18}(\.[0-9]{0,2})?)"));
    setValidator(new QRegularExpressionValidator(amount, this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QString AmountEdit::amountText() const
{
    QString plain = text().trimmed().remove(QLatin1Char(','));
    if (plain.endsWith(QLatin1Char('.')))
        plain.chop(1);
    return plain == QLatin1String("-") ? QString() : plain;
}

}  // namespace corvanta
