#include "craftedfiles.h"

#include "common/gbk.h"
#include "shell/modulefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sqlite3.h>

namespace corvanta::bench {

namespace {

QByteArray int32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// One node block: size, the record, KindCode and NodeId.
QByteArray treeNode(const QString &caption, const QByteArray &kind, const QByteArray &id, qint32 children)
{
    const QByteArray text = toGbk(caption);
    QByteArray record = int32(0) + int32(0) + int32(0) + int32(0) + QByteArray(6, '\0') + int32(0)
        + int32(kind.size()) + int32(id.size()) + int32(children) + char(text.size()) + text;
    return int32(record.size()) + record + kind + id;
}

QByteArray documentOf(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<corvanta-document version=\"1\"><items>\n" + items
        + "</items></corvanta-document>\n";
}

// The rule database: the shipped schema, then the statements.
QByteArray ruleDatabase(const QStringList &statements)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rules.db"));
    QFile schema(QStringLiteral(CORVANTA_SOURCE_DIR "/data/modules/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        qFatal("%s", qPrintable(schema.errorString()));
    const QByteArray sql = schema.readAll() + "BEGIN;" + statements.join(QStringLiteral(";\n")).toUtf8() + ";COMMIT;";
    sqlite3 *db = nullptr;
    char *message = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK
        || sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK)
        qFatal("rule database: %s", message ? message : sqlite3_errmsg(db));
    sqlite3_close(db);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}  // namespace

QByteArray EmptyTablesDocument(int count, int rows, int cols, int padding)
{
    const QByteArray table = "<table rows=\"" + QByteArray::number(rows) + "\" cols=\"" + QByteArray::number(cols) + "\"/>\n";
    const QByteArray text = "<text text=\"" + QByteArray("padding ").repeated(padding / 8) + "\"/>\n";
    return documentOf(table.repeated(count) + (padding > 0 ? text : QByteArray()));
}

QByteArray ModuleTreeFile(int modules)
{
    QByteArray file = int32(1) + treeNode(QStringLiteral("第一章"), "1", "1", modules);
    for (int i = 0; i < modules; ++i)
        file += treeNode(QStringLiteral("模块%1.tqm").arg(i), "4", QByteArray::number(i + 2), 0);
    return file;
}

QByteArray ConstantsModule(int variables, bool rank)
{
    QByteArray items;
    QStringList statements;
    QStringList ids;
    for (int i = 0; i < variables; ++i) {
        const QString id = QStringLiteral("Var%1").arg(i);
        items += "<text style=\"0\" para=\"0\" start=\"1\" tag=\"" + id.toUtf8() + "\" text=\"x\"/>\n";
        statements << QStringLiteral("INSERT INTO TVariable (FVarID,FConID,FType,FVarFormual,FFormat,FHsl) "
                                     "VALUES ('%1','1',2,'%2','2',1)").arg(id).arg((i * 7919) % 1000);
        ids << id;
    }
    if (rank) {
        items += "<text style=\"0\" para=\"0\" start=\"1\" tag=\"VarRank\" text=\"x\"/>\n";
        statements << QStringLiteral("INSERT INTO TVariable (FVarID,FConID,FType,FVarFormual,FVarFormualDesplay,"
                                     "FValueType,FFormat,FHsl,Fpm) VALUES ('VarRank','1',4,'%1','%1',1,'2',1,1)")
                          .arg(ids.join(QLatin1Char('\n')));
    }
    return ModuleFile::compose(ruleDatabase(statements), documentOf(items));
}

QString RuleProgram(int count)
{
    QString program;
    for (int i = 0; i < count; ++i)
        program += QStringLiteral("if (%1.25)>(%2.5) then \r begin \rMM.lines.text:=MM.lines.text+'第%1条';\r\rend;\r")
                       .arg(i).arg(i % 97);
    return program;
}

}  // namespace corvanta::bench
