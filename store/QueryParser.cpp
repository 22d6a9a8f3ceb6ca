// Recursive-descent parser for `q`. Precedence, loosest first: or, and, not. Keywords and boolean
// literals are case-insensitive; field names are not. `name='x'` needs no spaces around the operator.
#include <cctype>

#include "store/Query.h"

namespace orbavel::store {

namespace {

// Operators, parentheses and End leave the text empty, as their type says everything about them.
struct Token {
    enum class Type { Word, String, LeftParen, RightParen, Equals, NotEquals, End };
    Type type;
    std::string text;  // Word: as written; String: escapes resolved
    std::size_t at;    // byte offset, for messages
};

// Cuts up the whole text before any parsing, so a bad character near the end is reported ahead of
// a grammar error near the start. The input name!='x' gives Word, NotEquals, String, End.
std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '(' || c == ')') {
            tokens.push_back({c == '(' ? Token::Type::LeftParen : Token::Type::RightParen, {}, i});
            ++i;
        } else if (c == '=') {
            tokens.push_back({Token::Type::Equals, {}, i});
            ++i;
        } else if (c == '!' && i + 1 < text.size() && text[i + 1] == '=') {
            tokens.push_back({Token::Type::NotEquals, {}, i});
            i += 2;
        } else if (c == '\'') {
            // Inside quotes only \' and \\ are escapes; any other backslash is an error, not a guess.
            const std::size_t start = i++;
            std::string value;
            bool closed = false;
            while (i < text.size()) {
                const char d = text[i++];
                if (d == '\'') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    // The backslash is already consumed, so its offset is i - 1. A backslash as
                    // the very last byte fails here, not as an unterminated string.
                    if (i >= text.size() || (text[i] != '\'' && text[i] != '\\')) {
                        throw QueryError("invalid escape at " + std::to_string(i - 1));
                    }
                    value.push_back(text[i++]);
                } else {
                    value.push_back(d);
                }
            }
            if (!closed) throw QueryError("unterminated string at " + std::to_string(start));
            tokens.push_back({Token::Type::String, std::move(value), start});
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            // Digits may follow the first character but not start a word; a leading digit ends in
            // the error below.
            const std::size_t start = i;
            while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
            tokens.push_back({Token::Type::Word, std::string(text.substr(start, i - start)), start});
        } else {
            throw QueryError("unexpected character at " + std::to_string(i));
        }
    }
    // The parser checks a token's type before stepping past it and never steps past End, so peek()
    // needs no bounds check.
    tokens.push_back({Token::Type::End, {}, text.size()});
    return tokens;
}

// The keyword must be given in lower case, since only the token's side is lowered. A quoted 'and'
// is a String token and so never a keyword.
bool isKeyword(const Token& token, std::string_view keyword) {
    if (token.type != Token::Type::Word || token.text.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(token.text[i])) != keyword[i]) return false;
    }
    return true;
}

// Each parse method starts at the first token of its construct and leaves position just after the
// last one. Since parseOr calls parseAnd and that calls parseUnary, "trashed=true or name='a' and
// name='b'" becomes an Or of the first term and an And of the other two.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens(std::move(tokens)) {}

    std::unique_ptr<QueryNode> parse() {
        auto root = parseOr(0);
        // Catches what the grammar could not use, such as a stray closing parenthesis or a second
        // term with no "and" or "or" before it.
        if (peek().type != Token::Type::End) fail("unexpected text");
        return root;
    }

