/*
 * Turns the indented text outline into a tree of OutlineNode values held in mRoots. parseFile
 * records the file name and reads the whole file as UTF-8, then parse splits the text into lines,
 * skips blank and "#" lines, and asks parseLine for each line's depth and fields. parse places
 * each node under the open node one level up. Any error goes through fail, which stores a
 * "file:line: reason" message for errorString() and returns false, and that false is passed
 * straight back up.
 */
#include "treeoutline.h"

#include "common/gbk.h"

#include <QFile>

namespace corvanta {

bool TreeOutline::parseFile(const QString &path)
{
    mFileName = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        mError = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return parse(QString::fromUtf8(file.readAll()));
}

bool TreeOutline::parse(const QString &text)
{
    mRoots.clear();
    // The path of open nodes from the root to the last node read, by depth.
    std::vector<std::vector<OutlineNode> *> levels{&mRoots};
    // Splitting on LF and removing each CR below accepts both LF and CRLF files; the reported line
    // number is the split index plus one, so skipped lines still count.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        line.remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        int depth = 0;
        OutlineNode node;
        if (!parseLine(line, i + 1, &depth, &node))
            return false;
        if (depth >= int(levels.size()))
            return fail(i + 1, QStringLiteral("indented deeper than one level below its parent"));
        // Cutting levels back to depth+1 closes deeper branches: a depth-1 line after a depth-3
        // line keeps only the roots and the first open node's children, and the new node joins the
        // latter; pushing its children list lets the next line go one level deeper.
        levels.resize(size_t(depth) + 1);
        levels.back()->push_back(std::move(node));
        levels.push_back(&levels.back()->back().children);
    }
    return true;
}

bool TreeOutline::parseLine(const QString &line, int lineNo, int *depth, OutlineNode *node)
{
    int spaces = 0;
    while (spaces < line.size() && line.at(spaces) == QLatin1Char(' '))
        ++spaces;
    if (spaces % 2 != 0)
        return fail(lineNo, QStringLiteral("indentation is not a multiple of two spaces"));
    *depth = spaces / 2;
    // The caption may itself hold "|": the last three fields are counted from the right.
    QStringList fields = line.mid(spaces).split(QLatin1Char('|'));
    if (fields.size() < 4)
        return fail(lineNo, QStringLiteral("expected \"caption | KindCode | NodeId | image index\""));
    bool ok = false;
    node->imageIndex = fields.takeLast().trimmed().toInt(&ok);
    if (!ok)
        return fail(lineNo, QStringLiteral("the image index is not a number"));
    node->nodeId = fields.takeLast().trimmed();
    node->kindCode = fields.takeLast().trimmed();
    node->caption = fields.join(QLatin1Char('|')).trimmed();
    // The limit is counted in GBK bytes, the encoding the stream writer stores, which keeps the
    // caption length in one byte.
    if (gbkLength(node->caption) > 255)
        return fail(lineNo, QStringLiteral("the caption is longer than 255 bytes"));
    return true;
}

bool TreeOutline::fail(int lineNo, const QString &reason)
{
    mError = QStringLiteral("%1:%2: %3").arg(mFileName).arg(lineNo).arg(reason);
    return false;
}

}  // namespace corvanta
