/*
 * Serializes the outline tree into one byte array: a little-endian count of roots, then each node
 * depth-first, with its fixed fields and GBK-encoded strings followed directly by its children's
 * records. appendInt32 writes each 32-bit field little-endian whatever the host's byte order.
 */
#include "treestreamwriter.h"

#include "common/gbk.h"

#include <QtEndian>

namespace corvanta {

namespace {

void appendInt32(QByteArray &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

}  // namespace

QByteArray TreeStreamWriter::write(const std::vector<OutlineNode> &roots)
{
    QByteArray out;
    appendInt32(out, qint32(roots.size()));
    for (const OutlineNode &node : roots)
        writeNode(out, node);
    return out;
}

void TreeStreamWriter::writeNode(QByteArray &out, const OutlineNode &node)
{
    const QByteArray caption = toGbk(node.caption);
    const QByteArray kind = toGbk(node.kindCode);
    const QByteArray id = toGbk(node.nodeId);
    // The size covers the 38 bytes of fields written below, the one-byte caption length and the
    // caption itself, but not the KindCode and NodeId bytes; a 10-byte caption gives 49.
    appendInt32(out, 39 + qint32(caption.size()));
    appendInt32(out, node.imageIndex);  // image index
    appendInt32(out, node.imageIndex);  // selected-image index
    appendInt32(out, 0);                // state-image index: none
    appendInt32(out, 0);                // overlay index
    out.append(6, '\0');                // check-box kind, check flags, expanded flag, reserved
    appendInt32(out, 0);                // data value
    appendInt32(out, qint32(kind.size()));
    appendInt32(out, qint32(id.size()));
    appendInt32(out, qint32(node.children.size()));
    out.append(char(caption.size()));
    out.append(caption);
    out.append(kind);
    out.append(id);
    for (const OutlineNode &child : node.children)
        writeNode(out, child);
}

}  // namespace corvanta
