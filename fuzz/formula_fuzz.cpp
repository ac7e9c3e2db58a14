// Formula text, as cells typed in the data-setup window and formulas read from workbooks hold
// it: every line of the input (and every field of a line between tabs) is one formula. Each is
// parsed, printed, parsed again and computed in a small workbook. Properties: the printed text
// of a formula parses back to the same text.
#include "fuzzsupport.h"

#include "sheet/formulaparser.h"
#include "sheet/workbook.h"

using namespace corvanta;

namespace {

void roundTrip(const QString &text)
{
    QString error;
    const FormulaPtr formula = ParseFormula(text, &error);
    if (!formula) {
        if (error.isEmpty())
            fuzz::Violated("a refused formula says why");
        return;
    }
    const QString printed = FormulaText(*formula);
    const FormulaPtr again = ParseFormula(printed, &error);
    if (!again)
        fuzz::Violated("a printed formula parses", text + QStringLiteral(" -> ") + printed + QLatin1Char('\n') + error);
    if (FormulaText(*again) != printed)
        fuzz::Violated("a printed formula prints the same", printed + QStringLiteral(" -> ") + FormulaText(*again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartQt();
    Workbook book;
    Sheet &first = book.addSheet(QStringLiteral("数据"));
    book.addSheet(QStringLiteral("My sheet"));
    first.setCellText(0, 0, QStringLiteral("12.5"));
    first.setCellText(1, 0, QStringLiteral("文字"));
    int row = 1;
    for (const QString &line : fuzz::Lines(data, size)) {
        for (const QString &text : line.split(QLatin1Char('\t'))) {
            roundTrip(text);
            first.setFormula(2, row++ % 100, text);
        }
    }
    book.recalculateAll();
    return 0;
}
