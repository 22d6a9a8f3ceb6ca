// GameData -> graph nodes with the class names, member types and collection layouts of the .NET
// serializer: Dictionary`2 and List`1 as their own serialization writes them.
#include <bit>

#include "profile/ProfileCodec.h"
#include "profile/nrbf/Writer.h"

namespace orbavel::ProfileCodec {

namespace {
using nrbf::BinaryType;
using nrbf::Field;
using nrbf::MemberType;
using nrbf::Node;
using nrbf::NodeRef;
using nrbf::PrimitiveType;

const std::string MSCORLIB = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string STRING_TYPE = "System.String" + MSCORLIB;
const std::string INT32_TYPE = "System.Int32" + MSCORLIB;
const std::string COMPARER_TYPE = "System.Collections.Generic.GenericEqualityComparer`1[[" + STRING_TYPE + "]]";

std::string dictionaryType(const std::string& valueType) {
    return "System.Collections.Generic.Dictionary`2[[" + STRING_TYPE + "],[" + valueType + "]]";
}
std::string pairType(const std::string& valueType) {
    return "System.Collections.Generic.KeyValuePair`2[[" + STRING_TYPE + "],[" + valueType + "]]";
}
std::string listType(const std::string& elementType) { return "System.Collections.Generic.List`1[[" + elementType + "]]"; }

MemberType primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
MemberType systemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), 0}; }
MemberType ownClass(std::string name) { return {BinaryType::Class, PrimitiveType::Null, std::move(name), 0}; }
MemberType of(BinaryType type) { return {type, PrimitiveType::Null, {}, 0}; }

// .NET lists grow their backing array 0, 4, 8, 16, ...
std::int32_t grownCapacity(std::size_t size) {
    if (size == 0) return 0;
    return static_cast<std::int32_t>(std::max<std::size_t>(4, std::bit_ceil(size)));
}

class Encoder {
public:
    Encoder(std::string_view libraryName, const StringOrigins* origins) : libraryName(libraryName), origins(origins) {}

    NodeRef gameData(const GameData& data) {
        auto node = ownRecord("GameData");
        member(*node, "titleData", systemClass(dictionaryType(STRING_TYPE)), reference(stringDictionary(data.titleData, "titleData")));
        member(*node, "inventoryItems", systemClass(listType(STRING_TYPE)),
               reference(stringList(data.inventoryItems, data.inventoryItemsShape, "inventoryItems")));
        member(*node, "userData", systemClass(dictionaryType(STRING_TYPE)), reference(stringDictionary(data.userData, "userData")));
        member(*node, "playerStatistics", systemClass(dictionaryType(INT32_TYPE)),
               reference(intDictionary(data.playerStatistics, "playerStatistics")));
        member(*node, "achievements", systemClass(listType("GameAchievement, " + libraryName)),
               reference(recordList(data.achievements, data.achievementsShape, "GameAchievement", "achievements",
                                    [this](const GameAchievement& a, const std::string& p) { return achievement(a, p); })));
        member(*node, "gameSpecificData", of(BinaryType::Object),
               data.gameSpecificData ? reference(saveGameData(*data.gameSpecificData)) : Field::null());
        return node;
    }

private:
    static NodeRef ownRecord(std::string name) {
        auto node = std::make_shared<Node>();
        node->name = std::move(name);
        node->ownLibrary = true;
        return node;
    }
    static NodeRef systemRecord(std::string name) {
        auto node = std::make_shared<Node>();
        node->name = std::move(name);
        return node;
    }
    static void member(Node& node, std::string name, MemberType type, Field value) {
        node.memberNames.push_back(std::move(name));
        node.memberTypes.push_back(std::move(type));
        node.fields.push_back(std::move(value));
    }
    static Field reference(NodeRef node) { return Field::reference(std::move(node)); }

    Field text(const std::string& value, const std::string& path) const {
        if (origins) {
            auto origin = origins->find(path);
            if (origin != origins->end() && origin->second.value == value)
                return Field::string(value, "#" + std::to_string(origin->second.objectId));
        }
        return Field::string(value);
    }
    Field optionalText(const std::optional<std::string>& value, const std::string& path) const {
        return value ? text(*value, path) : Field::null();
    }

    // One comparer object serves every dictionary, as in the original files.
    NodeRef comparer() {
        if (!sharedComparer) sharedComparer = systemRecord(COMPARER_TYPE);
        return sharedComparer;
    }

