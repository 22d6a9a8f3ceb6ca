#pragma once
// MS-NRBF, the binary object-graph format of the profile file: the record and type enumerations,
// and the graph a stream decodes to (objects by id, member values still as references).
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
// Texts point into the stream's bytes, which must outlive the graph.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;
    std::int32_t id = 0;     // Reference
    std::uint64_t bits = 0;  // the primitive's raw little-endian bytes (IEEE bits for floats)
    std::string_view text;   // Char, Decimal and String primitives

    static Value null() { return {}; }
    static Value reference(std::int32_t id) { return {Kind::Reference, PrimitiveType::Null, id, 0, {}}; }
};

// One class record's metadata, shared by every record that reuses it (ClassWithId).
struct ClassInfo {
    std::string_view name;
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;  // empty for records written without types
    std::vector<std::uint8_t> fixedSizes;  // bytes of each member held in place at a fixed size, else 0
    std::int32_t libraryId = 0;            // 0 for system classes
    bool hasTypes = false;
};

struct Item {
    std::int64_t index = 0;  // the slot in the array
    Value value;
};

struct Object {
    enum class Kind : std::uint8_t { String, Class, Array };
    Kind kind = Kind::String;
    std::int32_t id = 0;
    std::uint32_t classIndex = 0;          // Class: its metadata in Graph::classes
    std::uint32_t first = 0, count = 0;    // Class: member values in Graph::values; Array: items in Graph::items
    std::int64_t length = 0;               // Array: the stated length, null slots included
    BinaryType elementType = BinaryType::Object;           // Array
    PrimitiveType elementPrimitive = PrimitiveType::Null;  // Array of primitives
    std::string_view text;                 // String
};

// The objects of a stream in flat arrays: no allocation per object or value.
class Graph {
public:
    std::int32_t rootId = 0;
    std::vector<Object> objects;  // in the order their records end in the stream
    std::vector<ClassInfo> classes;
    std::vector<Value> values;  // member values of class objects, each object's in one run
    std::vector<Item> items;    // non-null array slots, each array's in one run, ascending index
    std::vector<std::pair<std::int32_t, std::string_view>> libraries;

    // The object with this id, or none.
    const Object* find(std::int32_t id) const;
    // The object a value refers to; throws for a dangling reference.
    const Object& resolve(std::int32_t id) const;
    // False when the id is taken already.
    bool define(std::int32_t id, std::uint32_t objectIndex);
    std::span<const Value> members(const Object& object) const { return {values.data() + object.first, object.count}; }
    std::span<const Item> elements(const Object& object) const { return {items.data() + object.first, object.count}; }
    std::optional<std::string_view> library(std::int32_t id) const;

private:
    static constexpr std::uint32_t NONE = UINT32_MAX;
    // Writers number objects 1, 2, 3, ... and inline structs -4, -9, ...: ids up to the object count
    // index these vectors by magnitude; any other goes to the map.
    std::uint32_t* slot(std::int32_t id);
    std::vector<std::uint32_t> positiveIds, negativeIds;
    std::unordered_map<std::int32_t, std::uint32_t> otherIds;
};

}  // namespace orbavel::nrbf
