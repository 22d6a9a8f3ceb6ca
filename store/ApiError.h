#pragma once
// Failures as the real API reports them: {"error": {"code", "message", "errors": [...], "status"}}.
// Handlers throw ApiError; the server turns it into the response.
#include <httplib.h>

#include <stdexcept>
#include <string>

namespace orbavel::store {

struct ApiError : std::runtime_error {
    ApiError(int status, std::string reason, const std::string& message, std::string location = {},
             std::string locationType = {}, std::string statusName = {})
        : std::runtime_error(message),
          status(status),
          reason(std::move(reason)),
          location(std::move(location)),
          locationType(std::move(locationType)),
          statusName(std::move(statusName)) {}
    int status;
    std::string reason;
    std::string location;
    std::string locationType;
    std::string statusName;  // only the 401 and 429 bodies carry one
};

ApiError badParameter(const std::string& parameter, const std::string& message);  // 400 invalid
ApiError missingParameter(const std::string& parameter);                          // 400 required
ApiError badBody(const std::string& message);                                     // 400 parseError
ApiError fileNotFound(const std::string& fileId);
ApiError commentNotFound(const std::string& commentId);
ApiError missingCredentials();
ApiError invalidCredentials();
ApiError rateLimited();
ApiError preconditionFailed();  // 412: If-Match names a version the file has left

void writeError(httplib::Response& response, const ApiError& error);
// The token endpoint's own error shape: {"error": "...", "error_description": "..."}.
void writeOAuthError(httplib::Response& response, int status, const std::string& error, const std::string& description);

}  // namespace orbavel::store
