/*
 * Parses a serialized object stream into a Graph whose objects, values, items and classes lie in
 * flat arrays and refer to each other by index or object id. readGraph runs one StreamReader,
 * which moves forward through the bytes once and throws FormatError at the first record it cannot
 * accept. A record nested inside another becomes an object of its own, and its holder keeps only a
 * reference. References may name objects that come later, so reading does not check them;
 * Graph::resolve reports an id that was never defined.
 */
#include "profile/nrbf/Reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>

namespace orbavel::nrbf {

// Finds the place for an id in one of two vectors, indexed by magnitude, one for each sign. A null
// result sends define to the otherIds map instead. The pointer holds only until that vector grows
// again, so use it at once.
std::uint32_t* Graph::slot(std::int32_t id) {
    // Ids past the object count cannot come from a writer that numbers objects in turn.
    const std::int64_t magnitude = id < 0 ? -static_cast<std::int64_t>(id) : id;
    // The limit follows the number of objects read so far: with 10 objects, id 74 still gets a
    // slot and 75 goes to the map. A single huge id therefore cannot make the vector huge.
    if (id == 0 || magnitude > static_cast<std::int64_t>(objects.size()) + 64) return nullptr;
    std::vector<std::uint32_t>& ids = id > 0 ? positiveIds : negativeIds;
    // Growing to at least twice the size keeps repeated growth cheap when ids rise one by one. New
    // slots hold NONE, which find takes as undefined.
    if (static_cast<std::size_t>(magnitude) >= ids.size()) ids.resize(std::max<std::size_t>(magnitude + 1, 2 * ids.size()), NONE);
    return &ids[magnitude];
}

const Object* Graph::find(std::int32_t id) const {
    // The id is widened before it is negated because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const std::int64_t magnitude = id < 0 ? -static_cast<std::int64_t>(id) : id;
    const std::vector<std::uint32_t>& ids = id > 0 ? positiveIds : negativeIds;
    if (id != 0 && static_cast<std::size_t>(magnitude) < ids.size() && ids[magnitude] != NONE) return &objects[ids[magnitude]];
    // A miss in the vector does not settle the matter. Id 100 defined as the first object goes to
    // the map, and the vector may later grow past 100 with that slot still NONE.
    if (otherIds.empty()) return nullptr;
    auto found = otherIds.find(id);
    return found == otherIds.end() ? nullptr : &objects[found->second];
}

const Object& Graph::resolve(std::int32_t id) const {
    if (const Object* object = find(id)) return *object;
    throw FormatError("reference to object " + std::to_string(id) + ", which the stream never defines");
}

bool Graph::define(std::int32_t id, std::uint32_t objectIndex) {
    // The first definition stays; a second one changes nothing and returns false, which the reader
    // turns into an error.
    if (find(id)) return false;
    if (std::uint32_t* dense = slot(id)) *dense = objectIndex;
    else otherIds.emplace(id, objectIndex);
    return true;
}

std::optional<std::string_view> Graph::library(std::int32_t id) const {
    // Searches from the back, so when an id was declared more than once the latest declaration
    // counts.
    for (auto it = libraries.rbegin(); it != libraries.rend(); ++it)
        if (it->first == id) return it->second;
    return std::nullopt;
}

namespace {

// Inline records (a class record as a member value) nest; a hostile stream must not exhaust the stack.
constexpr int MAX_NESTING = 64;
// Bounds the dimension loops in readBinaryArray before any dimension is read.
constexpr int MAX_ARRAY_RANK = 32;
// Null runs let a few bytes state any length; a profile's lists hold a few thousand slots at most,
// and a stated length is kept (and written back) as the list's capacity.
constexpr std::int64_t MAX_ARRAY_LENGTH = std::int64_t{1} << 24;

// Serves a single stream: position only moves forward and read() moves the graph out at the end.
// It holds a view of the input, so the bytes must stay in place while it runs.
class StreamReader {
public:
    explicit StreamReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    Graph read() {
        if (bytes.empty()) throw FormatError("empty stream");
        // Room for a profile's objects and values at a few bytes each, so the arrays seldom move.
        graph.objects.reserve(bytes.size() / 24);
        graph.values.reserve(bytes.size() / 6);
        if (u8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            throw FormatError("not a serialized stream: the first record is not a stream header");
        // The root is known only by its id at this point. Its record may come anywhere in the
        // stream, so whether it exists is checked after the loop.
        graph.rootId = i32();
        i32();  // header id
        const std::int32_t major = i32();
        const std::int32_t minor = i32();
        if (major != 1 || minor != 0)
            throw FormatError("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        while (true) {
            const std::size_t start = position;
            const auto type = static_cast<RecordType>(u8());
            // The end record is the only normal way out of the loop. A stream that stops without
            // one fails in u8() as truncated, and bytes after the end record are not looked at.
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                readLibrary();
                continue;
            }
            if (!readObjectRecord(type, 0)) throw FormatError(unexpected(type, start, "at the top level"));
        }
        // Only the root has to exist here. Other dangling references stay in the graph until
        // someone resolves them.
        if (!graph.find(graph.rootId))
            throw FormatError("the root object " + std::to_string(graph.rootId) + " is missing");
        return std::move(graph);
    }

private:
    // Bounded primitive reads -------------------------------------------------------------------
    void need(std::uint64_t count) const {
        // Compares with the bytes left instead of adding count to position, so even a huge count
        // cannot overflow the test. This relies on position never passing the end.
        if (count > bytes.size() - position)
            throw FormatError("truncated stream: " + std::to_string(count) + " bytes needed at offset " +
                              std::to_string(position) + ", " + std::to_string(bytes.size() - position) + " left");
    }
    std::uint64_t little(int size) {
        need(size);
        std::uint64_t value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Fills the low bytes of a zeroed value, so the upper ones stay 0: the two bytes 34 12
            // give 0x1234. The loop in the other branch gives the same result on hosts with
            // another byte order.
            std::memcpy(&value, bytes.data() + position, size);
        } else {
            for (int i = 0; i < size; ++i) value |= std::uint64_t{bytes[position + i]} << (8 * i);
        }
        position += size;
        return value;
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(little(1)); }
    // Keeps the four bytes as a bit pattern before reading them as signed: FF FF FF FF becomes -1.
    std::int32_t i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(little(4))); }
    std::size_t left() const { return bytes.size() - position; }

    std::string_view lengthPrefixedString() {
        std::uint64_t length = 0;
        // Each byte carries seven bits of the length, lowest group first, and its top bit says
        // that another follows. AC 02 gives 44 + (2 << 7) = 300.
        for (int group = 0;; ++group) {
            if (group == 5) throw FormatError("string length longer than 5 bytes at offset " + std::to_string(position));
            const std::uint8_t b = u8();
            length |= std::uint64_t{b & 0x7Fu} << (7 * group);
            if ((b & 0x80u) == 0) break;
        }
        // Five groups can state up to 35 bits, which the 64-bit length holds without loss, so this
        // comparison sees the true value.
        if (length > INT32_MAX) throw FormatError("string length past 2 GiB at offset " + std::to_string(position));
        need(length);
        // The result is a view into the input with no bytes of its own. Whoever needs the text
        // beyond the input's lifetime has to copy it.
        const std::string_view text(reinterpret_cast<const char*>(bytes.data() + position), length);
        position += length;
        return text;
    }

    // One UTF-8 encoded character.
    std::string_view utf8Char() {
        // The lead byte is looked at directly rather than through u8(), so the bounds check has to
        // come first. Position then moves once, past the whole character.
        need(1);
        const std::uint8_t lead = bytes[position];
        const int size = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (size == 0) throw FormatError("invalid UTF-8 character at offset " + std::to_string(position));
        need(size);
        const std::string_view text(reinterpret_cast<const char*>(bytes.data() + position), size);
        position += size;
        return text;
    }

    // Gives the encoded size of one value. Zero and -1 are signals as well: readClassValues takes
    // its short path only for sizes above 0, and readElements counts a variable-length element as
    // at least one byte.
    static int fixedSize(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte: return 1;
            case PrimitiveType::Int16: case PrimitiveType::UInt16: return 2;
            case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single: return 4;
            case PrimitiveType::Double: case PrimitiveType::Int64: case PrimitiveType::UInt64:
            case PrimitiveType::TimeSpan: case PrimitiveType::DateTime: return 8;
            case PrimitiveType::Null: return 0;
            default: return -1;  // variable length
        }
    }

    PrimitiveType primitiveType() {
        const std::size_t at = position;
        const std::uint8_t code = u8();
        const bool known = (code >= 1 && code <= 18 && code != 4);
        if (!known) throw FormatError("unknown primitive type " + std::to_string(code) + " at offset " + std::to_string(at));
        return static_cast<PrimitiveType>(code);
    }

    Value primitive(PrimitiveType type) {
        Value value;
        value.kind = Value::Kind::Primitive;
        value.primitive = type;
        switch (type) {
            case PrimitiveType::Char: value.text = utf8Char(); break;
            case PrimitiveType::Decimal: case PrimitiveType::String: value.text = lengthPrefixedString(); break;
            // Numbers stay raw bits, to be interpreted through value.primitive: a Single of 1.0 is
            // stored as 0x3F800000, and an SByte of -1 as 0xFF without sign extension. The types
            // of size -1 are handled by the cases above, so little() never gets a negative size.
            default: value.bits = little(fixedSize(type)); break;
        }
        return value;
    }

    // Type information ------------------------------------------------------------------------
    MemberType additionalInfo(BinaryType type) {
        // What follows a member's kind depends on the kind: a primitive code, a class name, or a
        // class name and a library id. The remaining kinds add nothing. Reading too much or too
        // little here would shift every later field.
        MemberType member;
        member.type = type;
        switch (type) {
            case BinaryType::Primitive: case BinaryType::PrimitiveArray:
                member.primitive = primitiveType();
                // Not primitives a member may hold; a zero-byte value would also let a short stream
                // declare any number of them.
                if (member.primitive == PrimitiveType::Null || member.primitive == PrimitiveType::String)
                    throw FormatError("member type Null or String given as a primitive at offset " + std::to_string(position - 1));
                break;
            case BinaryType::SystemClass: member.className = std::string(lengthPrefixedString()); break;
            case BinaryType::Class:
                member.className = std::string(lengthPrefixedString());
                member.libraryId = i32();
                break;
            case BinaryType::String: case BinaryType::Object: case BinaryType::ObjectArray: case BinaryType::StringArray:
                break;
        }
        return member;
    }

    BinaryType binaryType() {
        const std::size_t at = position;
        const std::uint8_t code = u8();
        if (code > 7) throw FormatError("unknown member type " + std::to_string(code) + " at offset " + std::to_string(at));
        return static_cast<BinaryType>(code);
    }

    std::int32_t count(const char* what) {
        const std::size_t at = position;
        const std::int32_t n = i32();
        // Every counted item takes at least one byte, so a count past the bytes left is a lie.
        if (n < 0 || static_cast<std::size_t>(n) > left())
            throw FormatError(std::string(what) + " " + std::to_string(n) + " at offset " + std::to_string(at) +
                              " does not fit the " + std::to_string(left()) + " bytes left");
        return n;
    }

    // Records ---------------------------------------------------------------------------------
    static std::string unexpected(RecordType type, std::size_t at, const char* where) {
        return "unexpected record type " + std::to_string(static_cast<int>(type)) + " " + where + " at offset " +
               std::to_string(at);
    }

    void readLibrary() {
        const std::int32_t id = i32();
        // The record's type byte was consumed by the caller. Entries are appended and never
        // replaced, which is why Graph::library has to search for the latest.
        graph.libraries.emplace_back(id, lengthPrefixedString());
    }

    // A new object under `id`; its index in graph.objects.
    std::uint32_t define(std::int32_t id, Object object, std::size_t at) {
        object.id = id;
        // The index is taken before the object is appended, so it is the place where the object
        // will land. Registering the id first means that a duplicate throws before anything is
        // added.
        const auto index = static_cast<std::uint32_t>(graph.objects.size());
        if (!graph.define(id, index))
            throw FormatError("object id " + std::to_string(id) + " defined twice (offset " + std::to_string(at) + ")");
        graph.objects.push_back(std::move(object));
        return index;
    }

    std::int64_t arrayLength(const char* what, std::int64_t length, std::size_t at) {
        // A length of exactly 16,777,216 slots passes and one more throws.
        if (length > MAX_ARRAY_LENGTH)
            throw FormatError(std::string(what) + " " + std::to_string(length) + " at offset " + std::to_string(at) +
                              " past the " + std::to_string(MAX_ARRAY_LENGTH) + " slots a profile can hold");
        return length;
    }

    // Reads a class, array or string record whose type byte was just read; its id, or nothing for
    // a record of another kind.
    std::optional<std::int32_t> readObjectRecord(RecordType type, int depth) {
        // Top-level records have depth 0 and each record used as a value adds one, so depth 64 is
        // read and depth 65 throws.
        if (depth > MAX_NESTING) throw FormatError("records nested more than " + std::to_string(MAX_NESTING) + " deep");
        // The type byte is already behind position; stepping back one makes error messages point
        // at the start of the record.
        const std::size_t at = position - 1;
        switch (type) {
            case RecordType::ClassWithId: {
                const std::int32_t id = i32();
                const std::int32_t metadataId = i32();
                // This record carries values only. Its layout comes from an earlier class record,
                // named by that object's id, so a class used by a hundred objects states its
                // member names once.
                auto found = metadata.find(metadataId);
                if (found == metadata.end())
                    throw FormatError("class record " + std::to_string(id) + " reuses unknown metadata " +
                                      std::to_string(metadataId) + " (offset " + std::to_string(at) + ")");
                readClassValues(id, found->second, depth, at);
                return id;
            }
            case RecordType::SystemClassWithMembers: case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes: case RecordType::ClassWithMembersAndTypes: {
                // The four record types differ in two independent ways, whether member types are
                // stated and whether a library id follows, so one path with two flags reads them
                // all.
                const bool withTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                                       type == RecordType::ClassWithMembersAndTypes;
                const bool withLibrary = type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes;
                ClassInfo info;
                const std::int32_t id = i32();
                info.name = lengthPrefixedString();
                // The count is checked against the bytes left before memory is reserved for the
                // names, each of which takes at least its length byte.
                const std::int32_t members = count("member count");
                info.memberNames.reserve(members);
                for (std::int32_t i = 0; i < members; ++i) info.memberNames.push_back(lengthPrefixedString());
                info.hasTypes = withTypes;
                if (withTypes) {
                    std::vector<BinaryType> kinds;
                    // The stream lists the kind bytes of all members first and their extra data
                    // afterwards in the same order, so the two loops cannot be merged.
                    for (std::int32_t i = 0; i < members; ++i) kinds.push_back(binaryType());
                    for (BinaryType kind : kinds) info.memberTypes.push_back(additionalInfo(kind));
                }
                // One entry for each member even when no types are stated, so readClassValues can
                // index it without a check. Zero sends a member down the general path.
                info.fixedSizes.assign(info.memberNames.size(), 0);
                for (std::size_t i = 0; i < info.memberTypes.size(); ++i)
                    if (info.memberTypes[i].type == BinaryType::Primitive && fixedSize(info.memberTypes[i].primitive) > 0)
                        info.fixedSizes[i] = static_cast<std::uint8_t>(fixedSize(info.memberTypes[i].primitive));
                // The library id comes after all type information, so it cannot be read together
                // with the name.
                if (withLibrary) info.libraryId = i32();
                const auto classIndex = static_cast<std::uint32_t>(graph.classes.size());
                graph.classes.push_back(std::move(info));
                // Registered before the values are read, because a member may itself hold an
                // object of the same class that reuses this metadata, as a node holding a child
                // node does.
                metadata[id] = classIndex;
                readClassValues(id, classIndex, depth, at);
                return id;
            }
            case RecordType::BinaryObjectString: {
                const std::int32_t id = i32();
                Object string;
                string.kind = Object::Kind::String;
                string.text = lengthPrefixedString();
                define(id, std::move(string), at);
                return id;
            }
            case RecordType::BinaryArray: return readBinaryArray(depth, at);
            case RecordType::ArraySinglePrimitive: {
                const std::int32_t id = i32();
                Object array;
                array.kind = Object::Kind::Array;
                array.length = arrayLength("array length", count("array length"), at);
                array.elementType = BinaryType::Primitive;
                array.elementPrimitive = primitiveType();
                readElements(id, std::move(array), depth, at);
                return id;
            }
            case RecordType::ArraySingleObject: case RecordType::ArraySingleString: {
                const std::int32_t id = i32();
                Object array;
                array.kind = Object::Kind::Array;
                array.length = arrayLength("array length", count("array length"), at);
                array.elementType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
                readElements(id, std::move(array), depth, at);
                return id;
            }
            case RecordType::MethodCall: case RecordType::MethodReturn:
                throw FormatError("remoting message records are not profile data (offset " + std::to_string(at) + ")");
            // Nothing has been consumed beyond the type byte, so the caller can report the record
            // with its own offset and context.
            default: return std::nullopt;
        }
    }

    void readClassValues(std::int32_t id, std::uint32_t classIndex, int depth, std::size_t at) {
        // The object's values take one run of graph.values; records nested inside them append after it.
        const auto first = static_cast<std::uint32_t>(graph.values.size());
        const auto members = static_cast<std::uint32_t>(graph.classes[classIndex].memberNames.size());
        // Reserves the whole run before any member is read. With 10 values present, an object of 3
        // members takes 10 to 12, and a class nested in its first member starts at 13.
        graph.values.resize(first + members);
        for (std::uint32_t i = 0; i < members; ++i) {
            // Records read below may add classes, so the metadata is looked up again each time.
            const ClassInfo& info = graph.classes[classIndex];
            // Short path for numbers and booleans. Holding a reference into graph.values is fine
            // here because little() adds nothing to that array.
            if (const int size = info.fixedSizes[i]) {
                Value& value = graph.values[first + i];
                value.kind = Value::Kind::Primitive;
                value.primitive = info.memberTypes[i].primitive;
                value.bits = little(size);
                continue;
            }
            // Only members declared as primitives come without a type byte. All others, and every
            // member of a class without stated types, start with a record of their own. The result
            // goes into a local first, since reading a nested record may move graph.values.
            Value value = info.hasTypes && info.memberTypes[i].type == BinaryType::Primitive
                              ? primitive(info.memberTypes[i].primitive)
                              : valueRecord(depth);
            graph.values[first + i] = value;
        }
        Object object;
        object.kind = Object::Kind::Class;
        object.classIndex = classIndex;
        object.first = first;
        object.count = members;
        // The object is defined after its members, so nested objects stand before their holder in
        // graph.objects. A child can still refer to its holder by id, as references are not
        // checked here.
        define(id, std::move(object), at);
    }

    std::int32_t readBinaryArray(int depth, std::size_t at) {
        const std::int32_t id = i32();
        const std::uint8_t shape = u8();
        if (shape > 5) throw FormatError("unknown array shape " + std::to_string(shape) + " at offset " + std::to_string(at));
        const std::int32_t rank = i32();
        if (rank < 1 || rank > MAX_ARRAY_RANK) throw FormatError("array rank " + std::to_string(rank) + " at offset " + std::to_string(at));
        std::int64_t length = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            const std::int32_t dimension = i32();
            if (dimension < 0) throw FormatError("negative array length at offset " + std::to_string(at));
            // Testing after each factor keeps the product within 64 bits: a length that passed and
            // the next dimension are both below 2^31. Dimensions 1000 and 2000 give 2,000,000, and
            // a dimension of 0 gives an empty array.
            length *= dimension;
            if (length > INT32_MAX) throw FormatError("array of more than 2^31 elements at offset " + std::to_string(at));
        }
        // Shapes 3 to 5 state a lower bound for each dimension. The bounds are read to move past
        // them and then dropped, so item indexes start at 0.
        const bool offsets = shape >= 3;
        if (offsets)
            for (std::int32_t i = 0; i < rank; ++i) i32();
        Object array;
        array.kind = Object::Kind::Array;
        // Only the product of the dimensions is kept; an array of several dimensions is stored as
        // one flat sequence.
        array.length = arrayLength("array of", length, at);
        const MemberType element = additionalInfo(binaryType());
        array.elementType = element.type;
        array.elementPrimitive = element.primitive;
        readElements(id, std::move(array), depth, at);
        return id;
    }

    void readElements(std::int32_t id, Object array, int depth, std::size_t definedAt) {
        // Elements may hold records with arrays of their own, so this array's items gather here
        // and join graph.items as one run at the end.
        std::vector<Item> items;
        if (array.elementType == BinaryType::Primitive) {
            const int size = fixedSize(array.elementPrimitive);
            // The fewest bytes the elements can take, worked out before memory is reserved: 1000
            // Int32 values need 4000, so 3999 left is an error. Elements of variable length count
            // as one byte each.
            const std::uint64_t minimum = static_cast<std::uint64_t>(array.length) * static_cast<std::uint64_t>(size < 1 ? 1 : size);
            // Null elements take no bytes, so the size test alone would let any number of them
            // through.
            if (array.elementPrimitive == PrimitiveType::Null || minimum > left())
                throw FormatError("primitive array of " + std::to_string(array.length) + " elements does not fit the " +
                                  std::to_string(left()) + " bytes left");
            items.reserve(static_cast<std::size_t>(array.length));
            for (std::int64_t i = 0; i < array.length; ++i) items.push_back({i, primitive(array.elementPrimitive)});
        } else {
            // Items carry their index, so empty slots take no space. In an array of 5 holding a
            // value, a run of 3 nulls and a value, the items have indexes 0 and 4, with length 5
            // and count 2.
            std::int64_t index = 0;
            while (index < array.length) {
                const std::size_t at = position;
                const auto type = static_cast<RecordType>(u8());
                std::int64_t nulls = 0;
                if (type == RecordType::ObjectNullMultiple256) nulls = u8();
                else if (type == RecordType::ObjectNullMultiple) nulls = i32();
                // The type is tested as well as the count, so a run that states 0 nulls reaches
                // the range check instead of being read as a value. Refusing it also ensures that
                // each pass moves index forward.
                if (nulls != 0 || type == RecordType::ObjectNullMultiple256 || type == RecordType::ObjectNullMultiple) {
                    if (nulls < 1 || nulls > array.length - index)
                        throw FormatError("run of " + std::to_string(nulls) + " nulls past the array's end at offset " + std::to_string(at));
                    index += nulls;
                    continue;
                }
                Value value = valueRecordOfType(type, depth, at);
                // A single null is left out like a run of them, but its slot still counts.
                if (value.kind != Value::Kind::Null) items.push_back({index, value});
                ++index;
            }
        }
        // The start of the run is taken only now, because nested arrays have added their own items
        // to graph.items in the meantime.
        array.first = static_cast<std::uint32_t>(graph.items.size());
        array.count = static_cast<std::uint32_t>(items.size());
        graph.items.insert(graph.items.end(), items.begin(), items.end());
        define(id, std::move(array), definedAt);
    }

    Value valueRecord(int depth) {
        const std::size_t at = position;
        return valueRecordOfType(static_cast<RecordType>(u8()), depth, at);
    }

    Value valueRecordOfType(RecordType type, int depth, std::size_t at) {
        // Library records may stand in front of the value that needs them. Both type and offset
        // move on to the record after them, so errors name the right place.
        while (type == RecordType::BinaryLibrary) {
            readLibrary();
            at = position;
            type = static_cast<RecordType>(u8());
        }
        switch (type) {
            case RecordType::ObjectNull: return Value::null();
            case RecordType::MemberReference: return Value::reference(i32());
            // A primitive standing as a record states its own type code first, unlike a declared
            // member, whose type is known from the class.
            case RecordType::MemberPrimitiveTyped: return primitive(primitiveType());
            default: break;
        }
        // An object written in place is stored and then referred to by id, so users of the graph
        // cannot tell it from a MemberReference. This call is where the nesting depth grows.
        if (auto id = readObjectRecord(type, depth + 1)) return Value::reference(*id);
        throw FormatError(unexpected(type, at, "as a value"));
    }

    std::span<const std::uint8_t> bytes;
    // Never greater than bytes.size(): need() runs before each advance, and its subtraction
    // depends on that.
    std::size_t position = 0;
    Graph graph;
    // Holds indexes rather than pointers, because graph.classes moves as it grows.
    std::unordered_map<std::int32_t, std::uint32_t> metadata;  // class record id -> graph.classes
};

}  // namespace

// Each call uses a fresh reader, so a stream that fails leaves nothing behind for the next one and
// the caller gets no partial graph.
Graph readGraph(std::span<const std::uint8_t> bytes) { return StreamReader(bytes).read(); }

}  // namespace orbavel::nrbf
