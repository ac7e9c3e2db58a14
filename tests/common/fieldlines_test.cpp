#include "common/fieldlines.h"

#include <gtest/gtest.h>

TEST(FieldLines, SplitsAtEveryKindOfBreak)
{
    const struct
    {
        const char *field;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n", {"a"}},
        {"a\n", {"a"}},
        {"a\r", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\nb", {"", "b"}},
        {"1\r\n2\r3\n4", {"1", "2", "3", "4"}},
        {" x \r\n y ", {" x ", " y "}},
        {"第1期\r\n第2期", {"第1期", "第2期"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.field)));
        EXPECT_EQ(corvanta::SplitFieldLines(QString::fromUtf8(c.field)), c.lines);
    }
}
