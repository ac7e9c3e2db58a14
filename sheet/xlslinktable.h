#pragma once
// What the formulas of a workbook being written refer to, numbered as the file numbers it:
// EXTERNSHEET entries (one per sheet of this workbook, then sheets of other workbooks) and
// NAME records (the workbook's defined names, then the names through which functions outside
// the built-in table are called). Entries are added as formulas ask for them; the records are
// written once all formulas are encoded.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvanta {

class Workbook;

class XlsLinkTable
{
public:
    explicit XlsLinkTable(const Workbook &book);

    // EXTERNSHEET index of a sheet (book empty: this workbook's); -1 for a sheet this
    // workbook does not hold.
    int externIndex(const QString &book, const QString &sheet);
    // NAME index (1-based) of a defined name as a formula on sheet sees it; 0 when none.
    int nameIndex(const QString &name, int sheet) const;
    // NAME index (1-based) of the name calling a function outside the built-in table.
    int functionIndex(const QString &storedName);

    // SUPBOOK, EXTERNSHEET and NAME records. False and *error when a name's definition
    // cannot be stored.
    bool records(QByteArray *out, QString *error);

private:
    struct External
    {
        QString book;
        QStringList sheets;
    };
    struct Entry
    {
        int supBook, sheet;
    };

    const Workbook &m_book;
    std::vector<External> m_external;   // SUPBOOK 1.. (0 is this workbook)
    std::vector<Entry> m_entries;       // EXTERNSHEET entries after the workbook's sheets
    std::vector<QString> m_functions;
};

}  // namespace corvanta
