/*
 * Turns the raw parts of one request into checked values for a handler, and prepares the response
 * it writes to. The constructor parses the query string once; paging and field selection then read
 * it through param(), and bad input leaves as an exception describing a 400. Apart from the parsed
 * query, an Exchange holds references only, so the request, response, connection, settings and
 * credentials must outlive it.
 */
#include "store/Exchange.h"

#include <charconv>

#include "store/ApiError.h"

namespace orbavel::store {

namespace {
constexpr const char* PAGE_TOKEN_PREFIX = "p";

// The whole text must be a number: "12x", "+5", an empty text and values beyond 64 bits give
// nullopt. A minus sign is accepted, so callers check the range themselves.
std::optional<std::int64_t> parseNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

std::string pageToken(std::int64_t lastSeq) {
    return PAGE_TOKEN_PREFIX + std::to_string(lastSeq);
}

httplib::Params queryParameters(const httplib::Request& request) {
    httplib::Params parameters;
    const std::size_t mark = request.target.find('?');
    if (mark != std::string::npos) httplib::detail::parse_query_text(request.target.substr(mark + 1), parameters);
    return parameters;
}

Exchange::Exchange(const HttpServer::Request& request, httplib::Response& response, Connection& db,
                   const StoreSettings& settings, const Credentials& credentials)
    : request(request),
      response(response),
      db(db),
      settings(settings),
      credentials(credentials),
      body(request.body),
      query(queryParameters(request)) {}

// For a repeated name one value is returned and the others are ignored.
std::optional<std::string> Exchange::param(const std::string& name) const {
    const auto found = query.find(name);
    if (found == query.end()) return std::nullopt;
    return found->second;
}

int Exchange::pageSize(int fallback, int maximum) const {
    const auto text = param("pageSize");
    if (!text) return fallback;
    const auto value = parseNumber(*text);
    if (!value || *value < 1) throw badParameter("pageSize", "Invalid value '" + *text + "'. Values must be positive.");
    // Compared in 64 bits before narrowing, so a huge value cannot wrap: with a maximum of 100,
    // 5000000000 gives 100.
    return static_cast<int>(std::min<std::int64_t>(*value, maximum));
}

// Reverses pageToken(): "p42" gives 42, while "42" without the prefix is refused. An empty token
// counts as absent.
std::int64_t Exchange::pageStart() const {
    const auto token = param("pageToken");
    if (!token || token->empty()) return 0;
    const auto value =
        token->starts_with(PAGE_TOKEN_PREFIX)
            ? parseNumber(std::string_view(*token).substr(std::char_traits<char>::length(PAGE_TOKEN_PREFIX)))
            : std::nullopt;
    if (!value || *value < 0) throw badParameter("pageToken", "Invalid Value");
    return *value;
}

FieldSelection Exchange::fields(const Schema& schema, const char* fallback) const {
    const auto mask = param("fields");
    if (!mask) {
        if (!fallback) throw missingParameter("fields");
        return parseFields(fallback);
    }
    try {
        // Syntax errors and names the schema lacks both arrive as FieldsError, so one catch covers
        // them. The fallback above is not checked against the schema.
        FieldSelection selection = parseFields(*mask);
        validateFields(selection, schema);
        return selection;
    } catch (const FieldsError& error) {
        throw badParameter("fields", error.what());
    }
}

nlohmann::json Exchange::jsonBody() const {
    if (body.empty()) return nlohmann::json::object();
    // With exceptions switched off, a syntax error comes back as a discarded value, tested next.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded()) throw badBody("Invalid JSON payload received.");
    if (!parsed.is_object()) throw badBody("Invalid JSON payload received. Expected an object.");
    return parsed;
}

std::string& Exchange::jsonAnswer() const {
    response.status = 200;
    response.set_header("Content-Type", "application/json; charset=UTF-8");
    response.body.clear();
    return response.body;
}

}  // namespace orbavel::store
