#pragma once
// Text forms of numbers in saved data. Always the invariant form: "." decimal mark, no grouping,
// whatever the machine's locale, so files move between devices unchanged.
#include <optional>
#include <string>
#include <string_view>

namespace orbavel::NumberText {

// General format with at most 7 significant digits: 753572.1, -0.08985431, 1.875E+08, 1E-05.
std::string formatFloat(float value);
// Invariant decimal text with optional sign, exponent and surrounding white space; "NaN",
// "Infinity" and "-Infinity" as written by formatFloat. Nothing when the text is not a number.
std::optional<float> parseFloat(std::string_view text);
std::optional<int> parseInt(std::string_view text);

}  // namespace orbavel::NumberText
