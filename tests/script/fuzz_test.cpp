// Programs mutated at random: whatever the text, compiling and running it either works or fails
// with a ScriptError; it never crashes, hangs or throws anything else (the sanitizers watch too).
#include "script/compiler.h"
#include "script/evaluator.h"
#include "script/scripterror.h"

#include <QString>
#include <gtest/gtest.h>

#include <iterator>
#include <random>

using namespace corvanta;

namespace {

// Valid programs of the shapes the engine writes.
const char *const kSeeds[] = {
    "begin MM.Lines.text:=floattostr(((7)/(2))*1) end.",
    "begin MM.Lines.text:=floattostr(((12.00)+POWER((3.50),2))*0.01) end.",
    "begin MM.Lines.text:=floattostr(((1.00)-ABS(POWER((2.00),2)))*1) end.",
    ("begin if (1.85)>1.5 then \r begin \rMM.lines.text:=MM.lines.text+'流动比率较高';\r\r"
     "if ((2>1)) and ('a'<>'b') then \r begin \rMM.lines.text:=MM.lines.text+'x';\r\rend;\rend;\r end."),
    "begin if not (1>2) or (3<=4) xor true then MM.lines.text:='a' else MM.lines.text:=MM.lines.text+'b' end.",
};

// Pieces that a mutation puts in.
const char *const kPieces[] = {
    "begin ", "end", ".", ";", " if ", " then ", " else ", " and ", " or ", " not ", " div ", " mod ",
    "MM.lines.text", ":=", "(", ")", ",", "+", "-", "*", "/", "=", "<>", "<", ">=", "0", "2147483647",
    "2147483648", "0.00", "9E-5", "1E4000", "'", "''", "'中文'", "\r", "\n", "ABS(", "POWER(",
    "floattostr(", "true", "x", "#", "e", "99999999999999999999999.5",
};

QString mutated(std::mt19937 &random)
{
    QString text = QString::fromUtf8(kSeeds[random() % std::size(kSeeds)]);
    const int mutations = 1 + int(random() % 3);
    for (int i = 0; i < mutations; ++i) {
        const qsizetype at = qsizetype(random() % std::uint32_t(text.size() + 1));
        const qsizetype cut = qsizetype(random() % 4);
        text.remove(at, random() % 2 ? cut : 0);
        if (random() % 4 != 0)
            text.insert(at, QString::fromUtf8(kPieces[random() % std::size(kPieces)]));
    }
    return text;
}

}  // namespace

TEST(ScriptFuzz, MutatedProgramsCompileRunOrFailCleanly)
{
    std::mt19937 random(7);
    int ran = 0;
    for (int i = 0; i < 20000; ++i) {
        const QString text = mutated(random);
        try {
            const Program program = Compiler::compile(text);
            Memo memo;
            Evaluator::run(program, memo);
            ++ran;
        } catch (const ScriptError &) {
            // a clean failure
        } catch (const std::exception &error) {
            ADD_FAILURE() << error.what() << " for: " << text.toStdString();
        }
    }
    // Some mutations leave a valid program, so the run paths are exercised too.
    EXPECT_GT(ran, 1000);
    EXPECT_LT(ran, 19000);
}
