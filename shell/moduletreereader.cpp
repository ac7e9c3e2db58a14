/*
 * Parses the tree stream without recursion. read() takes the top-level count, then calls readNode
 * once per node, which reads a size-prefixed record and the two data strings after it. A node with
 * children is pushed onto an explicit stack of open parents. All reads go through readBytes, and
 * every failure goes through fail(), which stores the message for errorString(). The target tree
 * is replaced only after the whole stream has parsed.
 */
#include "shell/moduletreereader.h"

#include "common/gbk.h"
#include "shell/platformerror.h"

#include <QFile>
#include <QtEndian>

#include <vector>

namespace corvanta {

namespace {

// Record layout: offsets from the record's first byte.
constexpr int kImageIndex = 0;
constexpr int kSelectedIndex = 4;
constexpr int kStateIndex = 8;
constexpr int kOverlayIndex = 12;
constexpr int kCheckKind = 16;
// Flag bit 0 is checked, bit 1 is greyed; bytes 18 to 21 are not read.
constexpr int kCheckFlags = 17;
constexpr int kDataValue = 22;
constexpr int kKindLength = 26;
constexpr int kIdLength = 30;
constexpr int kChildCount = 34;
constexpr int kCaptionLength = 38;
// Caption bytes start here, so a record is exactly 39 plus its caption length.
constexpr int kCaption = 39;
// 39 + 255 = 294, because the caption length is a single byte.
constexpr int kLargestRecord = kCaption + 255;

qint32 int32At(const QByteArray &record, int offset)
{
    // Offsets up to 34 read four bytes ending at 38, inside any record that passed the
    // minimum-size check of 39.
    return qFromLittleEndian<qint32>(record.constData() + offset);
}

}  // namespace

bool ModuleTreeReader::readFile(const QString &path, ModuleTree *tree)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(FileOpenErrorText(path, file.errorString()));
    return read(&file, path, tree);
}

bool ModuleTreeReader::read(QIODevice *device, const QString &fileName, ModuleTree *tree)
{
    mDevice = device;
    mFileName = fileName;
    mError.clear();

    // Children follow their parent directly, so a stack of open parents replaces recursion
    // (a file of deeply nested nodes cannot exhaust the call stack).
    struct OpenParent {
        int index;
        qint32 remaining;
    };
    ModuleTree result;
    // Sentinel entry with index -1, so top-level nodes get parent -1; its remaining count is the
    // top-level count.
    std::vector<OpenParent> open(1, OpenParent{-1, 0});
    if (!readInt32(&open.back().remaining))
        return false;
    while (!open.empty()) {
        // A negative child count behaves like zero.
        if (open.back().remaining <= 0) {
            open.pop_back();
            continue;
        }
        --open.back().remaining;
        // Checked before each node is read, so node number 5001 fails.
        if (result.count() >= kMaxNodes)
            return fail(QStringLiteral("模块树文件“%1”的节点超过 %2 个").arg(mFileName).arg(kMaxNodes));
        ModuleTreeNode node;
        qint32 children = 0;
        if (!readNode(open.back().index, &node, &children))
            return false;
        const int index = result.append(std::move(node));
        // A parent's children are read before its remaining siblings. Example: top count 2, first
        // node A with 1 child: A is read, {A,1} is pushed, the child is read with parent A, {A,0}
        // is popped, then the second top-level node is read.
        if (children > 0)
            open.push_back(OpenParent{index, children});
    }
    *tree = std::move(result);
    return true;
}

bool ModuleTreeReader::readNode(int parent, ModuleTreeNode *node, qint32 *childCount)
{
    qint32 size = 0;
    if (!readInt32(&size))
        return false;
    // Size is checked before any bytes are allocated or read.
    if (size < kCaption || size > kLargestRecord)
        return fail(QStringLiteral("模块树文件“%1”中有无效的节点记录（记录长度 %2）").arg(mFileName).arg(size));
    QByteArray record;
    if (!readBytes(size, &record))
        return false;
    const int captionLength = quint8(record.at(kCaptionLength));
    // Example: caption length 5 requires a record size of exactly 44.
    if (size != kCaption + captionLength)
        return fail(QStringLiteral("模块树文件“%1”中有无效的节点记录（记录长度 %2，标题长度 %3）")
                        .arg(mFileName).arg(size).arg(captionLength));

    node->parent = parent;
    node->imageIndex = int32At(record, kImageIndex);
    node->selectedIndex = int32At(record, kSelectedIndex);
    const qint32 state = int32At(record, kStateIndex);
    // A stored 0 means no state image and is kept as -1.
    node->stateIndex = state == 0 ? -1 : state;
    node->overlayIndex = int32At(record, kOverlayIndex);
    node->dataValue = int32At(record, kDataValue);
    node->checkKind = quint8(record.at(kCheckKind));
    node->checked = record.at(kCheckFlags) & 1;
    node->greyed = record.at(kCheckFlags) & 2;
    node->caption = fromGbk(record.mid(kCaption, captionLength));
    *childCount = int32At(record, kChildCount);
    // The kind string follows the record in the stream, then the id string; a zero or negative
    // length yields an empty string.
    return readDataString(int32At(record, kKindLength), &node->kindCode)
        && readDataString(int32At(record, kIdLength), &node->nodeId);
}

// A data string: all its bytes are consumed, its value ends at the first zero byte.
bool ModuleTreeReader::readDataString(qint32 length, QString *value)
{
    value->clear();
    if (length <= 0)
        return true;
    QByteArray bytes;
    if (!readBytes(length, &bytes))
        return false;
    // Bytes after the first zero are consumed but dropped; four bytes '4', 0, 0, 0 give "4".
    const qsizetype zero = bytes.indexOf('\0');
    *value = fromGbk(zero < 0 ? bytes : bytes.left(zero));
    return true;
}

bool ModuleTreeReader::readBytes(qint64 count, QByteArray *bytes)
{
    // Checked against what is left first, so a huge length never allocates.
    if (count > mDevice->size() - mDevice->pos())
        return fail(StreamReadErrorText());
    *bytes = mDevice->read(count);
    // Catches a device that delivers fewer bytes than its size promised.
    if (bytes->size() != count)
        return fail(StreamReadErrorText());
    return true;
}

bool ModuleTreeReader::readInt32(qint32 *value)
{
    QByteArray bytes;
    if (!readBytes(4, &bytes))
        return false;
    *value = qFromLittleEndian<qint32>(bytes.constData());
    return true;
}

bool ModuleTreeReader::fail(const QString &message)
{
    mError = message;
    return false;
}

}  // namespace corvanta
