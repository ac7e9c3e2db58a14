// The script host as the engine calls it: the free functions on the program's one host.
// The answers themselves are covered case by case in the script golden files.
#include "engine/scripthost.h"
#include "script/scripterror.h"

#include <QString>
#include <gtest/gtest.h>

#include <exception>

using namespace corvanta;

TEST(ScriptHost, AnswersThroughTheProgramsOneHostAndLeavesItsMemoEmpty)
{
    EXPECT_EQ(RunNumericScript(QStringLiteral("MM.Lines.text:=floattostr(((7)/(2))*1)"), QString()), QStringLiteral("3"));
    EXPECT_TRUE(FrmAnalyse().memoText().isEmpty());
    EXPECT_EQ(RunNumericScript(QStringLiteral("MM.Lines.text:=floattostr(((5)/(0))*1)"), QString()),
              QStringLiteral("100000000"));
    EXPECT_TRUE(FrmAnalyse().memoText().isEmpty());
    EXPECT_EQ(RunScript(QStringLiteral("if 1>0 then \r begin \rMM.lines.text:=MM.lines.text+'abc';\r\rend;\r")),
              QStringLiteral("abc"));
    EXPECT_TRUE(FrmAnalyse().memoText().isEmpty());
    EXPECT_EQ(RunScript(QStringLiteral("MM.lines.text:=MM.lines.text+'it's'")), QStringLiteral("N/A"));
    EXPECT_TRUE(FrmAnalyse().memoText().isEmpty());
}

// The formula step turns every error into "N/A" by catching std::exception; the host's error
// for a result that is no number must be one, and must leave the memo empty as well.
TEST(ScriptHost, ANonNumericResultIsAnErrorForTheCaller)
{
    try {
        RunNumericScript(QStringLiteral("MM.Lines.text:='N/A'"), QString());
        FAIL() << "no error";
    } catch (const std::exception &error) {
        EXPECT_NE(dynamic_cast<const ScriptError *>(&error), nullptr);
        EXPECT_NE(QString::fromStdString(error.what()).indexOf(QStringLiteral("'N/A'")), -1) << error.what();
    }
    EXPECT_TRUE(FrmAnalyse().memoText().isEmpty());
    EXPECT_EQ(RunScript(QStringLiteral("MM.lines.text:=MM.lines.text+'x'")), QStringLiteral("x"));
}
