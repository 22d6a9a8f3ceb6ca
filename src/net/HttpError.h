#pragma once
// Why an exchange failed. status() is the HTTP status when a response arrived (a protocol failure),
// 0 when none did (no connection, name resolution, TLS, time-out, a body over its limit).
#include <stdexcept>
#include <string>

namespace orbavel::net {

class HttpError : public std::runtime_error {
public:
    HttpError(const std::string& message, long status) : std::runtime_error(message), httpStatus(status) {}
    long status() const { return httpStatus; }
    bool hasStatus() const { return httpStatus != 0; }

private:
    long httpStatus;
};

}  // namespace orbavel::net
