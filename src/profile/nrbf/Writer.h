#pragma once
// Writes MS-NRBF records with the record choices of the .NET serializer the profile files come
// from. The caller walks its objects in the serializer's order and asks for each record in turn:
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
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "profile/nrbf/Records.h"

namespace orbavel::nrbf {

// A class's name and members, shared by every record of that shape. `index` numbers the layouts
// of one stream from 0, so the writer keeps its decisions about them in arrays.
struct ClassLayout {
    std::string name;
    bool ownLibrary = false;  // a class of the stream's one library (record 05), else a system class (04)
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // a Class type always names the stream's one library
    std::size_t index = 0;
    bool namesLibrary() const;
};

// An object that several members refer to (the dictionaries' one comparer).
struct SharedObject {
    std::int32_t id = 0;  // 0 until first met
    std::uint64_t token = 0;
};

class StreamWriter {
public:
    StreamWriter(std::string_view libraryName, std::size_t layoutCount, std::size_t expectedBytes);

    void header(std::int32_t rootId);
    std::vector<std::uint8_t> finish();  // MessageEnd, and the stream

    // Ids. A new object spends and takes the next id; a shared one is new only the first time
    // (then true: the caller queues its record).
    std::int32_t newObject();
    bool lookUp(SharedObject& object);
    std::int32_t inlineId() { return -(nextId++); }

    // Records.
    void classRecord(const ClassLayout& layout, std::int32_t id);
    void stringArray(std::int32_t id, std::size_t length);
    void classArray(std::int32_t id, std::size_t length, const MemberType& elementType);

    // Member values and array elements. A string is shared with every earlier one of the same text,
    // or, given an origin, with every one of that origin.
    void string(std::string_view text, std::int32_t origin = 0);
    void reference(std::int32_t id);
    void null();
    void nulls(std::size_t count);
    // Values of members whose type is primitive: their bytes alone.
    void int32(std::int32_t value) { little(static_cast<std::uint32_t>(value), 4); }
    void boolean(bool value) { out.push_back(value ? 1 : 0); }
    void single(float value);
    void dateTime(std::uint64_t raw) { little(raw, 8); }

private:
    struct StringEntry {
        std::int32_t id;
        std::uint64_t token;
    };
    // How later records of a layout are written, settled by its first record.
    struct LayoutUse {
        bool settled = false;
        std::int32_t metadataId = 0;  // 0: every record in full
    };

    void u8(RecordType type) { out.push_back(static_cast<std::uint8_t>(type)); }
    void little(std::uint64_t value, int size);
    void lengthPrefixed(std::string_view text);
    void typeInfo(const MemberType& type);
    std::int32_t library();
    void stringEntry(StringEntry& entry, bool isNew, std::string_view text);

    std::string libraryName;
    std::vector<std::uint8_t> out;
    std::int32_t nextId = 1;
    std::int32_t libraryId = 0;
    std::uint64_t previous = 0;  // token of the object looked up last; 0 for one never looked up again
    std::uint64_t tokens = 0;
    std::unordered_map<std::string_view, StringEntry> stringsByText;
    std::unordered_map<std::int32_t, StringEntry> stringsByOrigin;
    std::vector<LayoutUse> layoutUses;
    std::vector<std::pair<const ClassLayout*, std::int32_t>> models;  // the first record of each class name
};

}  // namespace orbavel::nrbf
