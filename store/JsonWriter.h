#pragma once
// JSON written straight into an answer's buffer, member by member: nothing is built that a `fields`
// selection would throw away. Strings are escaped as they are appended; bytes that are not UTF-8
// become U+FFFD, so request bytes can never break an answer.
#include <cstdint>
#include <string>
#include <string_view>


namespace orbavel::store {

void appendJsonString(std::string& out, std::string_view text);

// One JSON object being written; closed when this ends.
class JsonObject {
public:
    explicit JsonObject(std::string& out) : out(out) { out.push_back('{'); }
    ~JsonObject() { out.push_back('}'); }
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    void string(std::string_view name, std::string_view value);
    void number(std::string_view name, std::int64_t value);
    void numberAsString(std::string_view name, std::int64_t value);  // the API's int64 members: "42"
    void boolean(std::string_view name, bool value);
    void raw(std::string_view name, std::string_view json);  // an already written value
    // Starts member `name` and returns the buffer for its value; the caller writes exactly one value.
    std::string& member(std::string_view name);

private:
    void key(std::string_view name);
    std::string& out;
    bool first = true;
};

}  // namespace orbavel::store
