/*
 * Checks that TrimBlanksAndControls removes only code points 0 to 32 from both ends, including
 * NUL. U+3000, U+00A0 and U+007F lie outside that range and stay. A null or all-blank string trims
 * to an empty one.
 */
#include "common/texttrim.h"

#include <gtest/gtest.h>

TEST(TextTrim, RemovesCodesUpTo32AtBothEnds)
{
    const std::initializer_list<std::pair<QString, QString>> cases = {
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral(" 12.5 "), QStringLiteral("12.5")},
        {QStringLiteral("\t\r\n a b \x01\x1F"), QStringLiteral("a b")},
        {QString(QChar(0)) + QStringLiteral("x") + QChar(0), QStringLiteral("x")},
        {QStringLiteral("\u3000营业收入\u3000"), QStringLiteral("\u3000营业收入\u3000")},
        {QStringLiteral("\u00A0x\u00A0"), QStringLiteral("\u00A0x\u00A0")},
        {QStringLiteral("x\x7F"), QStringLiteral("x\x7F")},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(corvanta::TrimBlanksAndControls(text), expected);
    }
}
