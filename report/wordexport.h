#pragma once
// The export "导出到Word": the report's export copy saved as a document that Word opens under a
// ".doc" name (Rich Text Format), replacing an existing file without asking.

#include <QString>

#include <functional>

class QWidget;

namespace corvanta {

class Document;

class WordExport
{
public:
    // The save dialog's title and filter.
    static QString DialogTitle() { return QStringLiteral("保存文件"); }
    static QString NameFilter() { return QStringLiteral("Orvane分析结果 (*.doc)"); }

    // Writes the document to path; a failed write leaves an existing file as it was.
    static bool Write(const Document &doc, const QString &path, QString *error = nullptr);

    // The export command: asks for the file (ask, unset: the save dialog; an empty name
    // cancels), gives a name without extension ".doc" and writes RvOutView's document; a failure
    // goes to the default error report.
    using Ask = std::function<QString(QWidget *parent)>;
    static void Word2Click(const Document &doc, QWidget *parent, const Ask &ask = Ask());

private:
    static QString AskSaveDialog(QWidget *parent);
};

}  // namespace corvanta
