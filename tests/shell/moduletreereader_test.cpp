// The module tree reader against trees built byte by byte.
#include "common/gbk.h"
#include "shell/moduletreereader.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

using namespace corvanta;

namespace {

QByteArray int32(qint32 v)
{
    char b[4];
    // Little-endian bytes, so the four bytes come out in the same order on any host, low byte
    // first.
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// One node block with explicit lengths, so tests can state lengths that differ from the data.
struct Block {
    explicit Block(QByteArray caption_, QByteArray kind_ = "4", QByteArray id_ = "1", qint32 children_ = 0,
                   qint32 image_ = 0)
        : caption(caption_), kind(kind_), id(id_), children(children_), image(image_)
    {
    }

    QByteArray caption;
    QByteArray kind;
    QByteArray id;
    qint32 children;
    qint32 image;
    // A set value is written as the kind length in place of the real size, which lets a test claim
    // more or fewer bytes than follow.
    std::optional<qint32> kindLength;  // unset: the size of kind
    std::optional<qint32> idLength;
    // Counts only the record, not its own four bytes and not the kind and id data that follow: 4*4
    // + 6 + 4 + 3*4 + 1 = 39 plus the caption, so "Cap" gives 42.
    std::optional<qint32> recordSize;  // unset: 39 + caption size

    QByteArray bytes() const
    {
        // The image index comes first, then the value the reader returns as selectedIndex, then
        // the state index, where 0 is read back as -1.
        QByteArray record = int32(image) + int32(7) + int32(0) + int32(0);
        record += QByteArray("\0\0\1\0\0\0", 6);
        record += int32(0);
        record += int32(kindLength.value_or(qint32(kind.size())));
        record += int32(idLength.value_or(qint32(id.size())));
        record += int32(children);
        // The caption length is a single byte, so a caption can have at most 255 bytes.
        record += char(caption.size());
        record += caption;
        return int32(recordSize.value_or(qint32(record.size()))) + record + kind + id;
    }
};

struct ReadResult {
    bool ok;
    ModuleTree tree;
    QString error;
};

// The buffer reads a local copy of the bytes, and the name "AllTree.Tv" is the one the reader puts
// into its error messages.
ReadResult readBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ModuleTreeReader reader;
    // ok starts false and is overwritten by read(); errorString() is taken whatever read()
    // returns.
    ReadResult result{false, {}, {}};
    result.ok = reader.read(&buffer, QStringLiteral("AllTree.Tv"), &result.tree);
    result.error = reader.errorString();
    return result;
}

// Chapter "财务" (id 1) with section "结构" (id 11) holding module "M1.tqm" (id 111), then
// chapter "偿债" (id 2) without children.
QByteArray sampleTree()
{
    // The leading 2 is the number of top-level nodes; children follow their parent at once, so the
    // four blocks are in depth-first order and only the two chapters count toward the 2.
    return int32(2) + Block{toGbk(QStringLiteral("财务")), "1", "1", 1, 3}.bytes()
         + Block{toGbk(QStringLiteral("结构")), "2", "11", 1}.bytes()
         + Block{"M1.tqm", "4", "111", 0, 5}.bytes()
         + Block{toGbk(QStringLiteral("偿债")), "1", "2", 0}.bytes();
}

}  // namespace

TEST(ModuleTreeReader, ReadsNodesDepthFirstWithParents)
{
    const ReadResult r = readBytes(sampleTree());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.tree.count(), 4);
    const QStringList captions{QStringLiteral("财务"), QStringLiteral("结构"), QStringLiteral("M1.tqm"),
                               QStringLiteral("偿债")};
    const QStringList ids{QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("111"), QStringLiteral("2")};
    // -1 marks a top-level node; the module's parent is index 1, the section, and the second
    // chapter is top-level again after the first one's subtree ends.
    const std::vector<int> parents{-1, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.tree.node(i).caption, captions[i]);
        EXPECT_EQ(r.tree.node(i).nodeId, ids[i]);
        EXPECT_EQ(r.tree.parentOf(i), parents[size_t(i)]);
    }
    EXPECT_EQ(r.tree.node(0).imageIndex, 3);
    EXPECT_EQ(r.tree.node(2).imageIndex, 5);
    EXPECT_EQ(r.tree.node(2).selectedIndex, 7);
    EXPECT_EQ(r.tree.node(2).stateIndex, -1);  // 0 in the file means none
    // The node of kind "4" counts as a module and the node of kind "2" does not.
    EXPECT_TRUE(r.tree.isModule(2));
    EXPECT_FALSE(r.tree.isModule(1));
}

