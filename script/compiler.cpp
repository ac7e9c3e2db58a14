/*
 * Parses a script with one token of look-ahead (m_token) into the flat vectors of a Program, where
 * nodes refer to each other by index and -1 means none. Statements descend from parseProgram
 * through parseBlock, parseStatement, parseIf and parseAssignment. Expressions pass through
 * parseExpression's three precedence levels down to parseFactor, parseName and parseCall. Each
 * node is type-checked as it is built, and makeBinary and makeUnary fold constant operands in
 * place. NestingGuard and addExpression bound recursion depth and tree height, and every error
 * leaves through fail as a ScriptError carrying the source and an offset.
 */
#include "script/compiler.h"

#include "script/asciiname.h"
#include "script/scripterror.h"

#include <algorithm>
#include <array>
#include <optional>

namespace corvanta {

namespace {

// These are the level argument of parseExpression. A higher number binds tighter, and one past
// kMultiplicativeLevel means a factor.
constexpr int kRelationalLevel = 0;
constexpr int kAdditiveLevel = 1;
constexpr int kMultiplicativeLevel = 2;

// One row of the operator table: the token, the operator it builds and its precedence level.
struct BinaryEntry
{
    TokenKind token;
    BinaryOperator op;
    int level;
};

// Pascal's precedence: comparisons below adding operators below multiplying operators.
// "and" multiplies and "or"/"xor" add, so "1>0 and 2>1" reads as "1 > (0 and 2) > 1".
constexpr BinaryEntry kBinaryOperators[] = {
    {TokenKind::Equal, BinaryOperator::Equal, kRelationalLevel},
    {TokenKind::NotEqual, BinaryOperator::NotEqual, kRelationalLevel},
    {TokenKind::Less, BinaryOperator::Less, kRelationalLevel},
    {TokenKind::Greater, BinaryOperator::Greater, kRelationalLevel},
    {TokenKind::LessEqual, BinaryOperator::LessEqual, kRelationalLevel},
    {TokenKind::GreaterEqual, BinaryOperator::GreaterEqual, kRelationalLevel},
    {TokenKind::Plus, BinaryOperator::Add, kAdditiveLevel},
    {TokenKind::Minus, BinaryOperator::Subtract, kAdditiveLevel},
    {TokenKind::Or, BinaryOperator::Or, kAdditiveLevel},
    {TokenKind::Xor, BinaryOperator::Xor, kAdditiveLevel},
    {TokenKind::Star, BinaryOperator::Multiply, kMultiplicativeLevel},
    {TokenKind::Slash, BinaryOperator::Divide, kMultiplicativeLevel},
    {TokenKind::Div, BinaryOperator::IntegerDivide, kMultiplicativeLevel},
    {TokenKind::Mod, BinaryOperator::Modulo, kMultiplicativeLevel},
    {TokenKind::And, BinaryOperator::And, kMultiplicativeLevel},
};

// The table by token kind, for a look-up per token.
constexpr auto kBinaryByToken = [] {
    // Holds one slot per TokenKind, and tokens that are not binary operators keep an empty
    // optional. The immediately called constexpr lambda builds the table at compile time.
    std::array<std::optional<BinaryEntry>, std::size_t(TokenKind::KindCount)> byToken{};
    for (const BinaryEntry &entry : kBinaryOperators)
        byToken[std::size_t(entry.token)] = entry;
    return byToken;
}();

std::optional<BinaryOperator> binaryOperatorAt(TokenKind token, int level)
{
    // An operator of another level does not match here, so the loop at this level ends and leaves
    // the token to a looser level further up.
    const std::optional<BinaryEntry> &entry = kBinaryByToken[std::size_t(token)];
    if (entry && entry->level == level)
        return entry->op;
    return std::nullopt;
}

// Computes a constant at compile time; an arithmetic error fails the compile at offset.
template <typename Compute>
ScriptValue foldAt(const QString &source, qsizetype offset, Compute compute)
{
    try {
        return compute();
    } catch (const ScriptError &error) {
        // Rethrown with the source and the operator's offset, so a folding error points at the
        // operator.
        throw ScriptError(error.message(), source, offset);
    }
}

}  // namespace

// Counts one level of recursion of the parser for as long as it lives.
class Compiler::NestingGuard
{
public:
    explicit NestingGuard(Compiler &compiler)
        : m_compiler(compiler)
    {
        // The 257th open level fails, at the offset of the token being read.
        if (++m_compiler.m_nesting > kMaxNesting)
            m_compiler.fail(QStringLiteral("Nesting too deep"), m_compiler.m_token.offset);
    }
    // Lowered when the parse function returns, so the count covers only the levels still open.
    ~NestingGuard() { --m_compiler.m_nesting; }
    // Not copyable, so each guard lowers the count exactly once.
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;

private:
    Compiler &m_compiler;
};

Program Compiler::compile(const QString &source)
{
    // Checked before any lexing, and reported at offset 0.
    if (source.size() > kMaxSourceLength)
        throw ScriptError(QStringLiteral("Program too large"), source, 0);
    Compiler compiler(source);
    compiler.m_program.root = compiler.parseProgram();
    // The compiler object is discarded, so its program is moved out rather than copied.
    return std::move(compiler.m_program);
}

Compiler::Compiler(const QString &source)
    : m_lexer(source)
{
    m_program.source = source;
    // About one node per eight characters of a generated rule or formula.
    m_program.expressions.reserve(std::size_t(source.size() / 8 + 8));
    m_program.statements.reserve(std::size_t(source.size() / 32 + 8));
    // Reads the first token, so m_token holds the look-ahead before parseProgram runs.
    advance();
}

// program -> BEGIN statements END '.'
int Compiler::parseProgram()
{
    expect(TokenKind::Begin, "BEGIN");
    const int block = parseBlock();
    // The '.' is only checked and never consumed, and no further token is read, so text after it
    // is never lexed.
    if (m_token.kind != TokenKind::Dot)
        fail(QStringLiteral("'.' expected"), m_token.offset);
    return block;
}

// statements -> statement {';' statement} END      (after BEGIN; empty statements allowed)
int Compiler::parseBlock()
{
    NestingGuard guard(*this);
    std::vector<int> items;
    for (;;) {
        const int statement = parseStatement();
        // -1 marks an empty statement, which is dropped. Example: "begin ; end" returns -1 twice
        // and gives a block with no items.
        if (statement >= 0)
            items.push_back(statement);
        if (m_token.kind == TokenKind::End)
            break;
        if (m_token.kind != TokenKind::Semicolon)
            fail(QStringLiteral("';' expected"), m_token.offset);
        advance();
    }
    // Consumes the END.
    advance();
    StatementNode node;
    node.kind = StatementKind::Block;
    // A block's items are stored contiguously in blockItems: first is where they start and second
    // is their count. A nested block inserts its items when it finishes, so they come before its
    // parent's items.
    node.first = int(m_program.blockItems.size());
    node.second = int(items.size());
    m_program.blockItems.insert(m_program.blockItems.end(), items.begin(), items.end());
    return addStatement(node);
}

// statement -> [BEGIN statements END | ifstat | assignment]; -1 for the empty statement
int Compiler::parseStatement()
{
    NestingGuard guard(*this);
    switch (m_token.kind) {
    case TokenKind::Begin:
        advance();
        return parseBlock();
    case TokenKind::If:
        return parseIf();
    case TokenKind::Identifier:
        return parseAssignment();
    // These tokens start no statement. Nothing is consumed, and the caller deals with the token
    // that ends the empty statement.
    case TokenKind::Semicolon:
    case TokenKind::End:
    case TokenKind::Else:
        return -1;
    // fail never returns, so no return is needed after the switch.
    default:
        fail(QStringLiteral("Syntax error"), m_token.offset);
    }
}

// ifstat -> IF expression THEN statement [ELSE statement]
int Compiler::parseIf()
{
    advance();
    // The offset of the condition's first token, used for its type error.
    const qsizetype conditionOffset = m_token.offset;
    StatementNode node;
    node.kind = StatementKind::If;
    node.expression = parseExpression(kRelationalLevel);
    // Only a Boolean condition is accepted. Example: "if 1 then" fails with Type mismatch at the
    // 1.
    if (m_program.expressions[node.expression].type != ValueType::Boolean)
        fail(QStringLiteral("Type mismatch"), conditionOffset);
    expect(TokenKind::Then, "THEN");
    // An empty then-branch yields -1, which the evaluator skips.
    node.first = parseStatement();
    // The innermost open parseIf sees an ELSE first, so ELSE pairs with the nearest IF.
    if (m_token.kind == TokenKind::Else) {
        advance();
        node.second = parseStatement();
    }
    return addStatement(node);
}

// assignment -> MM.Lines.text ':=' expression
// "MM.Lines.text := MM.Lines.text + x" becomes an append, so that a run of outputs costs no
// more than their length.
int Compiler::parseAssignment()
{
    // Kept for the error offset, since parseName moves past the name.
    const Token target = m_token;
    // Any target other than the memo text fails here, including true, false or a call.
    if (m_program.expressions[parseName()].kind != ExpressionKind::MemoText)
        fail(QStringLiteral("Syntax error"), target.offset);
    expect(TokenKind::Assign, ":=");
    const qsizetype valueOffset = m_token.offset;
    StatementNode node;
    node.kind = StatementKind::SetMemo;
    node.expression = parseExpression(kRelationalLevel);
    const ExpressionNode &value = m_program.expressions[node.expression];
    if (value.type != ValueType::String)
        fail(QStringLiteral("Type mismatch"), valueOffset);
    // Only a direct left operand counts. "MM.Lines.text := MM.Lines.text + 'x'" becomes an
    // AppendMemo of 'x', while "'x' + MM.Lines.text" and "MM.Lines.text + 'a' + 'b'" stay SetMemo.
    if (value.kind == ExpressionKind::Binary && value.binary == BinaryOperator::Add
        && m_program.expressions[value.left].kind == ExpressionKind::MemoText) {
        node.kind = StatementKind::AppendMemo;
        node.expression = value.right;
    }
    return addStatement(node);
}

// expression -> simple [relop simple]     (comparisons do not chain)
// simple -> term {addop term};  term -> factor {mulop factor}
int Compiler::parseExpression(int level)
{
    // Past the tightest level, the operand is a single factor.
    if (level > kMultiplicativeLevel)
        return parseFactor();
    int left = parseExpression(level + 1);
    while (const std::optional<BinaryOperator> op = binaryOperatorAt(m_token.kind, level)) {
        const qsizetype offset = m_token.offset;
        advance();
        // Each new operand joins the tree built so far, so "1-2-3" becomes (1-2)-3.
        left = makeBinary(*op, left, parseExpression(level + 1), offset);
        // A comparison takes a single right operand. In "1 < 2 < 3" the second '<' is left
        // unconsumed for the caller.
        if (level == kRelationalLevel)
            break;
    }
    return left;
}

// factor -> number | string | name | call | '(' expression ')' | (NOT | '-' | '+') factor
int Compiler::parseFactor()
{
    // Counts parentheses and chains of unary operators, which recurse through here.
    NestingGuard guard(*this);
    const Token token = m_token;
    switch (token.kind) {
    case TokenKind::IntegerLiteral:
        return addConstant(ScriptValue::integer(token.integer), token.offset);
    case TokenKind::RealLiteral:
        return addConstant(ScriptValue::real(token.real), token.offset);
    case TokenKind::StringLiteral:
        return addConstant(ScriptValue::string(m_lexer.stringValue()), token.offset);
    case TokenKind::Identifier:
        // An identifier here may be true, false, the memo text or a call.
        return parseName();
    case TokenKind::LeftParen: {
        advance();
        const int inner = parseExpression(kRelationalLevel);
        expect(TokenKind::RightParen, ")");
        // Parentheses produce no node of their own; the inner expression's index is returned
        // unchanged.
        return inner;
    }
    case TokenKind::Not:
    case TokenKind::Minus:
    case TokenKind::Plus: {
        advance();
        const UnaryOperator op = token.kind == TokenKind::Not ? UnaryOperator::Not
            : token.kind == TokenKind::Minus                  ? UnaryOperator::Negate
                                                              : UnaryOperator::Identity;
        // The operand is a single factor, so "-2*3" reads as (-2)*3 and "not true = false" reads
        // as (not true) = false.
        return makeUnary(op, parseFactor(), token.offset);
    }
    default:
        fail(QStringLiteral("Syntax error"), token.offset);
    }
}

// A literal's node; the token after it becomes the current one.
int Compiler::addConstant(ScriptValue value, qsizetype offset)
{
    ExpressionNode node;
    node.kind = ExpressionKind::Constant;
    node.type = value.type();
    node.offset = offset;
    node.value = std::move(value);
    advance();
    return addExpression(std::move(node));
}

// name -> TRUE | FALSE | MM '.' LINES '.' TEXT | call
int Compiler::parseName()
{
    const Token name = m_token;
    const QStringView spelling = m_lexer.spelling(name);
    advance();
    // Any identifier followed by '(' is treated as a call and looked up among the builtins.
    if (m_token.kind == TokenKind::LeftParen)
        return parseCall(name);
    ExpressionNode node;
    node.offset = name.offset;
    // true and false, in any letter case, become Boolean values.
    if (SameAsciiName(spelling, "true") || SameAsciiName(spelling, "false")) {
        node.value = ScriptValue::boolean(SameAsciiName(spelling, "true"));
        node.type = ValueType::Boolean;
        return addExpression(std::move(node));
    }
    if (!SameAsciiName(spelling, "mm"))
        fail(QStringLiteral("Unknown identifier '%1'").arg(spelling), name.offset);
    // Exactly ".lines.text" must follow, each part in any letter case. Example: "Mm.LINES.Text" is
    // accepted.
    for (const std::string_view member : {std::string_view("lines"), std::string_view("text")}) {
        expect(TokenKind::Dot, ".");
        if (m_token.kind != TokenKind::Identifier || !SameAsciiName(m_lexer.spelling(m_token), member))
            fail(QStringLiteral("Unknown identifier '%1'").arg(m_lexer.spelling(m_token)), m_token.offset);
        advance();
    }
    node.kind = ExpressionKind::MemoText;
    node.type = ValueType::String;
    return addExpression(std::move(node));
}

// call -> function '(' expression {',' expression} ')'
int Compiler::parseCall(const Token &name)
{
    const BuiltinInfo *info = FindBuiltin(m_lexer.spelling(name));
    if (!info)
        fail(QStringLiteral("Unknown identifier '%1'").arg(m_lexer.spelling(name)), name.offset);
    // Consumes the '('. An empty list such as "abs()" then fails as Syntax error, because an
    // argument expression is required.
    advance();
    // Two slots cover the largest arity in kBuiltins. Extra arguments are still parsed and
    // counted, so the arity check below can report them.
    int arguments[2] = {-1, -1};
    int count = 0;
    for (;;) {
        const qsizetype offset = m_token.offset;
        const int argument = parseExpression(kRelationalLevel);
        // Every argument must be numeric, whichever builtin is called.
        if (!IsNumericType(m_program.expressions[argument].type))
            fail(QStringLiteral("Type mismatch"), offset);
        if (count < 2)
            arguments[count] = argument;
        ++count;
        if (m_token.kind != TokenKind::Comma)
            break;
        advance();
    }
    // Example: "abs(1, 2)" parses both arguments, counts 2 against arity 1 and fails at the
    // function name's offset.
    if (count != info->arity)
        fail(QStringLiteral("Invalid number of parameters"), name.offset);
    expect(TokenKind::RightParen, ")");
    ExpressionNode node;
    node.kind = ExpressionKind::Call;
    node.type = info->result;
    node.offset = name.offset;
    node.builtin = info->id;
    // A slot with no argument keeps -1, which the evaluator checks before evaluating it.
    node.left = arguments[0];
    node.right = arguments[1];
    return addExpression(std::move(node));
}

int Compiler::addExpression(ExpressionNode node)
{
    // A node's height is one more than its tallest child.
    for (const int child : {node.left, node.right}) {
        if (child >= 0)
            node.height = std::max(node.height, m_program.expressions[child].height + 1);
    }
    // Checked as each node is built. A long chain of non-constant operands, such as repeated "+
    // MM.Lines.text", fails as soon as it passes the limit.
    if (node.height > kMaxExpressionHeight)
        fail(QStringLiteral("Expression too complex"), node.offset);
    m_program.expressions.push_back(std::move(node));
    return int(m_program.expressions.size()) - 1;
}

int Compiler::addStatement(StatementNode node)
{
    m_program.statements.push_back(node);
    return int(m_program.statements.size()) - 1;
}

// A constant pair is computed now; the folded value takes the left operand's slot.
int Compiler::makeBinary(BinaryOperator op, int left, int right, qsizetype offset)
{
    std::vector<ExpressionNode> &nodes = m_program.expressions;
    // BinaryResultType decides whether this operator accepts these operand types and what the
    // result type is.
    const std::optional<ValueType> type = BinaryResultType(op, nodes[left].type, nodes[right].type);
    if (!type)
        fail(QStringLiteral("Type mismatch"), offset);
    // Folds only when both operands are constants. Example: "2*3" leaves a single constant 6 in
    // the slot that held the 2.
    if (nodes[left].kind == ExpressionKind::Constant && nodes[right].kind == ExpressionKind::Constant) {
        ExpressionNode &target = nodes[left];
        target.value = foldAt(m_program.source, offset,
                              [&] { return ApplyBinary(op, std::move(target.value), nodes[right].value); });
        target.type = target.value.type();
        // A right constant that was not the last node stays in the vector, unreferenced.
        if (right == int(nodes.size()) - 1)
            nodes.pop_back();  // the right constant was read last: its slot is free again
        return left;
    }
    ExpressionNode node;
    node.kind = ExpressionKind::Binary;
    node.type = *type;
    node.offset = offset;
    node.binary = op;
    node.left = left;
    node.right = right;
    return addExpression(std::move(node));
}

int Compiler::makeUnary(UnaryOperator op, int operand, qsizetype offset)
{
    ExpressionNode &target = m_program.expressions[operand];
    const std::optional<ValueType> type = UnaryResultType(op, target.type);
    if (!type)
        fail(QStringLiteral("Type mismatch"), offset);
    // A constant operand is replaced in place. Example: "-5" leaves one constant -5 and no Unary
    // node.
    if (target.kind == ExpressionKind::Constant) {
        target.value = foldAt(m_program.source, offset, [&] { return ApplyUnary(op, target.value); });
        target.type = target.value.type();
        return operand;
    }
    ExpressionNode node;
    node.kind = ExpressionKind::Unary;
    node.type = *type;
    node.offset = offset;
    node.unary = op;
    node.left = operand;
    return addExpression(std::move(node));
}

void Compiler::advance()
{
    m_token = m_lexer.next();
}

void Compiler::expect(TokenKind kind, const char *spelling)
{
    // On a match, the token is consumed as well.
    if (m_token.kind != kind)
        fail(QStringLiteral("'%1' expected").arg(QLatin1StringView(spelling)), m_token.offset);
    advance();
}

void Compiler::fail(const QString &message, qsizetype offset) const
{
    throw ScriptError(message, m_program.source, offset);
}

}  // namespace corvanta
