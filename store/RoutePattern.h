#pragma once
// A route's path pattern: literal text and `([A-Za-z0-9_-]+)` groups, each matching one id (letters,
// digits, '_' and '-', at least one), matched against the whole decoded path without std::regex,
// whose backtracking cost more than the rest of routing together. A group takes every id character
// there is, so what follows it must be the end of the pattern or a literal that cannot start an id.
#include <string>
#include <string_view>
#include <vector>

namespace orbavel::store {

class RoutePattern {
public:
    explicit RoutePattern(std::string_view pattern);  // throws std::invalid_argument for anything else
    // Whether `path` matches; the groups' text in order into `groups` when it does.
    bool match(std::string_view path, std::vector<std::string>& groups) const;

private:
    std::vector<std::string> literals;  // literals[i] comes before group i; the last one ends the pattern
};

}  // namespace orbavel::store
