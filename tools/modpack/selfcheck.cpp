#include "tools/modpack/selfcheck.h"

#include "common/fieldlines.h"
#include "common/gbk.h"
#include "common/numbertext.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "engine/brackettext.h"

#include <QSet>

namespace corvanta::modsource {

namespace {

// An id longer than this is cut in the result cache's key and evaluated at every reference.
constexpr int kMaxIdBytes = 18;

class Checker
{
public:
    Checker(const ModuleRecords &records, Diagnostics &d) : mRecords(records), mDiag(d)
    {
        for (const char *p : {"Cs1", "Cs2", "Cs3", "Cs4"})
            mParameters.insert(QLatin1String(p));
    }

    void run(const Document &templ)
    {
        collectIds();
        for (const VariableRecord &v : mRecords.variables)
            variable(v);
        for (const RuleRecord &r : mRecords.rules)
            rule(r);
        items(templ.items());
        for (const QString &picture : mChartPictures) {
            if (!mPictures.contains(picture))
                fail(QStringLiteral("图表的图片“%1”不在报告中").arg(picture));
        }
    }

private:
    void fail(const QString &message) { mDiag.error(1, QStringLiteral("编译结果检查未通过：") + message); }

    void collectIds()
    {
        for (const VariableRecord &v : mRecords.variables) {
            if (mVariables.contains(v.id))
                fail(QStringLiteral("变量编号%1重复").arg(v.id));
            if (!v.id.contains(QLatin1String("Var")) || gbkLength(v.id) > kMaxIdBytes)
                fail(QStringLiteral("变量编号%1不合用").arg(v.id));
            mVariables.insert(v.id);
        }
        for (const RuleRecord &r : mRecords.rules) {
            if (!r.ifId.contains(QLatin1String("IF")) || r.ifId.contains(QLatin1String("Var"))
                || r.ifId.contains(QLatin1String("Cs")) || gbkLength(r.ifId) > kMaxIdBytes)
                fail(QStringLiteral("规则编号%1不合用").arg(r.ifId));
            mRules.insert(r.ifId);
        }
    }

    void needVariable(const QString &id, const QString &where)
    {
        if (!mVariables.contains(id))
            fail(QStringLiteral("%1引用的变量%2不存在").arg(where, id));
    }

    void variable(const VariableRecord &v)
    {
        const QStringList formula = SplitFieldLines(v.formula);
        const QStringList types = SplitFieldLines(v.typeStr);
        switch (v.type) {
        case 1:
            if (types.size() != formula.size() || SplitFieldLines(v.display).size() != formula.size())
                fail(QStringLiteral("公式%1的各列行数不一致").arg(v.id));
            for (qsizetype i = 0; i < formula.size() && i < types.size(); ++i) {
                if (types.at(i) == QLatin1String("9"))
                    needVariable(BracketText(formula.at(i)), v.id);
            }
            break;
        case 3:
            if (!mRules.contains(v.formula))
                fail(QStringLiteral("%1读取的规则%2不存在").arg(v.id, v.formula));
            break;
        case 4:
            for (const QString &id : formula)
                needVariable(id, v.id);
            break;
        default:
            break;
        }
    }

    void rule(const RuleRecord &r)
    {
        const QStringList formula = SplitFieldLines(r.formula);
        const QStringList types = SplitFieldLines(r.typStr);
        const QStringList modes = SplitFieldLines(r.pmStr);
        if (formula.isEmpty() || types.size() != formula.size() || modes.size() != formula.size()
            || SplitFieldLines(r.formulaDisplay).size() != formula.size())
            fail(QStringLiteral("规则%1第%2行的条件各列行数不一致").arg(r.ifId).arg(r.sx));
        for (qsizetype i = 0; i < formula.size() && i < types.size(); ++i) {
            if (types.at(i) == QLatin1String("6"))
                reference(BracketText(formula.at(i)), r.ifId);
        }
        const QStringList result = SplitFieldLines(r.result);
        const QStringList resultTypes = SplitFieldLines(r.resultTyp);
        if (resultTypes.size() != result.size())
            fail(QStringLiteral("规则%1第%2行的输出各列行数不一致").arg(r.ifId).arg(r.sx));
        for (qsizetype i = 0; i < result.size() && i < resultTypes.size(); ++i) {
            if (resultTypes.at(i) == QLatin1String("1"))
                reference(result.at(i), r.ifId);
        }
    }

    void reference(const QString &id, const QString &where)
    {
        if (id.contains(QLatin1String("Var")))
            needVariable(id, where);
        else if (!mParameters.contains(id))
            fail(QStringLiteral("%1引用的%2不存在").arg(where, id));
    }

    void items(const ItemList &list)
    {
        for (const std::unique_ptr<DocItem> &item : list) {
            if (const TableItem *table = item->asTable()) {
                chartSettings(table->tag());
                for (int r = 0; r < table->rowCount(); ++r) {
                    for (int c = 0; c < table->columnCount(); ++c) {
                        if (const TableCell *cell = table->cell(r, c))
                            items(cell->items());
                    }
                }
                continue;
            }
            if (item->isPicture())
                mPictures.insert(item->tag());
            if (item->textStyleNo() >= 1 && item->textStyleNo() <= 3)
                fail(QStringLiteral("模板中的“%1”用了标题样式，会被列入目录").arg(item->asText()->text()));
            tag(item->tag());
        }
    }

    void tag(const QString &t)
    {
        if (t.contains(QLatin1String("Var")))
            needVariable(t, QStringLiteral("模板"));
        else if (t.contains(QLatin1String("Cs")) && !mParameters.contains(t))
            fail(QStringLiteral("模板中的参数%1不存在").arg(t));
        else if (t.contains(QLatin1String("IF")) && !mRules.contains(t))
            fail(QStringLiteral("模板中的规则%1不存在").arg(t));
    }

    void chartSettings(const QString &tag)
    {
        if (tag.isEmpty())
            return;
        QHash<QString, QString> settings;
        for (const QString &line : SplitFieldLines(tag))
            settings.insert(line.section(QLatin1Char('='), 0, 0).toLower(), line.section(QLatin1Char('='), 1));
        for (const char *name : {"a3d", "gb", "ge", "rb", "re", "x", "atype"}) {
            if (!IsIntegerText(settings.value(QLatin1String(name))))
                fail(QStringLiteral("图表设置缺少整数%1").arg(QLatin1String(name)));
        }
        mChartPictures << settings.value(QStringLiteral("imagtag"));
    }

    const ModuleRecords &mRecords;
    Diagnostics &mDiag;
    QSet<QString> mVariables, mRules, mParameters, mPictures;
    QStringList mChartPictures;
};

}  // namespace

void CheckCompiledModule(const ModuleRecords &records, const Document &templ, Diagnostics &d)
{
    Checker(records, d).run(templ);
}

}  // namespace corvanta::modsource
