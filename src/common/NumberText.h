#pragma once
// Text forms of numbers in saved data. Always written in the invariant form: "." decimal mark, no
// grouping, whatever the machine's locale, so files move between devices unchanged.
#include <optional>
#include <string>
#include <string_view>

namespace orbavel::NumberText {

// General format with at most 7 significant digits: 753572.1, -0.08985431, 1.875E+08, 1E-05.
// "NaN", "Infinity" and "-Infinity" for the values that have no digits.
std::string formatFloat(float value);
// Decimal text with optional sign, exponent and surrounding white space, and the three words that
// formatFloat writes. The invariant form may group its integer digits with ","; a text whose only
// separator is a single "," takes it as the decimal mark, as files saved under such a culture
// wrote it ("0,95"). Nothing when the text is not a number.
std::optional<float> parseFloat(std::string_view text);
// Decimal digits with optional sign and surrounding white space; nothing when not an int.
std::optional<int> parseInt(std::string_view text);
// Whether the text is an integer in that form, however large.
bool isIntegerText(std::string_view text);

std::string_view trimWhiteSpace(std::string_view text);

}  // namespace orbavel::NumberText
