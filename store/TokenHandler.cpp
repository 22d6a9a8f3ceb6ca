// The OAuth 2.0 token endpoint, refresh grant only. The game sends its parameters in the query string
// with an empty body; standard clients send a form body. Both are read, the body winning.
#include "store/AccessTokens.h"
#include "store/ApiError.h"
#include "store/Handlers.h"
#include "store/JsonText.h"
#include "store/Secrets.h"

namespace orbavel::store::Handlers {

namespace {

// Merges both sources: a query value is added only where the body has none of that name. A body
// with client_id=a and a query with client_id=b and grant_type=refresh_token give client_id a and
// the grant type from the query. A name repeated in the query keeps the first value met.
httplib::Params tokenParameters(const httplib::Request& request) {
    const httplib::Params query = queryParameters(request);
    httplib::Params form;
    if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        httplib::detail::parse_query_text(request.body, form);
    }
    for (const auto& [key, value] : query) {
        if (!form.count(key)) form.emplace(key, value);
    }
    return form;
}

// A missing parameter and an empty one both come back as empty text, so token needs only one test
// for either.
std::string valueOf(const httplib::Params& parameters, const char* key) {
    const auto found = parameters.find(key);
    return found == parameters.end() ? std::string() : found->second;
}

}  // namespace

// Checks run in a fixed order and the first failure is answered here, in OAuth's error shape,
// rather than thrown for serve to convert. The refresh token is looked at only after client id and
// secret match, so its errors reach only callers who know both.
void token(Exchange& exchange) {
    const httplib::Params parameters = tokenParameters(exchange.request);
    const std::string grantType = valueOf(parameters, "grant_type");
    const std::string clientId = valueOf(parameters, "client_id");
    const std::string clientSecret = valueOf(parameters, "client_secret");
    const std::string refreshToken = valueOf(parameters, "refresh_token");
    const Credentials& expected = exchange.credentials;
    httplib::Response& response = exchange.response;

    if (grantType.empty())
        return writeOAuthError(response, 400, "invalid_request", "Missing required parameter: grant_type");
    if (grantType != "refresh_token") {
        return writeOAuthError(response, 400, "unsupported_grant_type", "Invalid grant_type: " + grantType);
    }
    if (clientId.empty()) {
        return writeOAuthError(response, 400, "invalid_request", "Could not determine client ID from request.");
    }
    if (!Secrets::equalInConstantTime(clientId, expected.clientId)) {
        return writeOAuthError(response, 401, "invalid_client", "The OAuth client was not found.");
    }
    // A missing secret gets no message of its own: it is compared as empty text.
    if (!Secrets::equalInConstantTime(clientSecret, expected.clientSecret)) {
        return writeOAuthError(response, 401, "invalid_client", "Unauthorized");
    }
    if (refreshToken.empty()) {
        return writeOAuthError(response, 400, "invalid_request", "Missing required parameter: refresh_token");
    }
    if (!Secrets::equalInConstantTime(refreshToken, expected.refreshToken)) {
        return writeOAuthError(response, 400, "invalid_grant", "Token has been expired or revoked.");
    }

    // The same number goes to issue and into expires_in, so the two cannot drift apart.
    const std::int64_t lifetime = exchange.settings.tokenLifetimeSeconds;
    const nlohmann::json body = {{"access_token", AccessTokens::issue(exchange.db, lifetime)},
                                 {"expires_in", lifetime},
                                 {"scope", "drive"},
                                 {"token_type", "Bearer"}};
    response.status = 200;
    // Keeps the access token out of HTTP caches.
    response.set_header("Cache-Control", "no-store");
    response.set_content(jsonText(body), "application/json; charset=UTF-8");
}

}  // namespace orbavel::store::Handlers