TEST(ModuleTreeReader, EmptyTreeAndTrailingBytes)
{
    const ReadResult empty = readBytes(int32(0));
    ASSERT_TRUE(empty.ok);
    EXPECT_EQ(empty.tree.count(), 0);

    // A negative top-level count reads as zero nodes, so the four junk bytes after it are never
    // read.
    const ReadResult negative = readBytes(int32(-4) + QByteArray("junk"));
    ASSERT_TRUE(negative.ok);
    EXPECT_EQ(negative.tree.count(), 0);

    // The bytes after the last node are ignored, even ones that would read as a huge count.
    const ReadResult trailing = readBytes(sampleTree() + QByteArray("\xff\xff\xff\x7f garbage", 12));
    ASSERT_TRUE(trailing.ok) << trailing.error.toStdString();
    EXPECT_EQ(trailing.tree.count(), 4);
}

TEST(ModuleTreeReader, DataStringsEndAtZeroButConsumeAllBytes)
{
    // The kind length states 3 bytes: the kind ends at the first zero byte, but all 3 must be
    // skipped, or "Next" would be read from the wrong place.
    Block padded{"Cap", QByteArray("4\0\0", 3), "42"};
    const ReadResult r = readBytes(int32(2) + padded.bytes() + Block{"Next", "1", "7"}.bytes());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.tree.count(), 2);
    EXPECT_EQ(r.tree.node(0).kindCode, QStringLiteral("4"));
    EXPECT_EQ(r.tree.node(0).nodeId, QStringLiteral("42"));
    EXPECT_EQ(r.tree.node(1).caption, QStringLiteral("Next"));
}

TEST(ModuleTreeReader, LengthsAndCountsOfZeroOrLessReadNothing)
{
    for (qint32 none : {0, -1, -100000}) {
        // The count, the kind length and the id length all take the same value: 0, -1 or -100000.
        Block b{"Cap", "", "", none};
        b.kindLength = none;
        b.idLength = none;
        const ReadResult r = readBytes(int32(2) + b.bytes() + Block{"After", "1", "9"}.bytes());
        ASSERT_TRUE(r.ok) << none << r.error.toStdString();
        ASSERT_EQ(r.tree.count(), 2) << none;
        EXPECT_TRUE(r.tree.node(0).kindCode.isEmpty());
        EXPECT_TRUE(r.tree.node(0).nodeId.isEmpty());
        // A count of zero or less means no children are read, so "After" is a second top-level
        // node, not a child of the first.
        EXPECT_EQ(r.tree.parentOf(1), -1) << "no children were read for a count of " << none;
    }
}

TEST(ModuleTreeReader, LongestCaptionGivesRecordOf294)
{
    // 127 double-byte characters and one ASCII letter: 255 GBK bytes.
    const QString caption = QString(127, QChar(0x8D22)) + QLatin1Char('A');
    const QByteArray bytes = toGbk(caption);
    ASSERT_EQ(bytes.size(), 255);
    const QByteArray block = Block{bytes}.bytes();
    // 39 + 255 = 294 is the largest record a one-byte caption length allows.
    EXPECT_EQ(qFromLittleEndian<qint32>(block.constData()), 294);
    const ReadResult r = readBytes(int32(1) + block);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.tree.node(0).caption, caption);
}

TEST(ModuleTreeReader, EveryTruncationIsAStreamReadError)
{
    const QByteArray whole = sampleTree();
    // Each prefix shorter than the whole file fails, size 0 included, where even the top-level
    // count is missing.
    for (int size = 0; size < whole.size(); ++size) {
        const ReadResult r = readBytes(whole.left(size));
        EXPECT_FALSE(r.ok) << "cut at " << size;
        EXPECT_EQ(r.error, QStringLiteral("Stream read error")) << "cut at " << size;
    }
}

