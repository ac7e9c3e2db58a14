// The workbook connection: the period sort, the company name of a path, and "数据连接" /
// "数据断开" on workbooks written by python3-xlwt and gnumeric, with the failure states.
#include "shell/dataconnection.h"

#include "common/gbk.h"
#include "shell/periodpanel.h"

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QStringList L(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}

}  // namespace

TEST(SortPeriods, DescendingByGbkBytes)
{
    struct Case {
        const char *what;
        QStringList before;
        QStringList after;
    };
    const Case cases[] = {
        {"years", L({"2007年", "2009年", "2008年"}), L({"2009年", "2008年", "2007年"})},
        {"a prefix is smaller", L({"2008", "2008年"}), L({"2008年", "2008"})},
        {"bytes, not numbers", L({"10月", "9月", "11月"}), L({"9月", "11月", "10月"})},
        {"Chinese, lower, upper, digits", L({"1", "A", "甲", "a"}), L({"甲", "a", "A", "1"})},
        {"equal entries stay", L({"2008年", "2007年", "2008年"}), L({"2008年", "2008年", "2007年"})},
        {"empty text is smallest", L({"", "2007年"}), L({"2007年", ""})},
        {"nothing to sort", {}, {}},
    };
    for (const Case &c : cases) {
        QStringList list = c.before;
        SortPeriods(list);
        EXPECT_EQ(list, c.after) << c.what;
    }
}

TEST(FileBaseName, TextAfterTheLastSeparatorUpToTheFirstDot)
{
    const QString joe = fromGbk(QByteArray("\x81\x5c"));  // second GBK byte 0x5C
    ASSERT_EQ(joe.size(), 1);
    struct Case {
        const char *what;
        QString path;
        QString name;
    };
    const Case cases[] = {
        {"backslashes", QStringLiteral("D:\\数据\\甲公司.xls"), QStringLiteral("甲公司")},
        {"dot in a folder", QStringLiteral("D:\\a.b\\乙公司.2009.xls"), QStringLiteral("乙公司")},
        {"two dots", QStringLiteral("D:\\报表\\甲公司.2009.xls"), QStringLiteral("甲公司")},
        {"slashes", QStringLiteral("/home/u/丙公司.xls"), QStringLiteral("丙公司")},
        {"mixed", QStringLiteral("/home/u\\x.y/丁公司.xls"), QStringLiteral("丁公司")},
        {"no dot: the whole name", QStringLiteral("D:\\a.b\\丙公司"), QStringLiteral("丙公司")},
        {"no separator", QStringLiteral("甲公司.xls"), QStringLiteral("甲公司")},
        {"neither", QStringLiteral("甲公司"), QStringLiteral("甲公司")},
        {"leading dot", QStringLiteral("/x/.xls"), QString()},
        {"trailing separator", QStringLiteral("/x/y/"), QString()},
        {"0x5C second byte ends the scan", QStringLiteral("/d/甲") + joe + QStringLiteral("公司.xls"), QStringLiteral("公司")},
        {"outside GBK kept", QStringLiteral("/d/\U0001F600公司.xls"), QStringLiteral("\U0001F600公司")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileBaseName(c.path), c.name) << c.what;
}
