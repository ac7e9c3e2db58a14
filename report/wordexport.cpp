/*
 * Writes a Document as Rich Text Format through RtfWriter and runs the export command. Word2Click
 * takes a path from the caller's ask function, or else from AskSaveDialog, and adds ".doc" when
 * the chosen name has no suffix; any write error goes to ErrorReport.
 */
#include "report/wordexport.h"

#include "doc/rtfwriter.h"
#include "shell/errorreport.h"

#include <QFileDialog>
#include <QFileInfo>

namespace corvanta {

bool WordExport::Write(const Document &doc, const QString &path, QString *error)
{
    return RtfWriter::saveFile(path, doc, error);
}

QString WordExport::AskSaveDialog(QWidget *parent)
{
    QFileDialog dialog(parent, DialogTitle(), QString(), NameFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("doc"));
    // Overwriting is not confirmed here, so choosing an existing file replaces it without a second
    // question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void WordExport::Word2Click(const Document &doc, QWidget *parent, const Ask &ask)
{
    QString path = ask ? ask(parent) : AskSaveDialog(parent);
    if (path.isEmpty())
        return;
    // Example: "result" becomes "result.doc", while "result.rtf" keeps its own suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".doc");
    QString error;
    if (!Write(doc, path, &error))
        ErrorReport::show(error);
}

}  // namespace corvanta
