#pragma once
// The script host (FrmAnalyse): compiles and runs the engine's generated programs one at a time
// and hands back the text they wrote into its memo MM, which is empty before and after every run.

#include "script/memo.h"

#include <QString>

namespace corvanta {

class ScriptHost
{
public:
    // Runs "begin " + statement + " end." (one assignment of a number's text to MM.Lines.text) and
    // gives the number formatted with pattern (the general number format for an empty pattern);
    // "100000000" when the compile message contains "Divide by Zero"; "N/A" for any other failed
    // compile or run. Throws ScriptError when the run leaves no number in the memo.
    QString RunNumericScript(const QString &statement, const QString &pattern);

    // Runs "begin " + statement + " end." and gives the memo's text as the run left it (empty when
    // nothing was written), or "N/A" when the program does not compile or does not run.
    QString RunScript(const QString &statement);

    // The memo's text; empty between runs.
    const QString &memoText() const { return m_memo.text(); }

private:
    Memo m_memo;
};

// The program's one script host. Runs happen on the user-interface thread, one at a time: the
// generated programs call nothing that could enter the host again.
ScriptHost &FrmAnalyse();

// FrmAnalyse().RunNumericScript(statement, pattern) and FrmAnalyse().RunScript(statement).
QString RunNumericScript(const QString &statement, const QString &pattern);
QString RunScript(const QString &statement);

}  // namespace corvanta
