#include "tools/modpack/exprparser.h"

#include "tools/modpack/exprlexer.h"

namespace corvanta::modsource {

ExprError::ExprError(const QString &message)
    : std::runtime_error(message.toStdString())
    , mMessage(message)
{
}

namespace {

using Kind = ExprToken::Kind;

// Deeper nesting than this is taken for a slip rather than parsed.
constexpr int kMaxDepth = 64;

class Parser
{
public:
    explicit Parser(const QString &text) : mTokens(TokenizeExpression(text)) {}

    ExprPtr arithmetic()
    {
        ExprPtr e = sum();
        expectEnd();
        return e;
    }

    ExprPtr wholeCondition()
    {
        ExprPtr e = condition();
        expectEnd();
        return e;
    }

private:
    class Depth
    {
    public:
        explicit Depth(int &depth) : mDepth(depth)
        {
            if (++mDepth > kMaxDepth)
                throw ExprError(QStringLiteral("括号嵌套太深"));
        }
        ~Depth() { --mDepth; }

    private:
        int &mDepth;
    };

    const ExprToken &peek(size_t ahead = 0) const
    {
        return mTokens.at(std::min(mPos + ahead, mTokens.size() - 1));
    }
    ExprToken next() { return mTokens.at(mPos < mTokens.size() - 1 ? mPos++ : mPos); }
    bool accept(Kind kind)
    {
        if (peek().kind != kind)
            return false;
        ++mPos;
        return true;
    }
    void expect(Kind kind, const QString &what)
    {
        if (!accept(kind))
            throw ExprError(QStringLiteral("缺少%1%2").arg(what, near()));
    }
    void expectEnd()
    {
        if (peek().kind != Kind::End)
            throw ExprError(QStringLiteral("多余的“%1”").arg(peek().text));
    }
    QString near() const
    {
        return peek().kind == Kind::End ? QStringLiteral("（已到行尾）")
                                        : QStringLiteral("（在“%1”处）").arg(peek().text);
    }

    // condition -> either { "或" either }
    ExprPtr condition()
    {
        const Depth d(mDepth);
        ExprPtr left = either();
        while (accept(Kind::Or))
            left = Expr::make(Expr::Kind::Or, QString(), {left, either()});
        return left;
    }

    // either -> negation { "且" negation }
    ExprPtr either()
    {
        ExprPtr left = negation();
        while (accept(Kind::And))
            left = Expr::make(Expr::Kind::And, QString(), {left, negation()});
        return left;
    }

    // negation -> "非" negation | "有第N期" | "(" condition ")" | comparison
    ExprPtr negation()
    {
        const Depth d(mDepth);
        if (accept(Kind::Not))
            return Expr::make(Expr::Kind::Not, QString(), {negation()});
        if (peek().kind == Kind::HasPeriod) {
            const QString word = next().text;
            return Expr::make(Expr::Kind::HasPeriod, word, {},
                              word.contains(QLatin1Char('3')) ? PeriodRef::Third : PeriodRef::Second);
        }
        if (peek().kind == Kind::Open) {
            // A parenthesis opens either a condition or the left side of a comparison.
            const size_t start = mPos;
            try {
                ++mPos;
                ExprPtr inner = condition();
                expect(Kind::Close, QStringLiteral("右括号"));
                if (peek().kind != Kind::Relation && peek().kind != Kind::Operator)
                    return inner;
            } catch (const ExprError &) {
            }
            mPos = start;
        }
        return comparison();
    }

    // comparison -> sum relation sum
    ExprPtr comparison()
    {
        ExprPtr left = sum();
        if (peek().kind != Kind::Relation)
            throw ExprError(QStringLiteral("条件缺少比较符号（如 >=、<、=、<>）%1").arg(near()));
        const QString relation = next().text;
        return Expr::make(Expr::Kind::Compare, relation, {left, sum()});
    }

    // sum -> term { ("+" | "-") term }
    ExprPtr sum()
    {
        const Depth d(mDepth);
        ExprPtr left = term();
        while (peek().kind == Kind::Operator && (peek().text == QLatin1String("+") || peek().text == QLatin1String("-"))) {
            const QString op = next().text;
            left = Expr::make(Expr::Kind::Binary, op, {left, term()});
        }
        return left;
    }

    // term -> factor { ("*" | "/") factor }
    ExprPtr term()
    {
        ExprPtr left = factor();
        while (peek().kind == Kind::Operator && (peek().text == QLatin1String("*") || peek().text == QLatin1String("/"))) {
            const QString op = next().text;
            left = Expr::make(Expr::Kind::Binary, op, {left, factor()});
        }
        return left;
    }

