/*
 * Find and replace for a QTextEdit using QTextDocument::find with default options, so case is
 * ignored. findDialog and replaceDialog read and update one shared last-search string, which lasts
 * for the process and prefills the next dialog. replaceDialog does its work through replaceAll,
 * and findDialog through findNext.
 */
#include "report/findreplace.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace corvanta {

namespace {

QString lastSearch;

void notFound(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, QStringLiteral("系统提示"), QStringLiteral("找不到“%1”。").arg(text));
}

}  // namespace

bool FindReplace::findNext(QTextEdit &edit, const QString &text)
{
    if (text.isEmpty())
        return false;
    // The search starts at the caret, after any selection, so repeated finds move forward. If
    // there is no later match, it wraps around to the start of the document.
    QTextCursor found = edit.document()->find(text, edit.textCursor());
    if (found.isNull())
        found = edit.document()->find(text, 0);
    if (found.isNull())
        return false;
    edit.setTextCursor(found);
    return true;
}

int FindReplace::replaceAll(QTextEdit &edit, const QString &text, const QString &replacement)
{
    if (text.isEmpty())
        return 0;
    // One edit block around all the insertions makes the whole replacement a single undo step.
    QTextCursor batch(edit.document());
    batch.beginEditBlock();
    int count = 0;
    QTextCursor found = edit.document()->find(text, 0);
    while (!found.isNull()) {
        found.insertText(replacement);
        ++count;
        // Searching resumes after the inserted text, so a replacement that contains the search
        // text is not matched again. Example: replacing a with aa in aa gives aaaa and a count of
        // 2.
        found = edit.document()->find(text, found.position());
    }
    batch.endEditBlock();
    return count;
}

void FindReplace::findDialog(QWidget *parent, QTextEdit &edit)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, QStringLiteral("查找"), QStringLiteral("查找内容："),
                                               QLineEdit::Normal, lastSearch, &ok);
    if (!ok || text.isEmpty())
        return;
    lastSearch = text;
    if (!findNext(edit, text))
        notFound(parent, text);
}

void FindReplace::replaceDialog(QWidget *parent, QTextEdit &edit)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("替换"));
    auto *form = new QFormLayout(&dialog);
    auto *search = new QLineEdit(lastSearch, &dialog);
    auto *replacement = new QLineEdit(&dialog);
    form->addRow(QStringLiteral("查找内容："), search);
    form->addRow(QStringLiteral("替换为："), replacement);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("全部替换"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Cancel or an empty search field returns without doing anything and leaves lastSearch
    // unchanged.
    if (dialog.exec() != QDialog::Accepted || search->text().isEmpty())
        return;
    lastSearch = search->text();
    const int count = replaceAll(edit, search->text(), replacement->text());
    if (count == 0)
        notFound(parent, search->text());
    else
        QMessageBox::information(parent, QStringLiteral("系统提示"), QStringLiteral("已替换 %1 处。").arg(count));
}

}  // namespace corvanta
