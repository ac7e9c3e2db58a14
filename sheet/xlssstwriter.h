#pragma once
// The shared-string table of a written workbook: the SST record with its CONTINUE records
// (strings split across records as BIFF8 requires) and the EXTSST index.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace corvanta {

class XlsSstWriter
{
public:
    int add(const QString &text);  // index of the string, added once
    int count() const { return int(m_strings.size()); }
    // SST, CONTINUE and EXTSST records, for a stream where the SST record starts at offset.
    QByteArray records(qsizetype offset, int totalReferences) const;

private:
    std::vector<QString> m_strings;
    QHash<QString, int> m_index;
};

}  // namespace corvanta
