#pragma once
// The readable source of the module tree: one node a line, indented by two spaces per level,
// "caption | KindCode | NodeId | image index". Blank lines and lines starting with "#" are skipped.

#include <QString>
#include <QStringList>

#include <vector>

namespace corvanta {

struct OutlineNode {
    QString caption;
    QString kindCode;
    QString nodeId;
    int imageIndex = 0;
    std::vector<OutlineNode> children;
};

class TreeOutline
{
public:
    // Parses the outline text; false with errorString() naming the line on a malformed line,
    // an indentation that skips a level or a caption over 255 GBK bytes.
    bool parse(const QString &text);
    bool parseFile(const QString &path);

    const std::vector<OutlineNode> &roots() const { return mRoots; }
    QString errorString() const { return mError; }

private:
    bool parseLine(const QString &line, int lineNo, int *depth, OutlineNode *node);
    bool fail(int lineNo, const QString &reason);

    std::vector<OutlineNode> mRoots;
    QString mError;
    QString mFileName;
};

}  // namespace corvanta
