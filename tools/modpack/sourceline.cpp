#include "tools/modpack/sourceline.h"

namespace corvanta::modsource {

namespace {

QString withoutComment(const QString &text)
{
    if (text.startsWith(QLatin1Char('#')))
        return QString();
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('#') && text.at(i - 1).isSpace())
            return text.left(i);
    }
    return text;
}

}  // namespace

std::vector<SourceLine> SplitSourceLines(const QString &text, Diagnostics &diagnostics)
{
    std::vector<SourceLine> lines;
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString line = raw.at(i);
        line.remove(QLatin1Char('\r'));
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        SourceLine out;
        out.number = int(i) + 1;
        while (out.indent < line.size() && (line.at(out.indent) == QLatin1Char(' ') || line.at(out.indent) == QLatin1Char('\t'))) {
            if (line.at(out.indent) == QLatin1Char('\t'))
                diagnostics.error(out.number, QStringLiteral("缩进请用空格，不要用制表符"));
            ++out.indent;
        }
        out.text = withoutComment(line.mid(out.indent)).trimmed();
        if (out.text.isEmpty())
            continue;
        if (out.indent % 2 != 0)
            diagnostics.error(out.number, QStringLiteral("缩进应是两个空格的倍数"));
        lines.push_back(out);
    }
    return lines;
}

}  // namespace corvanta::modsource
