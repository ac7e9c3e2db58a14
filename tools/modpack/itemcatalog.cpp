#include "tools/modpack/itemcatalog.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace corvanta::modsource {

namespace {

// Characters two names share, in order (the longest common subsequence): a rough likeness.
int likeness(const QString &a, const QString &b)
{
    std::vector<int> previous(size_t(b.size()) + 1, 0), current(size_t(b.size()) + 1, 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j)
            current[size_t(j)] = a.at(i - 1) == b.at(j - 1) ? previous[size_t(j - 1)] + 1
                                                          : std::max(previous[size_t(j)], current[size_t(j - 1)]);
        std::swap(previous, current);
    }
    return previous[size_t(b.size())];
}

}  // namespace

bool ItemCatalog::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        mError = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    parse(QString::fromUtf8(file.readAll()));
    return true;
}

void ItemCatalog::parse(const QString &text)
{
    static const QRegularExpression kRow(QStringLiteral("^row (\\d+) ([^\\t]*)"));
    static const QRegularExpression kCell(QStringLiteral("^(?:set|text) A(\\d+) (.*)$"));
    Sheet *sheet = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        if (line.startsWith(QLatin1String("sheet "))) {
            const QString name = line.mid(6);
            if (!mSheets.contains(name))
                mOrder << name;
            sheet = &mSheets[name];
            continue;
        }
        if (!sheet)
            continue;
        QRegularExpressionMatch m = kRow.match(line);
        if (!m.hasMatch())
            m = kCell.match(line);
        if (m.hasMatch())
            setCell(sheet, m.captured(1).toInt(), m.captured(2).trimmed());
    }
}

void ItemCatalog::setCell(Sheet *sheet, int row, const QString &text)
{
    if (row == 1) {
        sheet->itemColumn = text;
    } else if (row > 1 && !text.isEmpty()) {
        if (!sheet->items.contains(text))
            sheet->order << text;
        ++sheet->items[text];
    }
}

QString ItemCatalog::itemColumn(const QString &sheet) const
{
    return mSheets.value(sheet).itemColumn;
}

int ItemCatalog::itemCount(const QString &sheet, const QString &item) const
{
    return mSheets.value(sheet).items.value(item, 0);
}

QString ItemCatalog::closestItem(const QString &sheet, const QString &name) const
{
    QString best;
    int bestScore = 0;
    for (const QString &item : mSheets.value(sheet).order) {
        const int score = likeness(item, name);
        if (score > bestScore) {
            best = item;
            bestScore = score;
        }
    }
    return bestScore * 2 >= name.size() ? best : QString();
}

}  // namespace corvanta::modsource
