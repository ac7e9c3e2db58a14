#pragma once
// Writes a module tree in the byte layout of Tree/AllTree.Tv: the count of top-level nodes,
// then per node the 4-byte record size, the record (39 + caption bytes), the KindCode and
// NodeId bytes and the node's children, all little-endian.

#include "treeoutline.h"

#include <QByteArray>

namespace corvanta {

class TreeStreamWriter
{
public:
    static QByteArray write(const std::vector<OutlineNode> &roots);

private:
    static void writeNode(QByteArray &out, const OutlineNode &node);
};

}  // namespace corvanta
