#include "tools/modpack/moduleparser.h"

#include "tools/modpack/declarationparser.h"
#include "tools/modpack/exprparser.h"
#include "tools/modpack/reportparser.h"
#include "tools/modpack/sourceline.h"

namespace corvanta::modsource {

namespace {

const QString kColon = QStringLiteral(":：");

// Strips the colon that may end a 如果 or 否则 line.
QString withoutColon(QString text)
{
    text = text.trimmed();
    while (!text.isEmpty() && kColon.contains(text.back()))
        text.chop(1);
    return text.trimmed();
}

class Reader
{
public:
    Reader(const QString &text, Diagnostics &d) : mLines(SplitSourceLines(text, d)), mDiag(d) {}

    ModuleSource read()
    {
        ModuleSource source;
        while (mPos < mLines.size()) {
            const SourceLine &line = mLines.at(mPos);
            if (line.indent != 0) {
                mDiag.error(line.number, QStringLiteral("这一行缩进了，但不在任何部分之下"));
                ++mPos;
                continue;
            }
            topLevel(source, line);
        }
        return source;
    }

private:
    void topLevel(ModuleSource &source, const SourceLine &line)
    {
        const QString head = line.text.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.text.section(QLatin1Char(' '), 1).trimmed();
        ++mPos;
        if (head == QStringLiteral("模块")) {
            if (!source.title.isEmpty())
                mDiag.error(line.number, QStringLiteral("“模块”只能写一次"));
            source.title = rest;
            if (rest.isEmpty())
                mDiag.error(line.number, QStringLiteral("“模块”后应写模块的标题"));
        } else if (const auto kind = DeclarationKindOf(head)) {
            for (const SourceLine &body : bodyLines(line.indent))
                if (auto decl = ParseDeclaration(*kind, body, mDiag))
                    source.declarations.push_back(*decl);
        } else if (head == QStringLiteral("规则")) {
            source.rules.push_back(rule(line, rest));
        } else if (head == QStringLiteral("报告")) {
            const std::vector<SourceLine> body = bodyLines(line.indent);
            const std::vector<ReportBlock> blocks = ParseReport(body, mDiag);
            source.report.insert(source.report.end(), blocks.begin(), blocks.end());
        } else {
            mDiag.error(line.number, QStringLiteral("不认识“%1”：顶格的行应是 模块、数据、公式、常量、排名、规则 或 报告").arg(head));
            bodyLines(line.indent);
        }
    }

    // The lines indented below the line just read.
    std::vector<SourceLine> bodyLines(int indent)
    {
        std::vector<SourceLine> body;
        while (mPos < mLines.size() && mLines.at(mPos).indent > indent)
            body.push_back(mLines.at(mPos++));
        return body;
    }

    RuleDecl rule(const SourceLine &line, const QString &name)
    {
        RuleDecl rule;
        rule.name = name;
        rule.line = line.number;
        if (!IsValidName(name))
            mDiag.error(line.number, QStringLiteral("“规则”后应写规则的名称（不含空格和运算符）"));
        const std::vector<SourceLine> body = bodyLines(line.indent);
        size_t pos = 0;
        ruleBody(body, pos, 2, &rule.roots, nullptr);
        if (rule.roots.empty())
            mDiag.error(line.number, QStringLiteral("规则“%1”没有内容").arg(name));
        return rule;
    }

    // The items of one rule block at the given indent: sentences and 如果/否则 nodes. Leading
    // sentences belong to owner (when there is one); any later sentence becomes a node of its own.
    void ruleBody(const std::vector<SourceLine> &body, size_t &pos, int indent, std::vector<RuleNode> *nodes,
                  RuleNode *owner)
    {
        while (pos < body.size() && body.at(pos).indent >= indent) {
            const SourceLine &line = body.at(pos);
            if (line.indent > indent) {
                mDiag.error(line.number, QStringLiteral("缩进多了一级：规则的内容每级缩进两个空格"));
                ++pos;
                continue;
            }
            ++pos;
            RuleNode node;
            node.line = line.number;
            if (!conditionLine(line, &node)) {
                if (owner && nodes->empty()) {
                    addSentence(line, owner);
                    continue;
                }
                node.kind = RuleNode::Kind::Always;
                addSentence(line, &node);
            } else {
                ruleBody(body, pos, indent + 2, &node.children, &node);
                if (node.sentences.empty() && node.children.empty())
                    mDiag.error(line.number, QStringLiteral("条件之下没有要说的话"));
            }
            nodes->push_back(std::move(node));
        }
    }

    bool conditionLine(const SourceLine &line, RuleNode *node)
    {
        const QString &t = line.text;
        QString condition;
        if (t.startsWith(QStringLiteral("否则如果"))) {
            node->kind = RuleNode::Kind::ElseIf;
            condition = withoutColon(t.mid(4));
        } else if (t.startsWith(QStringLiteral("如果"))) {
            node->kind = RuleNode::Kind::If;
            condition = withoutColon(t.mid(2));
        } else if (withoutColon(t) == QStringLiteral("否则")) {
            node->kind = RuleNode::Kind::Else;
            return true;
        } else {
            return false;
        }
        try {
            node->condition = ParseCondition(condition);
        } catch (const ExprError &e) {
            mDiag.error(line.number, QStringLiteral("条件“%1”：%2").arg(condition, e.message()));
            node->condition = Expr::make(Expr::Kind::Compare, QStringLiteral("="), {Expr::number(QStringLiteral("1")), Expr::number(QStringLiteral("1"))});
        }
        return true;
    }

    void addSentence(const SourceLine &line, RuleNode *node)
    {
        try {
            node->sentences.push_back(ParseSentence(line.text));
            node->sentenceSources.push_back(line.text);
        } catch (const ExprError &e) {
            mDiag.error(line.number, e.message());
        }
    }

    std::vector<SourceLine> mLines;
    size_t mPos = 0;
    Diagnostics &mDiag;
};

}  // namespace

ModuleSource ModuleParser::parse(const QString &text, Diagnostics &diagnostics)
{
    ModuleSource source = Reader(text, diagnostics).read();
    source.fileName = diagnostics.fileName();
    if (source.title.isEmpty())
        diagnostics.error(1, QStringLiteral("缺少“模块 <标题>”一行"));
    return source;
}

Sentence ParseSentence(const QString &text)
{
    Sentence sentence;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), i);
        const qsizetype closeBefore = text.indexOf(QLatin1Char('}'), i);
        if (closeBefore >= 0 && (open < 0 || closeBefore < open))
            throw ExprError(QStringLiteral("“}”前没有“{”"));
        if (open < 0) {
            sentence.push_back({text.mid(i), nullptr});
            break;
        }
        if (open > i)
            sentence.push_back({text.mid(i, open - i), nullptr});
        const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            throw ExprError(QStringLiteral("“{”没有配对的“}”"));
        const QString inner = text.mid(open + 1, close - open - 1);
        try {
            sentence.push_back({QString(), ParseArithmetic(inner)});
        } catch (const ExprError &e) {
            throw ExprError(QStringLiteral("{%1}：%2").arg(inner, e.message()));
        }
        i = close + 1;
    }
    return sentence;
}

}  // namespace corvanta::modsource
