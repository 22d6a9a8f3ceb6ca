/*
 * Parses a `fields` mask into a tree of selected members and checks such a tree against a schema.
 * The parser descends recursively, lists calling paths and paths calling lists, and each finished
 * path is merged into the selection of its level. In that tree a null child means the whole
 * member, and a non-null one only the parts it names. Validation is a separate walk, so parsing
 * alone accepts unknown names.
 */
#include "store/Fields.h"

#include <cctype>

namespace orbavel::store {

namespace {

constexpr std::size_t FIELDS_MAX_LENGTH = 4096;
// Each slash or opening parenthesis goes one level down, so a path may hold 17 names: the first is
// at depth 0. This bounds the recursion of the parser, and with it that of merge() and
// validateFields().
constexpr int FIELDS_MAX_DEPTH = 16;

// Adds `addition` under `name`; the whole member wins over any part of it.
void merge(FieldSelection& into, const std::string& name, std::unique_ptr<FieldSelection> addition) {
    auto found = into.members.find(name);
    if (found == into.members.end()) {
        into.members.emplace(name, std::move(addition));
        return;
    }
    // A null child already selects the whole member, so nothing can be added: "a,a/b" stays all of
    // a. In the other order, "a/b,a", the reset below widens it. Two partial selections are
    // united, so "a/b,a(c)" selects b and c.
    if (!found->second) return;
    if (!addition) {
        found->second.reset();
        return;
    }
    found->second->everything = found->second->everything || addition->everything;
    for (auto& [child, part] : addition->members) merge(*found->second, child, std::move(part));
}

class MaskParser {
public:
    explicit MaskParser(std::string_view text) : text(text) {}

    FieldSelection parse() {
        FieldSelection root = parseList(0);
        skipSpaces();
        // Catches what the grammar leaves over, such as the "/c" in "a(b)/c" or a stray closing
        // parenthesis.
        if (position != text.size()) fail();
        return root;
    }

private:
    std::string_view text;
    std::size_t position = 0;

    [[noreturn]] void fail() const { throw FieldsError("Invalid field selection " + std::string(text)); }
    void skipSpaces() {
        while (position < text.size() && text[position] == ' ') ++position;
    }
    bool accept(char c) {
        skipSpaces();
        if (position < text.size() && text[position] == c) {
            ++position;
            return true;
        }
        return false;
    }

    std::string parseName() {
        skipSpaces();
        if (position < text.size() && text[position] == '*') {
            ++position;
            return "*";
        }
        const std::size_t start = position;
        while (position < text.size() && (std::isalnum(static_cast<unsigned char>(text[position])) ||
                                          text[position] == '_' || text[position] == '@' || text[position] == '$')) {
            ++position;
        }
        // A name is required wherever one is expected, which also refuses an empty mask, "a()" and
        // a trailing comma.
        if (position == start) fail();
        return std::string(text.substr(start, position - start));
    }

    FieldSelection parseList(int depth) {
        if (depth > FIELDS_MAX_DEPTH) fail();
        FieldSelection selection;
        do {
            parsePath(selection, depth);
        } while (accept(','));
        return selection;
    }

    // name[/name...][(list)]: a path selects its last member, with the sub-list inside it.
    void parsePath(FieldSelection& into, int depth) {
        if (depth > FIELDS_MAX_DEPTH) fail();
        std::string name = parseName();
        std::unique_ptr<FieldSelection> inner;
        if (accept('/')) {
            inner = std::make_unique<FieldSelection>();
            parsePath(*inner, depth + 1);
        } else if (accept('(')) {
            inner = std::make_unique<FieldSelection>(parseList(depth + 1));
            if (!accept(')')) fail();
        }
        if (name == "*") {
            if (inner) fail();
            into.everything = true;
            return;
        }
        merge(into, name, std::move(inner));
    }
};

}  // namespace

FieldSelection parseFields(std::string_view mask) {
    if (mask.size() > FIELDS_MAX_LENGTH) throw FieldsError("Invalid field selection: too long");
    return MaskParser(mask).parse();
}

void validateFields(const FieldSelection& selection, const Schema& schema) {
    for (const auto& [name, inner] : selection.members) {
        const auto member = schema.members.find(name);
        if (member == schema.members.end()) throw FieldsError("Invalid field selection " + name);
        if (inner) {
            if (!member->second) throw FieldsError("Invalid field selection " + name);
            validateFields(*inner, *member->second);
        }
    }
}

}  // namespace orbavel::store
