// Turns a parsed query into SQL over the files table. The SQL text comes only from the fragments below;
// every operand travels as a bound value, so no query text can change what the statement does.
#include "store/Query.h"

namespace orbavel::store {

namespace {

void appendTerm(const QueryNode& term, SqlFilter& out) {
    if (term.field == QueryNode::Field::Trashed) {
        // Files are never trashed here.
        const bool matchesAll = (term.op == QueryNode::Operator::Equals) != term.flag;
        out.where += matchesAll ? "1" : "0";
        return;
    }
    const char* column = term.field == QueryNode::Field::Name ? "name" : "mime_type";
    switch (term.op) {
        case QueryNode::Operator::Equals:
            out.where += std::string(column) + " = ?";
            break;
        case QueryNode::Operator::NotEquals:
            out.where += std::string(column) + " <> ?";
            break;
        case QueryNode::Operator::Contains:
            out.where += std::string("name_contains(") + column + ", ?)";
            break;
    }
    out.values.push_back(term.value);
}

void append(const QueryNode& node, SqlFilter& out) {
    switch (node.kind) {
        case QueryNode::Kind::Term:
            appendTerm(node, out);
            return;
        case QueryNode::Kind::Not:
            out.where += "(NOT ";
            append(*node.children.front(), out);
            out.where += ")";
            return;
        case QueryNode::Kind::And:
        case QueryNode::Kind::Or: {
            const char* glue = node.kind == QueryNode::Kind::And ? " AND " : " OR ";
            out.where += "(";
            for (std::size_t i = 0; i < node.children.size(); ++i) {
                if (i > 0) out.where += glue;
                append(*node.children[i], out);
            }
            out.where += ")";
            return;
        }
    }
}

}  // namespace

SqlFilter toSql(const QueryNode& query) {
    SqlFilter out;
    append(query, out);
    return out;
}

}  // namespace orbavel::store