    template <class V, class Convert>
    NodeRef dictionary(const Dictionary<V>& map, const std::string& valueType, const std::string& path, MemberType valueMember,
                       Convert convert) {
        auto node = systemRecord(dictionaryType(valueType));
        // A map read from elsewhere may lack the counters; give it what .NET would have recorded.
        std::int32_t hashSize = map.hashSize;
        if (hashSize == 0 && !map.empty()) hashSize = DictionaryBuckets::grownSize(static_cast<std::int32_t>(map.size()));
        member(*node, "Version", primitive(PrimitiveType::Int32), Field::int32(std::max<std::int32_t>(map.version, 0)));
        member(*node, "Comparer", systemClass(COMPARER_TYPE), reference(comparer()));
        member(*node, "HashSize", primitive(PrimitiveType::Int32), Field::int32(hashSize));
        // A map that never held an entry has no buckets, and its serialization then omits the pairs.
        if (hashSize == 0) return node;
        auto pairs = std::make_shared<Node>();
        pairs->kind = Node::Kind::ClassArray;
        pairs->elementType = systemClass(pairType(valueType));
        std::size_t index = 0;
        for (const auto& [key, value] : map) {
            auto pair = systemRecord(pairType(valueType));
            pair->inlineValue = true;
            member(*pair, "key", of(BinaryType::String), text(key, path + "{" + std::to_string(index++) + "}#key"));
            member(*pair, "value", valueMember, convert(value, path + "{" + key + "}"));
            pairs->fields.push_back(reference(pair));
        }
        member(*node, "KeyValuePairs", systemClass(pairType(valueType) + "[]"), reference(pairs));
        return node;
    }

    NodeRef stringDictionary(const Dictionary<std::string>& map, const std::string& path) {
        return dictionary(map, STRING_TYPE, path, of(BinaryType::String),
                          [this](const std::string& v, const std::string& p) { return text(v, p); });
    }
    NodeRef intDictionary(const Dictionary<std::int32_t>& map, const std::string& path) {
        return dictionary(map, INT32_TYPE, path, primitive(PrimitiveType::Int32),
                          [](std::int32_t v, const std::string&) { return Field::int32(v); });
    }

    static NodeRef list(const std::string& elementType, MemberType itemsType, NodeRef items, std::size_t size,
                        const ListShape& shape) {
        auto node = systemRecord(listType(elementType));
        member(*node, "_items", std::move(itemsType), reference(std::move(items)));
        member(*node, "_size", primitive(PrimitiveType::Int32), Field::int32(static_cast<std::int32_t>(size)));
        member(*node, "_version", primitive(PrimitiveType::Int32),
               Field::int32(shape.version >= 0 ? shape.version : static_cast<std::int32_t>(size)));
        return node;
    }

    static std::size_t capacityFor(std::size_t size, const ListShape& shape) {
        if (shape.capacity >= 0 && static_cast<std::size_t>(shape.capacity) >= size) return shape.capacity;
        return grownCapacity(size);
    }

    NodeRef stringList(const std::vector<std::string>& items, const ListShape& shape, const std::string& path) {
        auto array = std::make_shared<Node>();
        array->kind = Node::Kind::StringArray;
        for (std::size_t i = 0; i < items.size(); ++i) array->fields.push_back(text(items[i], path + "[" + std::to_string(i) + "]"));
        array->fields.resize(capacityFor(items.size(), shape));
        return list(STRING_TYPE, of(BinaryType::StringArray), array, items.size(), shape);
    }

    template <class T, class Convert>
    NodeRef recordList(const std::vector<T>& items, const ListShape& shape, const std::string& className,
                       const std::string& path, Convert convert) {
        auto array = std::make_shared<Node>();
        array->kind = Node::Kind::ClassArray;
        array->elementType = ownClass(className);
        for (std::size_t i = 0; i < items.size(); ++i)
            array->fields.push_back(reference(convert(items[i], path + "[" + std::to_string(i) + "]")));
        array->fields.resize(capacityFor(items.size(), shape));
        return list(className + ", " + libraryName, ownClass(className + "[]"), array, items.size(), shape);
    }

