#include "tools/modpack/rulesdatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <sqlite3.h>

#include <memory>

namespace corvanta::modsource {

namespace {

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Binds the values in order; a null QVariant binds NULL, a string as text, a number as itself.
bool bindAll(sqlite3_stmt *s, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(s, i + 1);
        } else if (v.typeId() == QMetaType::QString) {
            const QByteArray utf8 = v.toString().toUtf8();
            rc = sqlite3_bind_text(s, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(s, i + 1, v.toDouble());
        } else {
            rc = sqlite3_bind_int(s, i + 1, v.toInt());
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

QVariantList variableValues(const VariableRecord &v)
{
    return {v.id, QString(), v.tbName, v.type, v.formula, v.display, v.typeStr, v.pmStr,
            v.valueType, v.format, v.hsl, v.pm ? 1 : 0, v.valueField};
}

QVariantList ruleValues(const RuleRecord &r)
{
    return {r.ifId, r.fullId, r.parentId ? QVariant(*r.parentId) : QVariant(), r.sx, r.name, r.formula,
            r.formulaDisplay, r.typStr, r.pmStr, r.result, r.resultTyp, r.resultDisplay, r.color};
}

}  // namespace

bool RulesDatabase::build(const QString &schemaSql, const ModuleRecords &records, QByteArray *bytes)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        mError = QStringLiteral("cannot make a temporary folder: %1").arg(dir.errorString());
        return false;
    }
    const QString path = dir.filePath(QStringLiteral("rules.db"));
    if (!write(path, schemaSql, records))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        mError = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    return true;
}

bool RulesDatabase::write(const QString &path, const QString &schemaSql, const ModuleRecords &records)
{
    sqlite3 *raw = nullptr;
    const int opened = sqlite3_open(path.toUtf8().constData(), &raw);
    Database db(raw, &sqlite3_close);
    auto fail = [&](const QString &what) {
        mError = QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db.get())));
        return false;
    };
    if (opened != SQLITE_OK)
        return fail(path);
    if (sqlite3_exec(db.get(), schemaSql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(QStringLiteral("schema"));
    sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr);
    const std::pair<const char *, std::vector<QVariantList>> tables[] = {
        {"INSERT INTO TVariable (FVarID, FConID, FTbName, FType, FVarFormual, FVarFormualDesplay, FTypeStr, FpmStr, "
         "FValueType, FFormat, FHsl, Fpm, FValueField) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
         [&] { std::vector<QVariantList> rows; for (const auto &v : records.variables) rows.push_back(variableValues(v)); return rows; }()},
        {"INSERT INTO FIfEx (FIfId, FFullId, FIfParentId, FSx, FIfName, FIfFormula, FIfFormulaDisplay, FTypStr, FpmStr, "
         "FIfResult, FIfResultTyp, FIfResultDisplay, FIfColor) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
         [&] { std::vector<QVariantList> rows; for (const auto &r : records.rules) rows.push_back(ruleValues(r)); return rows; }()},
    };
    for (const auto &[sql, rows] : tables) {
        sqlite3_stmt *raws = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql, -1, &raws, nullptr) != SQLITE_OK)
            return fail(QStringLiteral("prepare"));
        Statement s(raws, &sqlite3_finalize);
        for (const QVariantList &row : rows) {
            sqlite3_reset(s.get());
            if (!bindAll(s.get(), row) || sqlite3_step(s.get()) != SQLITE_DONE)
                return fail(QStringLiteral("insert"));
        }
    }
    if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(QStringLiteral("commit"));
    return true;
}

}  // namespace corvanta::modsource
