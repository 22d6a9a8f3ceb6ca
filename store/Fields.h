#pragma once
// Partial responses: the `fields` mask ("a,b/c,d(e,f(g)),*") parsed into a selection and checked against
// the members a resource can have; resource writers then write only what it takes. Members not
// selected are left out; a sub-selection on an array applies to every element.
#include <map>
#include <memory>
#include <initializer_list>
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
    std::map<std::string, std::unique_ptr<FieldSelection>, std::less<>> members;  // null: the whole member
};

FieldSelection parseFields(std::string_view mask);                           // throws FieldsError
void validateFields(const FieldSelection& selection, const Schema& schema);  // throws FieldsError

// Calls `write(name, inner)` for each member the selection takes: every name of `all`, in that order,
// when the selection is null or "*"; else each member it names. `inner` is the selection inside that
// member (null: all of it).
template <typename Write>
void forEachSelected(const FieldSelection* selection, std::initializer_list<std::string_view> all, Write&& write) {
    if (!selection || selection->everything) {
        for (std::string_view name : all) write(name, nullptr);
        return;
    }
    for (const auto& [name, inner] : selection->members) write(std::string_view(name), inner.get());
}

}  // namespace orbavel::store
