#pragma once
// The standard items of the organised-data workbook, read from the text form of its template
// (data/formats/Data.txt, which becomes Formats/$Data): per sheet, the header of the item
// column and the item names of column A below it.

#include <QHash>
#include <QString>
#include <QStringList>

namespace corvanta::modsource {

class ItemCatalog
{
public:
    // Reads the xlsmake description; false with errorString() when the file cannot be read.
    bool loadFile(const QString &path);
    void parse(const QString &text);

    bool hasSheet(const QString &sheet) const { return mSheets.contains(sheet); }
    QStringList sheets() const { return mOrder; }
    // The header of the item column ("项目"): the column a query's condition names.
    QString itemColumn(const QString &sheet) const;
    // How many rows of the sheet hold the item (0: none; more than 1: a query takes the first).
    int itemCount(const QString &sheet, const QString &item) const;
    // The item of the sheet whose name is closest to name, for a suggestion in a message.
    QString closestItem(const QString &sheet, const QString &name) const;

    QString errorString() const { return mError; }

private:
    struct Sheet
    {
        QString itemColumn;
        QHash<QString, int> items;
        QStringList order;
    };
    void setCell(Sheet *sheet, int row, const QString &text);

    QHash<QString, Sheet> mSheets;
    QStringList mOrder;
    QString mError;
};

}  // namespace corvanta::modsource
