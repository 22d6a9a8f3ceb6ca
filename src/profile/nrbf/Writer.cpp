#include "profile/nrbf/Writer.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <unordered_map>

namespace orbavel::nrbf {

bool ClassLayout::namesLibrary() const {
    return ownLibrary || std::any_of(memberTypes.begin(), memberTypes.end(), [](const MemberType& t) { return t.type == BinaryType::Class; });
}

Field Field::single(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return primitiveBits(PrimitiveType::Single, bits);
}

Field Field::string(std::string text, std::string identity) {
    Field field;
    field.kind = Kind::String;
    field.text = std::move(text);
    field.identity = std::move(identity);
    return field;
}

Field Field::reference(NodeRef node) {
    Field field;
    field.kind = Kind::Object;
    field.object = std::move(node);
    return field;
}

Field Field::primitiveBits(PrimitiveType type, std::uint64_t bits) {
    Field field;
    field.kind = Kind::Primitive;
    field.primitive = type;
    field.bits = bits;
    return field;
}

namespace {

int primitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return 1;
        case PrimitiveType::Int32: case PrimitiveType::Single: return 4;
        case PrimitiveType::DateTime: return 8;
        default: throw std::logic_error("the profile writer has no encoding for primitive type " +
                                        std::to_string(static_cast<int>(type)));
    }
}

class StreamWriter {
public:
    explicit StreamWriter(std::string_view libraryName) : libraryName(libraryName) {}

    std::vector<std::uint8_t> write(const NodeRef& root) {
        bool isNew = false;
        const std::int32_t rootId = lookupNode(root.get(), isNew);
        u8(RecordType::SerializedStreamHeader);
        i32(rootId);
        i32(-1);
        i32(1);
        i32(0);
        pending.emplace_back(root.get(), rootId);
        while (!pending.empty()) {
            const auto [node, id] = pending.front();
            pending.pop_front();
            writeRecord(*node, id);
        }
        u8(RecordType::MessageEnd);
        return std::move(out);
    }

private:
    struct Metadata {
        std::int32_t id;
        const ClassLayout* layout;  // the first record of the class, the model for later ones
    };

