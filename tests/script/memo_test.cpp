/*
 * Checks that the memo stores every lone CR or LF as a CR LF pair, and that appending yields the
 * same text as rewriting the memo whole.
 */
#include "script/memo.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace corvanta;

TEST(Memo, WritingPairsLoneLineBreaks)
{
    // "\n\r" is two breaks, not one, so it reads back as two CR LF pairs.
    const struct
    {
        QString written;
        QString read;
    } cases[] = {
        {QStringLiteral("a\rb"), QStringLiteral("a\r\nb")},
        {QStringLiteral("a\nb"), QStringLiteral("a\r\nb")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb")},
        {QStringLiteral("\n\r"), QStringLiteral("\r\n\r\n")},
        {QStringLiteral("\r\r\n\n"), QStringLiteral("\r\n\r\n\r\n")},
        {QStringLiteral("end\r"), QStringLiteral("end\r\n")},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        Memo memo;
        memo.setText(c.written);
        EXPECT_EQ(memo.text(), c.read) << qPrintable(c.written.toUtf8().toHex());
    }
}

// Appending must read back exactly as writing the memo's text joined with the addition would, for every way the two
// parts can meet at CR and LF.
TEST(Memo, AppendingEqualsWritingTheWholeText)
{
    // Builds every string of length 0 to 4 over 'a', CR and LF, 121 after duplicates go, and pairs
    // each with each.
    QStringList texts = {QString()};
    for (int length = 0; length < 4; ++length) {
        const QStringList shorter = texts;
        for (const QString &text : shorter) {
            for (const char *c : {"a", "\r", "\n"})
                texts << text + QLatin1String(c);
        }
    }
    texts.removeDuplicates();
    for (const QString &first : texts) {
        for (const QString &second : texts) {
            Memo appended;
            appended.setText(first);
            appended.append(second);
            Memo whole;
            whole.setText(first);
            // The whole text joins the already normalized first part, so "a\r" then "\nb" gives
            // "a\r\n\r\nb": a trailing CR is not rejoined with a leading LF.
            whole.setText(whole.text() + second);
            ASSERT_EQ(appended.text(), whole.text()) << qPrintable((first + "|" + second).toUtf8().toHex());
        }
    }
}
