/*
 * Looks up response headers and strips URLs down to what a log line may show. Both functions work
 * on their arguments alone and keep no state.
 */
#include "net/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace orbavel::net {

namespace {
bool equalWithoutCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // tolower is undefined for negative values, so bytes above 127 go through unsigned char
        // first.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

std::string HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalWithoutCase(key, name)) return value;
    }
    return {};
}

std::string urlForLog(std::string_view url) {
    // Query strings carry search terms and, on some endpoints, credentials; user information is a
    // credential by definition.
    url = url.substr(0, std::min(url.find('?'), url.find('#')));
    const std::size_t scheme = url.find("://");
    const std::size_t authorityStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t authorityEnd = std::min(url.find('/', authorityStart), url.size());
    // The search stops at the authority's end, so an '@' in the path is kept.
    const std::size_t at = url.substr(authorityStart, authorityEnd - authorityStart).rfind('@');
    if (at == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, authorityStart)).append(url.substr(authorityStart + at + 1));
}

}  // namespace orbavel::net
