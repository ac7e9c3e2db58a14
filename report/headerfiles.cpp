#include "report/headerfiles.h"

#include "doc/docformat.h"
#include "doc/standardstyles.h"

#include <QDir>
#include <QFileInfo>

namespace corvanta {

QString HeaderFiles::fileName(Kind kind)
{
    return QStringLiteral("Files/R%1").arg(int(kind) + 1);
}

QString HeaderFiles::path(const QString &appPath, Kind kind)
{
    return appPath + fileName(kind);
}

Document HeaderFiles::emptyDocument(Kind kind)
{
    return kind == Cover ? StandardStyles::CoverDocument() : StandardStyles::HeaderFooterDocument();
}

bool HeaderFiles::load(const QString &path, Document &doc, QString *error)
{
    const QFileInfo info(path);
    QString reason;
    if (!info.exists())
        reason = QStringLiteral("找不到文件 %1");
    else if (info.size() > MaxFileSize)
        reason = QStringLiteral("文件 %1 过大，不是页眉、页脚或封面文件");
    if (!reason.isEmpty()) {
        if (error)
            *error = reason.arg(QDir::toNativeSeparators(path));
        return false;
    }
    return DocFormat::loadFile(path, doc, error);
}

bool HeaderFiles::save(const QString &path, const Document &doc, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("无法创建文件夹 %1").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return DocFormat::saveFile(path, doc, error);
}

}  // namespace corvanta
