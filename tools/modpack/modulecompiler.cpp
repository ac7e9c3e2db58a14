#include "tools/modpack/modulecompiler.h"

#include "tools/modpack/moduleparser.h"
#include "tools/modpack/ruleemitter.h"
#include "tools/modpack/ruleentry.h"
#include "tools/modpack/selfcheck.h"
#include "tools/modpack/symboltable.h"
#include "tools/modpack/templatebuilder.h"
#include "tools/modpack/variablewriter.h"

#include <QFile>
#include <QFileInfo>

namespace corvanta::modsource {

namespace {

// Rules every module may name without writing them.
const char kBuiltinRules[] = R"(
规则 参照期
  如果 有第3期：
    {第2期}、{第3期}
  否则如果 有第2期：
    {第2期}
  否则：
    未选择参照期
)";

void addBuiltinRules(ModuleSource &source)
{
    Diagnostics builtin(QStringLiteral("（内置规则）"));
    ModuleSource rules = ModuleParser::parse(QStringLiteral("模块 内置\n") + QString::fromUtf8(kBuiltinRules), builtin);
    Q_ASSERT_X(!builtin.hasErrors(), "addBuiltinRules", qPrintable(builtin.errors().join(QLatin1Char('\n'))));
    for (RuleDecl &rule : rules.rules) {
        const bool taken = std::any_of(source.declarations.begin(), source.declarations.end(),
                                       [&](const Declaration &d) { return d.name == rule.name; })
            || std::any_of(source.rules.begin(), source.rules.end(), [&](const RuleDecl &r) { return r.name == rule.name; });
        if (!taken)
            source.rules.push_back(std::move(rule));
    }
}

}  // namespace

QString CompiledModule::idOf(const QString &key) const
{
    for (const auto &[k, id] : ids) {
        if (k == key)
            return id;
    }
    return QString();
}

bool ModuleCompiler::compile(const QString &fileName, const QString &text, CompiledModule *out)
{
    Diagnostics d(fileName);
    ModuleSource source = ModuleParser::parse(text, d);
    if (source.report.empty())
        d.error(1, QStringLiteral("缺少“报告”部分"));
    addBuiltinRules(source);
    SymbolTable symbols(source, mItems, d);
    ModuleRecords records;
    RuleEmitter emitter(symbols, records, d);
    const QHash<QString, Facts> entry = RuleEntryFacts(source, symbols);
    for (const RuleDecl &rule : source.rules) {
        if (const Instance *r = symbols.rule(rule.name); r && symbols.ruleSource(rule.name) == &rule)
            emitter.emitRule(r->id, rule.name, rule.roots, entry.value(rule.name));
    }
    TemplateBuilder builder(symbols, emitter, d);
    out->templ = builder.build(source.report);
    emitter.checkRuleCycles(source.rules);

    VariableWriter writer(symbols, mItems, d);
    symbols.computeAllNeeds();
    for (const Instance &i : symbols.instances()) {
        if (std::optional<VariableRecord> r = writer.record(i))
            records.variables.push_back(*r);
    }
    if (!d.hasErrors())
        CheckCompiledModule(records, out->templ, d);
    out->title = source.title;
    out->records = std::move(records);
    out->ids = symbols.idList();
    mErrors = d.errors();
    return !d.hasErrors();
}

bool ModuleCompiler::compileFile(const QString &path, CompiledModule *out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        mErrors = QStringList{QStringLiteral("%1: %2").arg(path, file.errorString())};
        return false;
    }
    return compile(QFileInfo(path).fileName(), QString::fromUtf8(file.readAll()), out);
}

}  // namespace corvanta::modsource
