/*
 * Converts column indexes to and from bijective base-26 letter names, and converts A1-style names
 * to and from zero-based (col, row) pairs, checking parsed references against kMaxColumns and
 * kMaxRows.
 */
#include "sheet/cellref.h"

#include "sheet/sheet.h"

namespace corvanta {

QString ColumnName(int col)
{
    QString name;
    // There is no zero digit, so each step takes (n-1)%26 as the letter: col 26 gives n 27 and the
    // letter 'A', then n 1 and another 'A', which makes "AA".
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

int ColumnIndex(const QString &letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return -1;
    int n = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return -1;
        // "AA" gives 1*26+1 = 27, which is index 26.
        n = n * 26 + (u - u'A' + 1);
    }
    return n - 1 < kMaxColumns ? n - 1 : -1;
}

QString CellName(int col, int row)
{
    return ColumnName(col) + QString::number(row + 1);
}

bool ParseCellName(const QString &name, int *col, int *row)
{
    QString s = name;
    s.remove(QLatin1Char('$'));
    int i = 0;
    // Only ASCII letters can begin the name, and everything after them must be digits.
    while (i < s.size() && s[i].isLetter() && s[i].unicode() < 128)
        ++i;
    // A name needs both letters and digits, so "B" and "12" both fail.
    if (i == 0 || i == s.size())
        return false;
    bool ok = false;
    const QStringView digits = QStringView(s).mid(i);
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int r = digits.toInt(&ok);
    const int c = ColumnIndex(s.left(i));
    // Rows are 1-based in the name and 0-based in *row, so row 0 is rejected.
    if (!ok || c < 0 || r < 1 || r > kMaxRows)
        return false;
    *col = c;
    *row = r - 1;
    return true;
}

}  // namespace corvanta
