/*
 * Builds an MS-NRBF stream in one growing byte buffer, with the caller driving it record by
 * record. The header comes first, then class, array, string, reference and null records in stream
 * order, and `finish` closes the stream and hands the buffer over. Objects, strings and the
 * library draw their ids from one counter, `nextId`. `previous` holds the token of the last shared
 * item met, which decides whether meeting an item again uses up an id, so the order of calls
 * shapes the numbering as well as the layout.
 */
#include "profile/nrbf/Writer.h"

#include <algorithm>
#include <cstring>

namespace orbavel::nrbf {

// A system class also needs the library when one of its members is of a library class.
bool ClassLayout::namesLibrary() const {
    return ownLibrary || std::any_of(memberTypes.begin(), memberTypes.end(), [](const MemberType& t) { return t.type == BinaryType::Class; });
}

// `layoutCount` must exceed every `ClassLayout::index` used later, as `classRecord` indexes
// `layoutUses` unchecked.
StreamWriter::StreamWriter(std::string_view libraryName, std::size_t layoutCount, std::size_t expectedBytes)
    : libraryName(libraryName), layoutUses(layoutCount) {
    out.reserve(expectedBytes);
}

void StreamWriter::header(std::int32_t rootId) {
    u8(RecordType::SerializedStreamHeader);
    int32(rootId);
    int32(-1);
    int32(1);
    int32(0);
}

// Call last: the buffer is moved out.
std::vector<std::uint8_t> StreamWriter::finish() {
    u8(RecordType::MessageEnd);
    return std::move(out);
}

void StreamWriter::little(std::uint64_t value, int size) {
    const std::size_t at = out.size();
    out.resize(at + size);
    for (int i = 0; i < size; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void StreamWriter::single(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    little(bits, 4);
}

// The length goes out in 7-bit groups, lowest first, with the high bit set while more follow: 300
// gives AC 02. An empty text still writes one zero byte.
void StreamWriter::lengthPrefixed(std::string_view text) {
    std::uint64_t length = text.size();
    do {
        std::uint8_t group = length & 0x7F;
        length >>= 7;
        if (length) group |= 0x80;
        out.push_back(group);
    } while (length);
    out.insert(out.end(), text.begin(), text.end());
}

std::int32_t StreamWriter::newObject() {
    previous = 0;
    return nextId++;
}

// Writes nothing; true means the caller must now write the object in full. Meeting a known object
// again skips an id unless it was also the last one met: with A = 5 and B = 6, a return to A burns
// 7, and a second A straight after burns none.
bool StreamWriter::lookUp(SharedObject& object) {
    const bool isNew = object.id == 0;
    if (isNew) {
        object.id = nextId++;
        object.token = ++tokens;
    } else if (previous != object.token) {
        ++nextId;
    }
    previous = object.token;
    return isNew;
}

// The first call emits a whole record, so it must happen between records, never inside one.
std::int32_t StreamWriter::library() {
    if (libraryId == 0) {
        libraryId = nextId++;
        previous = ++tokens;
        u8(RecordType::BinaryLibrary);
        int32(libraryId);
        lengthPrefixed(libraryName);
    }
    return libraryId;
}

void StreamWriter::typeInfo(const MemberType& type) {
    switch (type.type) {
        case BinaryType::Primitive: case BinaryType::PrimitiveArray: out.push_back(static_cast<std::uint8_t>(type.primitive)); break;
        case BinaryType::SystemClass: lengthPrefixed(type.className); break;
        case BinaryType::Class:
            lengthPrefixed(type.className);
            int32(library());
            break;
        default: break;
    }
}

void StreamWriter::classRecord(const ClassLayout& layout, std::int32_t id) {
    // The library record must come before the record whose type information names it.
    if (layout.namesLibrary()) library();
    LayoutUse& use = layoutUses[layout.index];
    if (!use.settled) {
        use.settled = true;
        // The first layout written under a class name becomes its model. A later layout of that
        // name reuses the model's metadata only if its members match; otherwise `metadataId` stays
        // 0 and each of its records is written in full.
        auto model = std::find_if(models.begin(), models.end(), [&layout](const auto& m) { return m.first->name == layout.name; });
        if (model == models.end()) {
            // Keeps a pointer, so the layout must outlive its use here.
            models.emplace_back(&layout, id);
            use.metadataId = id;  // this record is the model: written in full, reused from the next one on
        } else if (model->first->memberNames == layout.memberNames && model->first->memberTypes == layout.memberTypes) {
            use.metadataId = model->second;
        }
    }
    if (use.metadataId != 0 && use.metadataId != id) {
        u8(RecordType::ClassWithId);
        int32(id);
        int32(use.metadataId);
        return;
    }
    u8(layout.ownLibrary ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
    int32(id);
    lengthPrefixed(layout.name);
    int32(static_cast<std::int32_t>(layout.memberNames.size()));
    for (const std::string& name : layout.memberNames) lengthPrefixed(name);
    // All type bytes come first, then the extra information in the same member order.
    for (const MemberType& type : layout.memberTypes) out.push_back(static_cast<std::uint8_t>(type.type));
    for (const MemberType& type : layout.memberTypes) typeInfo(type);
    if (layout.ownLibrary) int32(library());
}

void StreamWriter::stringArray(std::int32_t id, std::size_t length) {
    u8(RecordType::ArraySingleString);
    int32(id);
    int32(static_cast<std::int32_t>(length));
}

void StreamWriter::classArray(std::int32_t id, std::size_t length, const MemberType& elementType) {
    // Done before the record starts, since `typeInfo` would otherwise emit the library record in
    // the middle of it.
    if (elementType.type == BinaryType::Class) library();
    u8(RecordType::BinaryArray);
    int32(id);
    out.push_back(0);  // single-dimensional
    int32(1);
    int32(static_cast<std::int32_t>(length));
    out.push_back(static_cast<std::uint8_t>(elementType.type));
    typeInfo(elementType);
}

void StreamWriter::stringEntry(StringEntry& entry, bool isNew, std::string_view text) {
    if (isNew) {
        entry = {nextId++, ++tokens};
        previous = entry.token;
        u8(RecordType::BinaryObjectString);
        int32(entry.id);
        lengthPrefixed(text);
        return;
    }
    // Same id rule as in `lookUp`.
    if (previous != entry.token) ++nextId;
    previous = entry.token;
    reference(entry.id);
}

// With a nonzero origin, identity follows the origin, so equal texts of different origins get
// separate records; with 0, equal texts share one.
void StreamWriter::string(std::string_view text, std::int32_t origin) {
    if (origin != 0) {
        auto [entry, isNew] = stringsByOrigin.try_emplace(origin);
        stringEntry(entry->second, isNew, text);
    } else {
        auto [entry, isNew] = stringsByText.try_emplace(text);
        stringEntry(entry->second, isNew, text);
    }
}

void StreamWriter::reference(std::int32_t id) {
    u8(RecordType::MemberReference);
    int32(id);
}

void StreamWriter::null() { u8(RecordType::ObjectNull); }

// A run takes the shortest form: 255 nulls fit the one-byte count, 256 need the four-byte one.
void StreamWriter::nulls(std::size_t count) {
    if (count == 0) return;
    if (count == 1) {
        u8(RecordType::ObjectNull);
    } else if (count < 256) {
        u8(RecordType::ObjectNullMultiple256);
        out.push_back(static_cast<std::uint8_t>(count));
    } else {
        u8(RecordType::ObjectNullMultiple);
        int32(static_cast<std::int32_t>(count));
    }
}

}  // namespace orbavel::nrbf