TEST(ModuleTreeReader, CountsLargerThanTheFileFailWithoutAllocating)
{
    Block hugeKind{"Cap"};
    hugeKind.kindLength = 0x7fffffff;
    Block manyChildren{"Cap", "1", "1", 0x7fffffff};
    // A count of a million nodes with one in the file, a kind length of 0x7fffffff and a child
    // count of 0x7fffffff: each must fail with the same error as a cut file.
    const QByteArray cases[] = {
        int32(1000000) + Block{"Only"}.bytes(),
        int32(1) + hugeKind.bytes(),
        int32(1) + manyChildren.bytes(),
    };
    for (const QByteArray &bytes : cases) {
        const ReadResult r = readBytes(bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, QStringLiteral("Stream read error"));
    }
}

TEST(ModuleTreeReader, RecordSizeMustMatchCaptionLength)
{
    // A valid "Cap" record is 42 bytes; values on either side of it, one for a 255-byte caption, a
    // negative one and the largest int all fail.
    for (qint32 size : {38, 40, 43, 295, -1, 0x7fffffff}) {
        Block b{"Cap"};  // a valid record has 42 bytes
        b.recordSize = size;
        const ReadResult r = readBytes(int32(1) + b.bytes());
        EXPECT_FALSE(r.ok) << size;
        // A wrong size is not a read error; its message names the file.
        EXPECT_TRUE(r.error.contains(QStringLiteral("AllTree.Tv"))) << r.error.toStdString();
    }
}

TEST(ModuleTreeReader, DeepNestingDoesNotExhaustTheStack)
{
    // The chain is exactly as deep as the node bound allows, so depth alone is tested, not the
    // count limit.
    const int depth = ModuleTreeReader::kMaxNodes;
    QByteArray bytes = int32(1);
    // Each link has one child, so every block after it nests one level deeper.
    const QByteArray link = Block{"N", "3", "5", 1}.bytes();
    // Reserving up front avoids regrowing the buffer thousands of times.
    bytes.reserve(link.size() * depth + 64);
    for (int i = 0; i < depth - 1; ++i)
        bytes += link;
    bytes += Block{"Leaf"}.bytes();
    const ReadResult r = readBytes(bytes);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.tree.count(), depth);
    // The leaf's parent is the last link, so the parent chain was kept all the way down.
    EXPECT_EQ(r.tree.parentOf(depth - 1), depth - 2);
}

// What start-up builds from a tree grows with its nodes: more than kMaxNodes are refused.
TEST(ModuleTreeReader, MoreNodesThanTheBoundAreRefusedWithTheFileName)
{
    // One chapter plus kMaxNodes - 1 modules is exactly the bound and passes; one more module goes
    // over it.
    for (const int modules : {ModuleTreeReader::kMaxNodes - 1, ModuleTreeReader::kMaxNodes}) {
        QByteArray bytes = int32(1) + Block{"Chapter", "1", "1", modules}.bytes();
        for (int i = 0; i < modules; ++i)
            bytes += Block{"M.tqm", "4", QByteArray::number(i + 2)}.bytes();
        const ReadResult r = readBytes(bytes);
        const bool fits = modules + 1 <= ModuleTreeReader::kMaxNodes;
        EXPECT_EQ(r.ok, fits) << modules;
        if (!fits) {
            // The refusal names the file and the number 5000.
            EXPECT_TRUE(r.error.contains(QStringLiteral("AllTree.Tv")) && r.error.contains(QStringLiteral("5000")))
                << r.error.toStdString();
        }
    }
}

TEST(ModuleTreeReader, MissingFileNamesFileAndReason)
{
    QTemporaryDir dir;
    // The Tree folder is never created in the temporary folder, so opening fails with the
    // operating system's reason.
    const QString path = dir.filePath(QStringLiteral("Tree/AllTree.Tv"));
    ModuleTree tree;
    ModuleTreeReader reader;
    EXPECT_FALSE(reader.readFile(path, &tree));
    EXPECT_EQ(reader.errorString(),
              QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(path));
}
