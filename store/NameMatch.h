#pragma once
// How `name contains 'x'` matches: names and operands are split into words at every character that is
// not an ASCII letter or digit, compared without case; each operand word must begin some word of the
// name. So "Sun" finds "Sabc--My Sun.ssi", "un" does not, and an operand without words matches all.
#include <string_view>

namespace orbavel::store::NameMatch {

bool contains(std::string_view name, std::string_view operand);

}  // namespace orbavel::store::NameMatch
