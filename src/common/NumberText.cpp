#include "common/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orbavel {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The mantissa of an invariant or comma-decimal text rewritten with "." as the only separator;
// nothing when the separators do not fit either form.
std::optional<std::string> withPointDecimal(std::string_view mantissa) {
    const auto commas = std::count(mantissa.begin(), mantissa.end(), ',');
    const auto point = mantissa.find('.');
    std::string text(mantissa);
    if (commas == 0) return text;
    if (point == std::string_view::npos && commas == 1) {
        std::replace(text.begin(), text.end(), ',', '.');
        return text;
    }
    // Group separators: only between two integer digits.
    const std::string_view integerPart = mantissa.substr(0, point);
    if (mantissa.find(',', integerPart.size()) != std::string_view::npos) return std::nullopt;
    for (std::size_t i = 0; i < integerPart.size(); ++i) {
        const bool between = i > 0 && i + 1 < integerPart.size() && isDigit(integerPart[i - 1]) &&
                             isDigit(integerPart[i + 1]);
        if (integerPart[i] == ',' && !between) return std::nullopt;
    }
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return text;
}

// Whether a decimal number ("ddd.ddd" with an optional "e±ddd") that lies beyond a float's range
// lies beyond it at the large end: its first significant digit stands at 10^k with k >= 0. Worked
// out from the digits, since a double does not hold such texts either ("0.000…01" with 400 zeros).
bool isLargeBeyondRange(std::string_view number) {
    const std::size_t exponentMark = number.find('e');
    long long exponent = 0;
    if (exponentMark != std::string_view::npos) {
        std::string_view digits = number.substr(exponentMark + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (negative) digits.remove_prefix(1);
        for (const char c : digits) exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000);
        if (negative) exponent = -exponent;
        number = number.substr(0, exponentMark);
    }
    const std::size_t point = std::min(number.find('.'), number.size());
    const std::size_t first = number.find_first_of("123456789");
    if (first == std::string_view::npos) return false;
    const long long place = first < point ? static_cast<long long>(point - first) - 1
                                          : -static_cast<long long>(first - point);
    return place + exponent >= 0;
}
}  // namespace

std::string_view NumberText::trimWhiteSpace(std::string_view text) {
    // The white space a number may carry: space and the controls tab to carriage return.
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string NumberText::formatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // The general form with 7 digits switches to the exponent below 1E-04 and from 1E+07, with at
    // least two exponent digits, and drops trailing zeros: the text of saved files once the "e" is
    // upper case. to_chars, unlike printf, never takes the locale's decimal mark.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::replace(buffer, result.ptr, 'e', 'E');
    return std::string(buffer, result.ptr);
}

std::optional<float> NumberText::parseFloat(std::string_view text) {
    text = trimWhiteSpace(text);
    if (text == "NaN") return std::nanf("");
    if (text == "Infinity") return INFINITY;
    if (text == "-Infinity") return -INFINITY;
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan(...)": only digits or a decimal mark may start.
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.' || text.front() == ',')) return std::nullopt;
    const std::size_t exponent = text.find_first_of("eE");
    const auto mantissa = withPointDecimal(text.substr(0, exponent));
    if (!mantissa) return std::nullopt;
    std::string number = *mantissa;
    if (exponent != std::string_view::npos) {
        std::string_view exponentText = text.substr(exponent + 1);
        // from_chars takes no "+" in the exponent's sign.
        if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
        if (exponentText.empty() || !(isDigit(exponentText.front()) || exponentText.front() == '-')) {
            return std::nullopt;
        }
        number.append("e").append(exponentText);
    }
    const char* first = number.data();
    const char* last = number.data() + number.size();
    float value = 0.0f;
    const auto [end, error] = std::from_chars(first, last, value);
    if (end != last) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Beyond a float's range: infinity when the number is large, zero when it is tiny.
        value = isLargeBeyondRange(number) ? INFINITY : 0.0f;
    } else if (error != std::errc{}) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<int> NumberText::parseInt(std::string_view text) {
    if (!isIntegerText(text)) return std::nullopt;
    text = trimWhiteSpace(text);
    if (text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool NumberText::isIntegerText(std::string_view text) {
    text = trimWhiteSpace(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

}  // namespace orbavel
