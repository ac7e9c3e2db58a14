#include "chart/charttext.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace corvanta::ChartText {

namespace {

bool isWide(QChar c) { return c.unicode() >= 0x2E80; }

// Punctuation that may not begin a line, and that may not end one.
bool closes(QChar c) { return QStringLiteral("）)，,。.、：:；;%％」』】》!！?？").contains(c); }
bool opens(QChar c) { return QStringLiteral("（(「『【《").contains(c); }

// The pieces a line may break between: a Chinese character, or a run of other characters up
// to and including its blanks; closing punctuation joins the piece before it, opening
// punctuation the piece after it.
QStringList pieces(const QString &text)
{
    QStringList result;
    QString current;
    auto flush = [&] {
        if (!current.isEmpty())
            result << current;
        current.clear();
    };
    for (const QChar c : text) {
        if (closes(c) && current.isEmpty() && !result.isEmpty()) {
            result.last() += c;
            continue;
        }
        const bool glued = !current.isEmpty() && opens(current.back());
        if (isWide(c) && !closes(c) && !glued)
            flush();
        else if (!current.isEmpty() && current.back() == QLatin1Char(' ') && c != QLatin1Char(' '))
            flush();
        current += c;
        if (isWide(c) && !opens(c))
            flush();
    }
    flush();
    return result;
}

// Fills lines piece by piece; a piece wider than a line is broken between its characters.
QStringList greedy(const QFontMetricsF &metrics, const QStringList &parts, qreal width)
{
    QStringList lines;
    QString line;
    auto fits = [&](const QString &t) { return metrics.horizontalAdvance(t.trimmed()) <= width; };
    for (const QString &part : parts) {
        if (fits(line + part)) {
            line += part;
            continue;
        }
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
        line.clear();
        for (const QChar c : part) {
            if (!line.isEmpty() && !fits(line + c)) {
                lines << line.trimmed();
                line.clear();
            }
            line += c;
        }
    }
    if (!line.trimmed().isEmpty())
        lines << line.trimmed();
    return lines;
}

}  // namespace

QStringList wrap(const QFont &font, const QString &text, qreal width, int maxLines)
{
    const QFontMetricsF metrics(font);
    const QString simple = text.simplified();
    if (metrics.horizontalAdvance(simple) <= width || simple.isEmpty())
        return {simple};
    const QStringList parts = pieces(simple);
    QStringList lines = greedy(metrics, parts, width);
    if (lines.size() > maxLines) {
        QStringList kept = lines.mid(0, std::max(0, maxLines - 1));
        const QString rest = lines.mid(kept.size()).join(QString());
        kept << metrics.elidedText(rest, Qt::ElideRight, width);
        return kept;
    }
    // Even lines: the narrowest width that still gives as many lines.
    qreal low = width / lines.size();
    qreal high = width;
    for (int i = 0; i < 12 && high - low > 1; ++i) {
        const qreal mid = (low + high) / 2;
        if (greedy(metrics, parts, mid).size() <= lines.size())
            high = mid;
        else
            low = mid;
    }
    return greedy(metrics, parts, high);
}

QSizeF size(const QFont &font, const QStringList &lines)
{
    const QFontMetricsF metrics(font);
    qreal width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return QSizeF(std::ceil(width) + 2, std::ceil(metrics.lineSpacing() * lines.size()));
}

ChartLabel label(const QString &text, LabelRole role, const QFont &font, const QColor &color,
                 qreal width, int maxLines)
{
    // Layouts try a label in many places and sizes: each text is measured once per font and
    // width. What it measures depends on nothing else.
    struct Measured {
        QStringList lines;
        QSizeF size;
    };
    static QHash<QString, Measured> measured;
    const QString key = text + QChar(0x1f) + font.key() + QChar(0x1f) + QString::number(width, 'g', 17)
                        + QChar(0x1f) + QString::number(maxLines);
    auto found = measured.constFind(key);
    if (found == measured.constEnd()) {
        if (measured.size() > 4096)
            measured.clear();
        Measured m;
        m.lines = wrap(font, text, width, maxLines);
        m.size = size(font, m.lines);
        found = measured.insert(key, m);
    }
    ChartLabel l;
    l.text = text;
    l.lines = found->lines;
    l.rect = QRectF(QPointF(0, 0), found->size);
    l.role = role;
    l.font = font;
    l.color = color;
    return l;
}

bool isWhole(const ChartLabel &label)
{
    return label.lines.join(QString()).remove(QLatin1Char(' '))
           == label.text.simplified().remove(QLatin1Char(' '));
}

}  // namespace corvanta::ChartText
