#pragma once
// What a handler works with for one request, and the request helpers all handlers share: parameters,
// paging, `fields`, JSON bodies and JSON answers.
#include <httplib.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "store/Credentials.h"
#include "store/Database.h"
#include "store/Fields.h"
#include "store/HttpServer.h"
#include "store/StoreSettings.h"

namespace orbavel::store {

struct Exchange {
    Exchange(const HttpServer::Request& request, httplib::Response& response, Connection& db,
             const StoreSettings& settings, const Credentials& credentials);

    const HttpServer::Request& request;
    httplib::Response& response;
    Connection& db;
    const StoreSettings& settings;
    const Credentials& credentials;
    const std::string& body;
    // Parameters of the query string only: a form-typed upload body must never pass for parameters.
    httplib::Params query;

    std::optional<std::string> param(const std::string& name) const;
    // The path's ids, by their route's groups in order from 1.
    std::string pathPart(std::size_t index) const { return request.pathParts.at(index - 1); }

    // pageSize: `fallback` when absent, above `maximum` coerced down, below 1 or not a number a 400.
    int pageSize(int fallback, int maximum) const;
    // pageToken: the sequence number after which the page starts (0 for the first page).
    std::int64_t pageStart() const;
    // The `fields` selection, checked against `schema`; `fallback` when absent, or a 400 when it is
    // required (comments and replies have no default).
    FieldSelection fields(const Schema& schema, const char* fallback) const;

    nlohmann::json jsonBody() const;  // an object; an empty body is {}; anything else a 400
    // The answer's body, for a resource writer to write into: status 200, JSON content type.
    std::string& jsonAnswer() const;
};

std::string pageToken(std::int64_t lastSeq);
httplib::Params queryParameters(const httplib::Request& request);

}  // namespace orbavel::store
