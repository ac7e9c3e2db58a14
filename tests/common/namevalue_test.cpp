#include "common/namevalue.h"

#include <gtest/gtest.h>

using corvanta::NameValue;

TEST(NameValue, FirstLineWhoseNameMatchesIgnoringCase)
{
    const QString tag = QStringLiteral("AType=2\r\nx=1\ntitle=销售=收入 \rX=9\nnoequals\n=empty\nGB=");
    const std::initializer_list<std::pair<const char *, const char *>> cases = {
        {"AType", "2"},
        {"atype", "2"},
        {"X", "1"},
        {"Title", "销售=收入 "},
        {"GB", ""},
        {"", "empty"},
        {"noequals", ""},
        {"RE", ""},
        {"ATyp", ""},
    };
    for (const auto &[name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(NameValue(tag, QString::fromUtf8(name)), QString::fromUtf8(expected));
    }
    EXPECT_EQ(NameValue(QStringList{QStringLiteral(" Visible=0")}, QStringLiteral("Visible")), QString());
    EXPECT_EQ(NameValue(QStringList(), QStringLiteral("Visible")), QString());
}
