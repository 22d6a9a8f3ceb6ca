#pragma once
// Partial responses: the `fields` mask ("a,b/c,d(e,f(g)),*") parsed into a selection, checked against
// the members a resource can have, and applied to its JSON. Members not selected are left out; a
// sub-selection on an array applies to every element.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orbavel::store {

struct FieldsError : std::runtime_error {
    using std::runtime_error::runtime_error;  // the message names the bad selection
};

// Members a resource may hold; a member with no schema of its own is a plain value.
struct Schema {
    std::map<std::string, const Schema*> members;
};

struct FieldSelection {
    bool everything = false;                                         // "*"
    std::map<std::string, std::unique_ptr<FieldSelection>> members;  // null: the whole member
};

FieldSelection parseFields(std::string_view mask);                           // throws FieldsError
void validateFields(const FieldSelection& selection, const Schema& schema);  // throws FieldsError
nlohmann::json applyFields(const nlohmann::json& value, const FieldSelection& selection);

}  // namespace orbavel::store
