#pragma once
// The file search language of `q`: terms on name, mimeType and trashed joined by and, or, not and
// parentheses. parseQuery builds the tree (recursive descent, bounded in size and depth); toSql turns
// it into a WHERE clause made only of fixed fragments, with every value as a bound parameter.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbavel::store {

struct QueryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct QueryNode {
    enum class Kind { Term, And, Or, Not };
    enum class Field { Name, MimeType, Trashed };
    enum class Operator { Equals, NotEquals, Contains };

    Kind kind = Kind::Term;
    // Term only:
    Field field = Field::Name;
    Operator op = Operator::Equals;
    std::string value;  // string operand, escapes resolved
    bool flag = false;  // boolean operand (trashed)
    // And, Or (two or more), Not (one):
    std::vector<std::unique_ptr<QueryNode>> children;
};

// Limits that keep one search from costing the store more than a page of work.
inline constexpr std::size_t QUERY_MAX_LENGTH = 4096;  // bytes of q
inline constexpr int QUERY_MAX_TERMS = 100;
inline constexpr int QUERY_MAX_DEPTH = 32;  // nested parentheses and not

std::unique_ptr<QueryNode> parseQuery(std::string_view text);  // throws QueryError

struct SqlFilter {
    std::string where;                // e.g. "(name = ? OR name_contains(name, ?))"
    std::vector<std::string> values;  // bound in order
};
SqlFilter toSql(const QueryNode& query);

}  // namespace orbavel::store