    // factor -> number | string | reference | "(" sum ")" | "-" factor | function
    ExprPtr factor()
    {
        const Depth d(mDepth);
        const ExprToken token = next();
        switch (token.kind) {
        case Kind::Number:
            return Expr::number(token.text);
        case Kind::String:
            return Expr::make(Expr::Kind::String, token.text);
        case Kind::Name:
            return reference(token.text);
        case Kind::Open: {
            ExprPtr inner = sum();
            expect(Kind::Close, QStringLiteral("右括号"));
            return inner;
        }
        case Kind::Operator:
            if (token.text == QLatin1String("-"))
                return Expr::make(Expr::Kind::Negate, QString(), {factor()});
            break;
        case Kind::Abs: {
            expect(Kind::Open, QStringLiteral("“绝对值”后的左括号"));
            ExprPtr inner = sum();
            expect(Kind::Close, QStringLiteral("右括号"));
            return Expr::make(Expr::Kind::Abs, QString(), {inner});
        }
        case Kind::Power:
            return power();
        case Kind::Min:
        case Kind::Max:
            return extreme(token.kind == Kind::Max);
        case Kind::End:
            throw ExprError(QStringLiteral("表达式不完整"));
        default:
            break;
        }
        throw ExprError(QStringLiteral("此处不能是“%1”").arg(token.text));
    }

    // "乘方" "(" sum "," number ")"
    ExprPtr power()
    {
        expect(Kind::Open, QStringLiteral("“乘方”后的左括号"));
        ExprPtr base = sum();
        expect(Kind::Comma, QStringLiteral("逗号"));
        QString exponent;
        if (peek().kind == Kind::Operator && peek().text == QLatin1String("-"))
            exponent = next().text;
        if (peek().kind != Kind::Number)
            throw ExprError(QStringLiteral("乘方的指数须是一个数字"));
        exponent += next().text;
        expect(Kind::Close, QStringLiteral("右括号"));
        return Expr::make(Expr::Kind::Power, exponent, {base});
    }

    // ("最小" | "最大") "(" sum "," sum ")": the script has no such function, so the smaller of
    // a and b is written (a + b - |a - b|) / 2 and the larger (a + b + |a - b|) / 2.
    ExprPtr extreme(bool larger)
    {
        const QString word = mTokens.at(mPos - 1).text;
        expect(Kind::Open, QStringLiteral("“%1”后的左括号").arg(word));
        ExprPtr a = sum();
        expect(Kind::Comma, QStringLiteral("逗号"));
        ExprPtr b = sum();
        expect(Kind::Close, QStringLiteral("右括号"));
        const ExprPtr both = Expr::make(Expr::Kind::Binary, QStringLiteral("+"), {a, b});
        const ExprPtr gap = Expr::make(Expr::Kind::Abs, QString(), {Expr::make(Expr::Kind::Binary, QStringLiteral("-"), {a, b})});
        const ExprPtr twice = Expr::make(Expr::Kind::Binary, larger ? QStringLiteral("+") : QStringLiteral("-"), {both, gap});
        return Expr::make(Expr::Kind::Binary, QStringLiteral("/"), {twice, Expr::number(QStringLiteral("2"))});
    }

    // reference -> name [ "@" period ]
    ExprPtr reference(const QString &name)
    {
        if (!accept(Kind::At))
            return Expr::ref(name, PeriodRef::None);
        const ExprToken period = next();
        static const std::pair<const char16_t *, PeriodRef> kPeriods[] = {
            {u"1", PeriodRef::First},     {u"2", PeriodRef::Second},    {u"3", PeriodRef::Third},
            {u"第1期", PeriodRef::First}, {u"第2期", PeriodRef::Second}, {u"第3期", PeriodRef::Third},
            {u"前", PeriodRef::Previous},
        };
        for (const auto &[spelling, value] : kPeriods) {
            if (period.text == QString::fromUtf16(spelling))
                return Expr::ref(name, value);
        }
        throw ExprError(QStringLiteral("“%1@%2”：@ 后应是 1、2、3 或 前").arg(name, period.text));
    }

    std::vector<ExprToken> mTokens;
    size_t mPos = 0;
    int mDepth = 0;
};

}  // namespace

ExprPtr ParseArithmetic(const QString &text)
{
    return Parser(text).arithmetic();
}

ExprPtr ParseCondition(const QString &text)
{
    return Parser(text).wholeCondition();
}

bool IsValidName(const QString &text)
{
    if (text.isEmpty())
        return false;
    try {
        const std::vector<ExprToken> tokens = TokenizeExpression(text);
        return tokens.size() == 2 && tokens.front().kind == ExprToken::Kind::Name;
    } catch (const ExprError &) {
        return false;
    }
}

}  // namespace corvanta::modsource