    NodeRef achievement(const GameAchievement& a, const std::string& path) {
        auto node = ownRecord("GameAchievement");
        const auto at = [&path](const char* name) { return path + "." + name; };
        const MemberType string = of(BinaryType::String);
        const MemberType boolean = primitive(PrimitiveType::Boolean);
        const MemberType map = systemClass(dictionaryType(INT32_TYPE));
        member(*node, "Id", string, text(a.Id, at("Id")));
        member(*node, "Name", string, text(a.Name, at("Name")));
        member(*node, "Description", string, text(a.Description, at("Description")));
        member(*node, "IsCompleted", boolean, Field::boolean(a.IsCompleted));
        member(*node, "NeedsOnlineStorage", boolean, Field::boolean(a.NeedsOnlineStorage));
        member(*node, "NeedsOnlineUpdate", boolean, Field::boolean(a.NeedsOnlineUpdate));
        member(*node, "GpgsOnlineId", string, text(a.GpgsOnlineId, at("GpgsOnlineId")));
        member(*node, "IsDailyRepeatable", boolean, Field::boolean(a.IsDailyRepeatable));
        member(*node, "Objectives", map, reference(intDictionary(a.Objectives, at("Objectives"))));
        member(*node, "Rewards", map, reference(intDictionary(a.Rewards, at("Rewards"))));
        member(*node, "CustomPrefab", string, optionalText(a.CustomPrefab, at("CustomPrefab")));
        member(*node, "ShowCombinedProgress", boolean, Field::boolean(a.ShowCombinedProgress));
        member(*node, "DailyQuestLastUpdate", primitive(PrimitiveType::DateTime), Field::dateTime(a.DailyQuestLastUpdate.raw));
        member(*node, "DailyCompletedObjectives", map,
               reference(intDictionary(a.DailyCompletedObjectives, at("DailyCompletedObjectives"))));
        return node;
    }

    static NodeRef vector3(const SerializableVector3& v) {
        auto node = ownRecord("SerializableVector3");
        const MemberType single = primitive(PrimitiveType::Single);
        member(*node, "x", single, Field::single(v.x));
        member(*node, "y", single, Field::single(v.y));
        member(*node, "z", single, Field::single(v.z));
        return node;
    }

    static NodeRef quaternion(const SerializableQuaternion& q) {
        auto node = ownRecord("SerializableQuaternion");
        const MemberType single = primitive(PrimitiveType::Single);
        member(*node, "x", single, Field::single(q.x));
        member(*node, "y", single, Field::single(q.y));
        member(*node, "z", single, Field::single(q.z));
        member(*node, "w", single, Field::single(q.w));
        return node;
    }

    NodeRef planet(const PlanetData& p, const std::string& path) {
        auto node = ownRecord("PlanetData");
        const MemberType single = primitive(PrimitiveType::Single);
        const MemberType vector = ownClass("SerializableVector3");
        member(*node, "Mass", single, Field::single(p.Mass));
        member(*node, "TrailTime", single, Field::single(p.TrailTime));
        member(*node, "IsManuallyAdded", primitive(PrimitiveType::Boolean), Field::boolean(p.IsManuallyAdded));
        member(*node, "MaterialId", of(BinaryType::String), optionalText(p.MaterialId, path + ".MaterialId"));
        member(*node, "Location", vector, reference(vector3(p.Location)));
        member(*node, "Speed", vector, reference(vector3(p.Speed)));
        member(*node, "Force", vector, reference(vector3(p.Force)));
        member(*node, "Scale", vector, reference(vector3(p.Scale)));
        return node;
    }

    NodeRef saveGameData(const SaveGameData& s) {
        const std::string path = "gameSpecificData";
        auto node = ownRecord("SaveGameData");
        member(*node, "PlanetsData", systemClass(listType("PlanetData, " + libraryName)),
               reference(recordList(s.PlanetsData, ListShape{}, "PlanetData", path + ".PlanetsData",
                                    [this](const PlanetData& p, const std::string& at) { return planet(p, at); })));
        member(*node, "CameraLocation", ownClass("SerializableVector3"), reference(vector3(s.CameraLocation)));
        member(*node, "CameraRotation", ownClass("SerializableQuaternion"), reference(quaternion(s.CameraRotation)));
        member(*node, "SaveName", of(BinaryType::String), text(s.SaveName, path + ".SaveName"));
        member(*node, "SkyboxName", of(BinaryType::String), text(s.SkyboxName, path + ".SkyboxName"));
        member(*node, "useRealisticGravityEngine", primitive(PrimitiveType::Boolean), Field::boolean(s.useRealisticGravityEngine));
        return node;
    }

    std::string libraryName;
    const StringOrigins* origins;
    NodeRef sharedComparer;
};
}  // namespace

std::vector<std::uint8_t> encode(const GameData& data, std::string_view libraryName, const StringOrigins* origins) {
    Encoder encoder(libraryName, origins);
    return nrbf::writeGraph(encoder.gameData(data), libraryName);
}

}  // namespace orbavel::ProfileCodec
