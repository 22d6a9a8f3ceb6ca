#include "common/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace orbavel {

namespace {
std::string_view trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}
}  // namespace

std::string NumberText::formatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // %G switches to the exponent form below 1E-04 and from 1E+07, with at least two exponent
    // digits, and drops trailing zeros: the same text as the general 7-digit format of saved files.
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

std::optional<float> NumberText::parseFloat(std::string_view text) {
    text = trim(text);
    if (text == "NaN") return std::nanf("");
    if (text == "Infinity") return INFINITY;
    if (text == "-Infinity") return -INFINITY;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large for a float: the sign decides which infinity; too small: zero.
        double wide = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), wide);
        if (std::fabs(wide) > 1.0) return wide < 0 ? -INFINITY : INFINITY;
        return wide < 0 ? -0.0f : 0.0f;
    }
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> NumberText::parseInt(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace orbavel
