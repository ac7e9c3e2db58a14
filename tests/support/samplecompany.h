#pragma once
// Test helper: the sample company that the program folder ships (data/workbooks), as tests
// connect it and find its name in reports.

#include <QString>

namespace corvanta::testsupport {

inline QString SampleCompany()
{
    return QStringLiteral("江苏澄锐精密机械股份有限公司");
}

// The sample's organised-data workbook in the program folder of the build.
inline QString SampleWorkbook()
{
    return QStringLiteral(CORVANTA_PROGRAM_DIR "/") + SampleCompany() + QStringLiteral(".xls");
}

}  // namespace corvanta::testsupport