    void u8(std::uint8_t value) { out.push_back(value); }
    void u8(RecordType type) { u8(static_cast<std::uint8_t>(type)); }
    void little(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void i32(std::int32_t value) { little(static_cast<std::uint32_t>(value), 4); }
    void lengthPrefixed(std::string_view text) {
        std::uint64_t length = text.size();
        do {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            if (length) group |= 0x80;
            u8(group);
        } while (length);
        out.insert(out.end(), text.begin(), text.end());
    }

    // Every lookup of an object spends an id, new object or not, unless it is the object looked up
    // just before; a new object takes the id spent on it. Structs spend one and take its negation.
    template <class Key>
    std::int32_t lookup(std::unordered_map<Key, std::int32_t>& table, const Key& key, bool& isNew) {
        auto found = table.find(key);
        if (found != table.end() && &found->first == previous) {
            isNew = false;
            return found->second;
        }
        if (found == table.end()) {
            found = table.emplace(key, nextId).first;
            isNew = true;
        } else {
            isNew = false;
        }
        ++nextId;
        previous = &found->first;
        return found->second;
    }
    std::int32_t lookupNode(const Node* node, bool& isNew) { return lookup(nodes, node, isNew); }
    std::int32_t lookupString(const std::string& key, bool& isNew) { return lookup(strings, key, isNew); }

    std::int32_t library() {
        if (libraryId == 0) {
            bool isNew = false;
            libraryId = lookupString("library", isNew);  // the keys of strings start with "=" or "#"
            u8(RecordType::BinaryLibrary);
            i32(libraryId);
            lengthPrefixed(libraryName);
        }
        return libraryId;
    }

    void typeInfo(const MemberType& type) {
        switch (type.type) {
            case BinaryType::Primitive: case BinaryType::PrimitiveArray: u8(static_cast<std::uint8_t>(type.primitive)); break;
            case BinaryType::SystemClass: lengthPrefixed(type.className); break;
            case BinaryType::Class:
                lengthPrefixed(type.className);
                i32(library());
                break;
            default: break;
        }
    }

    void writeRecord(const Node& node, std::int32_t id) {
        // The library record must come before the record whose type information names it.
        if ((node.layout && node.layout->namesLibrary()) || node.elementType.type == BinaryType::Class) library();
        switch (node.kind) {
            case Node::Kind::Class: writeClass(node, id); break;
            case Node::Kind::StringArray:
                u8(RecordType::ArraySingleString);
                i32(id);
                i32(static_cast<std::int32_t>(node.fields.size()));
                writeElements(node);
                break;
            case Node::Kind::ClassArray:
                u8(RecordType::BinaryArray);
                i32(id);
                u8(0);  // single-dimensional
                i32(1);
                i32(static_cast<std::int32_t>(node.fields.size()));
                u8(static_cast<std::uint8_t>(node.elementType.type));
                typeInfo(node.elementType);
                writeElements(node);
                break;
        }
    }

    void writeClass(const Node& node, std::int32_t id) {
        const ClassLayout& layout = *node.layout;
        auto model = metadata.find(layout.name);
        const bool sameMembers = model != metadata.end() &&
                                 (model->second.layout == &layout || (model->second.layout->memberNames == layout.memberNames &&
                                                                      model->second.layout->memberTypes == layout.memberTypes));
        if (sameMembers) {
            u8(RecordType::ClassWithId);
            i32(id);
            i32(model->second.id);
        } else {
            if (model == metadata.end()) metadata.emplace(layout.name, Metadata{id, &layout});
            u8(layout.ownLibrary ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
            i32(id);
            lengthPrefixed(layout.name);
            i32(static_cast<std::int32_t>(layout.memberNames.size()));
            for (const std::string& name : layout.memberNames) lengthPrefixed(name);
            for (const MemberType& type : layout.memberTypes) u8(static_cast<std::uint8_t>(type.type));
            for (const MemberType& type : layout.memberTypes) typeInfo(type);
            if (layout.ownLibrary) i32(library());
        }
        for (std::size_t i = 0; i < node.fields.size(); ++i) {
            const Field& field = node.fields[i];
            if (layout.memberTypes[i].type == BinaryType::Primitive) {
                little(field.bits, primitiveSize(field.primitive));
            } else {
                writeValue(field);
            }
        }
    }

    void writeElements(const Node& node) {
        std::size_t i = 0;
        while (i < node.fields.size()) {
            std::size_t nulls = 0;
            while (i + nulls < node.fields.size() && node.fields[i + nulls].kind == Field::Kind::Null) ++nulls;
            if (nulls == 0) {
                writeValue(node.fields[i++]);
            } else if (nulls == 1) {
                u8(RecordType::ObjectNull);
            } else if (nulls < 256) {
                u8(RecordType::ObjectNullMultiple256);
                u8(static_cast<std::uint8_t>(nulls));
            } else {
                u8(RecordType::ObjectNullMultiple);
                i32(static_cast<std::int32_t>(nulls));
            }
            i += nulls;
        }
    }

    void writeValue(const Field& field) {
        switch (field.kind) {
            case Field::Kind::Null: u8(RecordType::ObjectNull); return;
            case Field::Kind::Primitive:
                u8(RecordType::MemberPrimitiveTyped);
                u8(static_cast<std::uint8_t>(field.primitive));
                little(field.bits, primitiveSize(field.primitive));
                return;
            case Field::Kind::String: {
                bool isNew = false;
                const std::int32_t id = lookupString(field.identity.empty() ? "=" + field.text : field.identity, isNew);
                if (!isNew) {
                    reference(id);
                    return;
                }
                u8(RecordType::BinaryObjectString);
                i32(id);
                lengthPrefixed(field.text);
                return;
            }
            case Field::Kind::Object: {
                const Node* node = field.object.get();
                if (node->inlineValue) {
                    writeRecord(*node, -(nextId++));
                    return;
                }
                bool isNew = false;
                const std::int32_t id = lookupNode(node, isNew);
                if (isNew) pending.emplace_back(node, id);
                reference(id);
                return;
            }
        }
    }

    void reference(std::int32_t id) {
        u8(RecordType::MemberReference);
        i32(id);
    }

    std::string libraryName;
    std::vector<std::uint8_t> out;
    std::int32_t nextId = 1;
    std::int32_t libraryId = 0;
    // Objects and strings by identity; `previous` is the key of the last lookup (map keys do not move).
    std::unordered_map<const Node*, std::int32_t> nodes;
    std::unordered_map<std::string, std::int32_t> strings;
    const void* previous = nullptr;
    std::deque<std::pair<const Node*, std::int32_t>> pending;
    std::unordered_map<std::string, Metadata> metadata;
};

}  // namespace

std::vector<std::uint8_t> writeGraph(const NodeRef& root, std::string_view libraryName) {
    return StreamWriter(libraryName).write(root);
}

}  // namespace orbavel::nrbf
