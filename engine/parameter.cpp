#include "engine/parameter.h"

#include "engine/enginecontext.h"

namespace corvanta {

namespace {

// The FCsName of parameter id from table TCs: empty text when there is no row; false when
// the rule database cannot be read.
bool readParameterName(EngineContext &ctx, const QString &id, QString *name)
{
    Query &q = ctx.QryTmp;
    q.close();
    q.setSql(QStringLiteral("select * from TCs where FCsID=:FCsID "));
    q.clearParameters();
    q.setParameter(QStringLiteral("FCsID"), id);
    if (!q.open())
        return false;
    bool ok = false;
    const QVariant value = q.value(QStringLiteral("FCsName"), &ok);
    if (!ok)
        return false;
    *name = value.isNull() ? QString() : value.toString();
    return true;
}

// Entry index of list, or "N/A" when the list has no such entry.
QString entryOrNotAvailable(const QStringList &list, int index)
{
    return index < list.size() ? list.at(index) : QStringLiteral("N/A");
}

QString parameterValue(EngineContext &ctx, const QString &name)
{
    if (name == QStringLiteral("第1期"))
        return entryOrNotAvailable(ctx.analysisPeriods(), 0);
    if (name == QStringLiteral("第2期"))
        return entryOrNotAvailable(ctx.referencePeriods(), 0);
    if (name == QStringLiteral("第3期"))
        return entryOrNotAvailable(ctx.referencePeriods(), 1);
    if (name == QStringLiteral("公司名称"))
        return ctx.companyName();
    return QString();
}

}  // namespace

QString ResolveParameter(EngineContext &ctx, const QString &id)
{
    const QString cached = LookupCachedResult(ctx.Cds, CacheKey(id));
    if (cached != QStringLiteral("null"))
        return cached;

    QString name;
    const QString result = readParameterName(ctx, id, &name) ? parameterValue(ctx, name)
                                                             : QStringLiteral("N/A");
    AppendCachedResult(ctx.Cds, id, result);
    return result;
}

}  // namespace corvanta
