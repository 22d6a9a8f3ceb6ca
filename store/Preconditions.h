#pragma once
// Conditional writes: a file's version travels as its entity tag ("7", quotes included), and a rewrite
// sent with If-Match goes through only while the file is still at one of the versions named. Clients
// that read, change and write back a shared file (the likes file) use it so two writers cannot lose
// each other's change; requests without If-Match stay unconditional.
#include <cstdint>
#include <string>
#include <string_view>

namespace orbavel::store {

std::string entityTag(std::int64_t version);  // "\"7\""

// An If-Match value against the file's current version: "*", a list of strong tags ("7", "8"), or the
// bare version as the file's `version` member gives it (7). Weak tags never match a write.
bool ifMatchAllows(std::string_view header, std::int64_t version);

}  // namespace orbavel::store
