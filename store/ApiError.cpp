/*
 * Builds the errors that handlers throw and writes them as JSON responses. The small factories fix
 * status, reason and location for each failure; writeError later reads those fields back to choose
 * the body's wording, its optional keys and the extra headers. So a reason is not just text for
 * the client: for a 401 it also decides which short message is sent. writeOAuthError stands apart
 * and takes its values directly, without an ApiError.
 */
#include "store/ApiError.h"

#include <nlohmann/json.hpp>

#include "store/JsonText.h"

namespace orbavel::store {

namespace {
constexpr const char* JSON_TYPE = "application/json; charset=UTF-8";
constexpr const char* AUTH_HINT =
    " Expected OAuth 2 access token, login cookie or other valid authentication credential.";
}  // namespace

ApiError badParameter(const std::string& parameter, const std::string& message) {
    return {400, "invalid", message, parameter, "parameter"};
}

ApiError missingParameter(const std::string& parameter) {
    return {400, "required", "The '" + parameter + "' parameter is required for this method.", parameter, "parameter"};
}

ApiError badBody(const std::string& message) {
    return {400, "parseError", message};
}

ApiError fileNotFound(const std::string& fileId) {
    return {404, "notFound", "File not found: " + fileId + ".", "fileId", "parameter"};
}

ApiError commentNotFound(const std::string& commentId) {
    return {404, "notFound", "Comment not found: " + commentId + ".", "commentId", "parameter"};
}

// The reason "required" makes writeError send "Login Required." in the sub-error;
// invalidCredentials has "authError" and gets "Invalid Credentials".
ApiError missingCredentials() {
    ApiError error(401, "required", std::string("Request is missing required authentication credential.") + AUTH_HINT,
                   "Authorization", "header", "UNAUTHENTICATED");
    return error;
}

ApiError invalidCredentials() {
    return {401,
            "authError",
            std::string("Request had invalid authentication credentials.") + AUTH_HINT,
            "Authorization",
            "header",
            "UNAUTHENTICATED"};
}

ApiError rateLimited() {
    // The two empty arguments are location and locationType, which writeError then leaves out.
    return {429, "rateLimitExceeded", "Rate Limit Exceeded", {}, {}, "RESOURCE_EXHAUSTED"};
}

ApiError preconditionFailed() {
    return {412, "conditionNotMet", "Precondition Failed", "If-Match", "header"};
}

void writeError(httplib::Response& response, const ApiError& error) {
    // The sub-error's message is the short form ("Login Required.", "Invalid Credentials") for 401s.
    std::string itemMessage = error.what();
    // The status is tested first because missingParameter also uses the reason "required", with
    // status 400, and must keep its own message.
    if (error.status == 401) itemMessage = error.reason == "required" ? "Login Required." : "Invalid Credentials";
    nlohmann::json item = {
        {"message", itemMessage}, {"domain", error.status == 429 ? "usageLimits" : "global"}, {"reason", error.reason}};
    // locationType is written only together with a location; badBody sets neither, so its item
    // ends at the reason.
    if (!error.location.empty()) {
        item["location"] = error.location;
        item["locationType"] = error.locationType;
    }
    nlohmann::json body = {{"error", {{"code", error.status}, {"message", error.what()}, {"errors", {item}}}}};
    if (!error.statusName.empty()) body["error"]["status"] = error.statusName;
    if (error.status == 401) response.set_header("WWW-Authenticate", "Bearer realm=\"orbavel-store\"");
    if (error.status == 429) response.set_header("Retry-After", "1");
    response.status = error.status;
    response.set_content(jsonText(body), JSON_TYPE);
}

void writeOAuthError(httplib::Response& response, int status, const std::string& error,
                     const std::string& description) {
    response.status = status;
    // Keeps caches from storing an answer of the token endpoint.
    response.set_header("Cache-Control", "no-store");
    response.set_content(jsonText({{"error", error}, {"error_description", description}}), JSON_TYPE);
}

}  // namespace orbavel::store
