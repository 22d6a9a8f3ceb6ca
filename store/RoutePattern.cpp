/*
 * Splits a route pattern once, at construction, into the literal text around its id groups, then
 * matches a path in a single left-to-right pass without backtracking. The constructor refuses
 * whatever that pass could not decide, so match does no checks of its own on the pattern.
 */
#include "store/RoutePattern.h"

#include <stdexcept>

namespace orbavel::store {

namespace {

constexpr std::string_view ID_GROUP = "([A-Za-z0-9_-]+)";
constexpr std::string_view REGEX_SYNTAX = "\\^$.|?*+()[]{}";

bool isIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

RoutePattern::RoutePattern(std::string_view pattern) {
    const auto refuse = [&](const char* why) {
        throw std::invalid_argument("route pattern " + std::string(pattern) + ": " + why);
    };
    std::string literal;
    for (std::size_t at = 0; at < pattern.size();) {
        if (pattern.substr(at).starts_with(ID_GROUP)) {
            if (!literals.empty() && literal.empty()) refuse("two groups with nothing between them");
            literals.push_back(std::move(literal));
            literal.clear();
            at += ID_GROUP.size();
            // The group would already have taken this character, so the literal could not match in
            // its place.
            if (at < pattern.size() && isIdChar(pattern[at])) refuse("a group followed by an id character");
            continue;
        }
        if (REGEX_SYNTAX.find(pattern[at]) != std::string_view::npos) refuse("only literal text and id groups");
        literal.push_back(pattern[at++]);
    }
    // Pushed even when empty, so there is one literal more than there are groups. A pattern ending
    // in a group stores an empty last literal, and match then demands that nothing is left of the
    // path.
    literals.push_back(std::move(literal));
}

bool RoutePattern::match(std::string_view path, std::vector<std::string>& groups) const {
    groups.clear();
    for (std::size_t group = 0; group + 1 < literals.size(); ++group) {
        if (!path.starts_with(literals[group])) return false;
        path.remove_prefix(literals[group].size());
        std::size_t length = 0;
        while (length < path.size() && isIdChar(path[length])) ++length;
        if (length == 0) return false;
        groups.emplace_back(path.substr(0, length));
        path.remove_prefix(length);
    }
    return path == literals.back();
}

}  // namespace orbavel::store
