#pragma once
// Encodes an object graph as MS-NRBF, in the order and with the record choices of the .NET
// serializer the profile files come from:
// - objects are written breadth first in the order they are first referred to; a member holds a
//   reference and the object's record follows later. Strings are the exception: written in place
//   where first met, referred to afterwards;
// - ids come from one counter that every lookup of an object advances, whether the object is new or
//   not, unless it is the same object as the lookup just before; the root is 1, the library takes
//   an id when the first record of its classes is written; inline structs take a negated id;
// - a class record reuses the member list of the first record of the same name (ClassWithId) only
//   when that first record had exactly the same members and types;
// - null runs in arrays: one null is ObjectNull, up to 255 ObjectNullMultiple256, more ObjectNullMultiple.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "profile/nrbf/Records.h"

namespace orbavel::nrbf {

struct Node;
using NodeRef = std::shared_ptr<Node>;

// One member value or array element.
struct Field {
    enum class Kind : std::uint8_t { Null, Primitive, String, Object };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;
    std::uint64_t bits = 0;
    std::string text;
    std::string identity;  // strings with the same identity are one object; "" means by value
    NodeRef object;

    static Field null() { return {}; }
    static Field boolean(bool value) { return primitiveBits(PrimitiveType::Boolean, value ? 1 : 0); }
    static Field int32(std::int32_t value) { return primitiveBits(PrimitiveType::Int32, static_cast<std::uint32_t>(value)); }
    static Field single(float value);
    static Field dateTime(std::uint64_t raw) { return primitiveBits(PrimitiveType::DateTime, raw); }
    static Field string(std::string text, std::string identity = {});
    static Field reference(NodeRef node);

private:
    static Field primitiveBits(PrimitiveType type, std::uint64_t bits);
};

// A class's name and members, shared by every record of that shape.
struct ClassLayout {
    std::string name;
    bool ownLibrary = false;  // a class of the stream's one library (record 05), else a system class (04)
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // a Class type always names the stream's one library
    bool namesLibrary() const;
};

struct Node {
    enum class Kind : std::uint8_t { Class, StringArray, ClassArray };
    Kind kind = Kind::Class;
    std::shared_ptr<const ClassLayout> layout;  // Class
    bool inlineValue = false;                   // a struct, written inside its referrer under a negative id
    std::vector<Field> fields;                  // member values in order, or array elements
    MemberType elementType;                     // ClassArray
};

std::vector<std::uint8_t> writeGraph(const NodeRef& root, std::string_view libraryName);

}  // namespace orbavel::nrbf
