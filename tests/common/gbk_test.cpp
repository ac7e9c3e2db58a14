#include "common/gbk.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

TEST(Gbk, EncodesAsCodePage936)
{
    const std::initializer_list<std::pair<const char *, QByteArray>> cases = {
        {"", QByteArray()},
        {"abc", QByteArray("abc")},
        {"中文", QByteArray("\xD6\xD0\xCE\xC4")},
        {"a中b", QByteArray("a\xD6\xD0" "b")},
        {"€", QByteArray("\x80")},
        {"、）", QByteArray("\xA1\xA2\xA3\xA9")},
        {"\u3000", QByteArray("\xA1\xA1")},
        {"乗", QByteArray("\x81\x5C")},
    };
    for (const auto &[text, bytes] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(toGbk(u(text)), bytes);
        EXPECT_EQ(fromGbk(bytes), u(text));
        EXPECT_EQ(gbkLength(u(text)), bytes.size());
    }
}

TEST(Gbk, UnrepresentableCharactersBecomeOneQuestionMark)
{
    // Hangul, a katakana dot, an emoji (surrogate pair) and a lone surrogate.
    const QString text = u("a한\u30FB😀b") + QChar(0xD800) + u("中");
    EXPECT_EQ(toGbk(text), QByteArray("a???b?\xD6\xD0"));
    EXPECT_EQ(gbkLength(text), 8);
    EXPECT_EQ(gbkLeft(text, 4), u("a한\u30FB😀"));
    EXPECT_EQ(gbkLeft(text, 3), u("a한\u30FB"));
}

TEST(Gbk, UndecodableBytesBecomeReplacementCharacters)
{
    const QChar bad(0xFFFD);
    EXPECT_EQ(fromGbk(QByteArray("a\xD6")), u("a") + bad);
    EXPECT_EQ(fromGbk(QByteArray("\xD6 a")), QString(bad) + u(" a"));
    EXPECT_EQ(fromGbk(QByteArray("\xFF\xD6\xD0")), QString(bad) + u("中"));
    EXPECT_EQ(fromGbk(QByteArray("\x81\x7F" "b")), QString(bad) + QChar(0x7F) + u("b"));
    EXPECT_EQ(fromGbk(QByteArray("x\0y", 3)), QStringView(u"x\0y", 3).toString());
}

TEST(Gbk, AgreesWithPythonsCodecOnEveryDoubleByteCode)
{
    // Python's own gbk tables, independent of the iconv tables ours are built from.
    const char *script =
        "import sys\n"
        "b=bytearray()\n"
        "for l in range(0x81,0xff):\n"
        "  for t in range(0x40,0xff):\n"
        "    try: bytes([l,t]).decode('gbk'); b+=bytes([l,t])\n"
        "    except UnicodeDecodeError: pass\n"
        "sys.stdout.buffer.write(bytes(b)+b'\\n'+bytes(b).decode('gbk').encode('utf-8'))\n";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script)});
    ASSERT_TRUE(python.waitForFinished(60000));
    const QByteArray output = python.readAllStandardOutput();
    const qsizetype split = output.indexOf('\n');
    ASSERT_GT(split, 40000);
    const QByteArray bytes = output.left(split);
    const QString text = QString::fromUtf8(output.mid(split + 1));
    ASSERT_EQ(text.size() * 2, bytes.size());
    EXPECT_EQ(fromGbk(bytes), text);
    EXPECT_EQ(toGbk(text), bytes);
    EXPECT_EQ(gbkLength(text), bytes.size());
}

TEST(Gbk, LeftNeverSplitsACharacter)
{
    const QString text = u("ab中文c");
    const std::initializer_list<std::pair<int, const char *>> cases = {
        {-1, ""}, {0, ""}, {1, "a"}, {2, "ab"}, {3, "ab"}, {4, "ab中"},
        {5, "ab中"}, {6, "ab中文"}, {7, "ab中文c"}, {100, "ab中文c"},
    };
    for (const auto &[maxBytes, expected] : cases) {
        SCOPED_TRACE(maxBytes);
        EXPECT_EQ(gbkLeft(text, maxBytes), u(expected));
    }
}

TEST(Gbk, CompareIsUnsignedBytewise)
{
    const struct
    {
        const char *a;
        const char *b;
        int sign;
    } cases[] = {
        {"", "", 0},
        {"a", "a", 0},
        {"", "a", -1},
        {"a", "ab", -1},
        {"B", "a", -1},
        {"z", "中", -1},
        {"啊", "中", -1},
        {"中", "中文", -1},
        {"中a", "中", 1},
        {"€", "z", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        const int forward = gbkCompare(u(c.a), u(c.b));
        EXPECT_EQ((forward > 0) - (forward < 0), c.sign);
        const int backward = gbkCompare(u(c.b), u(c.a));
        EXPECT_EQ((backward > 0) - (backward < 0), -c.sign);
    }
}

TEST(Gbk, IndexOfSearchesBytes)
{
    EXPECT_EQ(gbkIndexOf(u("公司\\数据.xls"), u("\\")), 4);
    EXPECT_EQ(gbkIndexOf(u("公司\\数据.xls"), u(".")), 9);
    EXPECT_EQ(gbkIndexOf(u("公司\\数据.xls"), u("数据")), 5);
    EXPECT_EQ(gbkIndexOf(u("a.b.c"), u("."), 2), 3);
    EXPECT_EQ(gbkIndexOf(u("abc"), u("x")), -1);
    EXPECT_EQ(gbkIndexOf(u("abc"), u("a"), 5), -1);
    EXPECT_EQ(gbkIndexOf(u("abc"), u("a"), -1), -1);
    EXPECT_EQ(gbkIndexOf(u("abc"), QString(), 3), 3);
    // A byte search: the trail byte 0x5C of 乗 reads as a backslash.
    EXPECT_EQ(gbkIndexOf(u("乗"), u("\\")), 1);
}

TEST(Gbk, StartsWithOnBytesWithOptionalCaseFolding)
{
    EXPECT_TRUE(gbkStartsWith(u("[Var1]"), u("[Var1]")));
    EXPECT_TRUE(gbkStartsWith(u("[Var12]"), u("[Var1")));
    EXPECT_TRUE(gbkStartsWith(u("abc"), QString()));
    EXPECT_FALSE(gbkStartsWith(u("[Var1]"), u("[var1]")));
    EXPECT_TRUE(gbkStartsWith(u("[Var1]"), u("[VAR1]"), Qt::CaseInsensitive));
    EXPECT_TRUE(gbkStartsWith(u("[营业Var1]"), u("[营业vAR"), Qt::CaseInsensitive));
    EXPECT_FALSE(gbkStartsWith(u("[Var"), u("[Var1]"), Qt::CaseInsensitive));
    EXPECT_FALSE(gbkStartsWith(u("中"), u("文")));
}