private:
    std::vector<Token> tokens;
    std::size_t position = 0;
    // Counted over the whole query, not per group.
    int terms = 0;

    const Token& peek() const { return tokens[position]; }
    const Token& next() { return tokens[position++]; }
    // Reports the offset of the token not yet consumed, so call it before next() steps past the
    // offending one.
    [[noreturn]] void fail(const std::string& what) const {
        throw QueryError(what + " at " + std::to_string(peek().at));
    }

    // A single part is handed back unwrapped, which keeps And and Or nodes at two or more
    // children. The callers parse one part before they look for a keyword, so parts is not empty.
    static std::unique_ptr<QueryNode> join(QueryNode::Kind kind, std::vector<std::unique_ptr<QueryNode>> parts) {
        if (parts.size() == 1) return std::move(parts.front());
        auto node = std::make_unique<QueryNode>();
        node->kind = kind;
        node->children = std::move(parts);
        return node;
    }

    std::unique_ptr<QueryNode> parseOr(int depth) {
        std::vector<std::unique_ptr<QueryNode>> parts;
        parts.push_back(parseAnd(depth));
        while (isKeyword(peek(), "or")) {
            next();
            parts.push_back(parseAnd(depth));
        }
        return join(QueryNode::Kind::Or, std::move(parts));
    }

    std::unique_ptr<QueryNode> parseAnd(int depth) {
        std::vector<std::unique_ptr<QueryNode>> parts;
        parts.push_back(parseUnary(depth));
        while (isKeyword(peek(), "and")) {
            next();
            parts.push_back(parseUnary(depth));
        }
        return join(QueryNode::Kind::And, std::move(parts));
    }

    std::unique_ptr<QueryNode> parseUnary(int depth) {
        // Depth grows by one for each "not" and each open parenthesis: 31 nested ones pass, the
        // 32nd fails. This bounds the recursion here and in toSql, which walks the same tree.
        if (depth >= QUERY_MAX_DEPTH) fail("query nested too deeply");
        if (isKeyword(peek(), "not")) {
            next();
            auto node = std::make_unique<QueryNode>();
            node->kind = QueryNode::Kind::Not;
            // The operand is a unary, not a whole "and" chain, so "not" covers only the term or
            // group right after it.
            node->children.push_back(parseUnary(depth + 1));
            return node;
        }
        if (peek().type == Token::Type::LeftParen) {
            next();
            auto inner = parseOr(depth + 1);
            if (peek().type != Token::Type::RightParen) fail("expected )");
            next();
            return inner;
        }
        return parseTerm();
    }

    std::unique_ptr<QueryNode> parseTerm() {
        // Counts before it compares, so the 100th term passes and the 101st fails.
        if (++terms > QUERY_MAX_TERMS) fail("too many terms");
        // This reference outlives the next() calls below because the token vector does not change
        // after construction.
        const Token& field = peek();
        if (field.type != Token::Type::Word) fail("expected a field name");
        auto node = std::make_unique<QueryNode>();
        if (field.text == "name") {
            node->field = QueryNode::Field::Name;
        } else if (field.text == "mimeType") {
            node->field = QueryNode::Field::MimeType;
        } else if (field.text == "trashed") {
            node->field = QueryNode::Field::Trashed;
        } else {
            fail("unsupported field '" + field.text + "'");
        }
        next();

        const Token& op = peek();
        if (op.type == Token::Type::Equals) {
            node->op = QueryNode::Operator::Equals;
        } else if (op.type == Token::Type::NotEquals) {
            node->op = QueryNode::Operator::NotEquals;
        } else if (isKeyword(op, "contains") && node->field != QueryNode::Field::Trashed) {
            node->op = QueryNode::Operator::Contains;
        } else {
            fail("expected an operator");
        }
        next();

        // The operand's type follows the field: trashed takes the bare word true or false, not a
        // quoted 'true', and the other fields take only a quoted string.
        const Token& value = peek();
        if (node->field == QueryNode::Field::Trashed) {
            if (!isKeyword(value, "true") && !isKeyword(value, "false")) fail("expected true or false");
            node->flag = isKeyword(value, "true");
        } else {
            if (value.type != Token::Type::String) fail("expected a quoted string");
            node->value = value.text;
        }
        next();
        return node;
    }
};

}  // namespace

std::unique_ptr<QueryNode> parseQuery(std::string_view text) {
    // Checked before tokenizing, so at most 4096 bytes are scanned and, with End, at most 4097
    // tokens are stored.
    if (text.size() > QUERY_MAX_LENGTH) throw QueryError("query too long");
    return Parser(tokenize(text)).parse();
}

}  // namespace orbavel::store
