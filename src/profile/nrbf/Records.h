#pragma once
// MS-NRBF, the binary object-graph format of the profile file: the record and type enumerations,
// and the generic graph a stream decodes to (objects by id, member values still as references).
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace orbavel::nrbf {

// A stream that is not a well-formed graph: truncated, an unknown record, lengths past the end.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// How a class record declares one member (or an array its elements).
struct MemberType {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // for Primitive and PrimitiveArray
    std::string className;                          // for SystemClass and Class
    std::int32_t libraryId = 0;                     // for Class
    bool operator==(const MemberType&) const = default;
};

// A member or element value: a primitive held in place, null, or a reference to an object by id.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;
    std::uint64_t bits = 0;  // the primitive's raw little-endian bytes (IEEE bits for floats)
    std::string text;        // Char, Decimal and String primitives
    std::int32_t id = 0;     // Reference

    static Value null() { return {}; }
    static Value reference(std::int32_t id) { return {Kind::Reference, PrimitiveType::Null, 0, {}, id}; }
};

struct ClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty for records written without types
    std::int32_t libraryId = 0;           // 0 for system classes
    bool hasTypes = false;
};

struct ClassObject {
    std::shared_ptr<const ClassInfo> info;
    std::vector<Value> values;  // in member order
    // The value of the member with this name, or none when the record lacks it.
    const Value* member(const std::string& name) const;
};

struct ArrayObject {
    std::int64_t length = 0;
    MemberType elementType;
    std::vector<std::pair<std::int64_t, Value>> items;  // non-null slots only, ascending index
};

struct StringObject {
    std::string value;
};

using Object = std::variant<StringObject, ClassObject, ArrayObject>;

struct Graph {
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, Object> objects;
    std::map<std::int32_t, std::string> libraries;

    // The object a value refers to; throws for a dangling reference.
    const Object& resolve(std::int32_t id) const;
};

}  // namespace orbavel::nrbf
