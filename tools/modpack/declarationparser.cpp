#include "tools/modpack/declarationparser.h"

#include "common/numbertext.h"
#include "tools/modpack/exprparser.h"

#include <QRegularExpression>

namespace corvanta::modsource {

namespace {

using Kind = Declaration::Kind;

// Splits "定义 [选项]" into the definition and the option text.
QString takeOptions(QString *text)
{
    const QString t = text->trimmed();
    if (!t.endsWith(QLatin1Char(']')))
        return QString();
    const qsizetype open = t.lastIndexOf(QLatin1Char('['));
    if (open < 0)
        return QString();
    *text = t.left(open).trimmed();
    return t.mid(open + 1, t.size() - open - 2);
}

// "小数 1, 乘数 100": false with *error on a word it does not know.
bool applyOptions(const QString &options, Declaration *decl, QString *error)
{
    static const QRegularExpression kOption(QStringLiteral("^(小数|乘数)\\s*(-?[0-9.]+)$"));
    for (QString option : options.split(QRegularExpression(QStringLiteral("[,，;；]")), Qt::SkipEmptyParts)) {
        option = option.trimmed();
        const QRegularExpressionMatch m = kOption.match(option);
        double value = 0;
        if (!m.hasMatch() || !IsNumberText(m.captured(2), &value)) {
            *error = QStringLiteral("不认识的选项“%1”（可用：小数 N、乘数 N）").arg(option);
            return false;
        }
        if (m.captured(1) == QStringLiteral("小数")) {
            int decimals = 0;
            if (!IsIntegerText(m.captured(2), &decimals) || decimals < 0 || decimals > 6) {
                *error = QStringLiteral("小数位数应是 0 到 6 的整数");
                return false;
            }
            decl->decimals = QString::number(decimals);
        } else {
            decl->multiplier = value;
        }
    }
    return true;
}

// "[合计] 表:项目, 项目 [@期]"
bool parseData(QString text, Declaration *decl, QString *error)
{
    static const std::pair<const char16_t *, Declaration::Aggregate> kAggregates[] = {
        {u"合计", Declaration::Aggregate::Sum},
        {u"平均", Declaration::Aggregate::Average},
        {u"计数", Declaration::Aggregate::Count},
    };
    for (const auto &[word, aggregate] : kAggregates) {
        const QString w = QString::fromUtf16(word);
        if (text.startsWith(w + QLatin1Char(' '))) {
            decl->aggregate = aggregate;
            text = text.mid(w.size()).trimmed();
        }
    }
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    if (at >= 0) {
        const QString period = text.mid(at + 1).trimmed();
        const int n = period.startsWith(QStringLiteral("第")) ? period.mid(1, 1).toInt() : period.toInt();
        decl->period = periodOf(n);
        if (decl->period == PeriodRef::None) {
            *error = QStringLiteral("@ 后应是 1、2 或 3（第1期、第2期、第3期）");
            return false;
        }
        text = text.left(at).trimmed();
    }
    static const QRegularExpression kSheet(QStringLiteral("^([^:：]+)[:：](.+)$"));
    const QRegularExpressionMatch m = kSheet.match(text);
    if (!m.hasMatch()) {
        *error = QStringLiteral("取数应写成“表名:项目”，如“资产负债表:存货”");
        return false;
    }
    decl->sheet = m.captured(1).trimmed();
    for (const QString &item : m.captured(2).split(QRegularExpression(QStringLiteral("[,，]")), Qt::SkipEmptyParts))
        decl->items << item.trimmed();
    if (decl->items.isEmpty() || (decl->aggregate == Declaration::Aggregate::Value && decl->items.size() > 1)) {
        *error = QStringLiteral("取一个项目写“表:项目”；取几个项目之和写“合计 表:项目, 项目”");
        return false;
    }
    return true;
}

bool parseConstant(const QString &text, Declaration *decl, QString *error)
{
    if (text.size() >= 2 && (text.front() == QLatin1Char('"') || text.front() == QChar(0x201C))) {
        decl->constant = text.mid(1, text.size() - 2);
        return true;
    }
    if (!IsNumberText(text)) {
        *error = QStringLiteral("常量应是一个数字，或引号中的文字");
        return false;
    }
    decl->constant = text.trimmed();
    return true;
}

// "第1名 名称: 引用 "标签", 引用 "标签""
bool parseRank(const QString &text, Declaration *decl, QString *error)
{
    static const QRegularExpression kHead(QStringLiteral("^第\\s*(\\d+)\\s*名\\s*(名称|数值)\\s*[:：]?(.*)$"));
    static const QRegularExpression kEntry(QStringLiteral("^\\s*(\\S+)\\s*[\"“]([^\"”]*)[\"”]\\s*$"));
    const QRegularExpressionMatch head = kHead.match(text);
    if (!head.hasMatch()) {
        *error = QStringLiteral("排名应写成“第1名 名称: 引用 \"标签\", 引用 \"标签\"”（或“第1名 数值: …”）");
        return false;
    }
    decl->place = head.captured(1).toInt();
    decl->rankName = head.captured(2) == QStringLiteral("名称");
    for (const QString &entry : head.captured(3).split(QRegularExpression(QStringLiteral("[,，]")), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = kEntry.match(entry);
        if (!m.hasMatch()) {
            *error = QStringLiteral("排名的每一项应写成“引用 \"标签\"”：%1").arg(entry.trimmed());
            return false;
        }
        try {
            decl->rankRefs.push_back(ParseArithmetic(m.captured(1)));
        } catch (const ExprError &e) {
            *error = e.message();
            return false;
        }
        if (decl->rankRefs.back()->kind != Expr::Kind::Ref) {
            *error = QStringLiteral("排名的每一项应是一个引用：%1").arg(m.captured(1));
            return false;
        }
        decl->rankLabels << m.captured(2);
    }
    if (decl->place < 1 || decl->place > int(decl->rankRefs.size())) {
        *error = QStringLiteral("名次应在 1 到 %1 之间").arg(decl->rankRefs.size());
        return false;
    }
    return true;
}

bool parseDefinition(const QString &definition, Declaration *decl, QString *error)
{
    switch (decl->kind) {
    case Kind::Data:
        return parseData(definition, decl, error);
    case Kind::Formula:
        try {
            decl->expr = ParseArithmetic(definition);
            return true;
        } catch (const ExprError &e) {
            *error = e.message();
            return false;
        }
    case Kind::Constant:
        return parseConstant(definition, decl, error);
    case Kind::Rank:
        return parseRank(definition, decl, error);
    }
    return false;
}

}  // namespace

std::optional<Declaration::Kind> DeclarationKindOf(const QString &heading)
{
    if (heading == QStringLiteral("数据"))
        return Kind::Data;
    if (heading == QStringLiteral("公式"))
        return Kind::Formula;
    if (heading == QStringLiteral("常量"))
        return Kind::Constant;
    if (heading == QStringLiteral("排名"))
        return Kind::Rank;
    return std::nullopt;
}

std::optional<Declaration> ParseDeclaration(Declaration::Kind kind, const SourceLine &line, Diagnostics &d)
{
    Declaration decl;
    decl.kind = kind;
    decl.line = line.number;
    const qsizetype eq = line.text.indexOf(QLatin1Char('='));
    if (line.indent != 2 || eq < 0) {
        d.error(line.number, QStringLiteral("应写成“名称 = 定义”，缩进两个空格"));
        return std::nullopt;
    }
    decl.name = line.text.left(eq).trimmed();
    if (!IsValidName(decl.name)) {
        d.error(line.number, QStringLiteral("“%1”不能作名称：名称不含空格、运算符、引号和 @，不以数字开头，也不能是保留字").arg(decl.name));
        return std::nullopt;
    }
    QString definition = line.text.mid(eq + 1);
    const QString options = takeOptions(&definition);
    QString error;
    if (!applyOptions(options, &decl, &error) || !parseDefinition(definition.trimmed(), &decl, &error)) {
        d.error(line.number, QStringLiteral("%1：%2").arg(decl.name, error));
        return std::nullopt;
    }
    return decl;
}

}  // namespace corvanta::modsource
