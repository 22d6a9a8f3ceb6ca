// GameData -> graph nodes with the class names, member types and collection layouts of the .NET
// serializer: Dictionary`2 and List`1 as their own serialization writes them.
#include <bit>
#include <unordered_map>

#include "profile/ProfileCodec.h"
#include "profile/nrbf/Writer.h"

namespace orbavel::ProfileCodec {

namespace {
using nrbf::BinaryType;
using nrbf::ClassLayout;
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
        static const std::vector<const char*> names = {"titleData", "inventoryItems", "userData", "playerStatistics",
                                                       "achievements", "gameSpecificData"};
        return record(layout("GameData", true, names,
                             {systemClass(dictionaryType(STRING_TYPE)), systemClass(listType(STRING_TYPE)),
                              systemClass(dictionaryType(STRING_TYPE)), systemClass(dictionaryType(INT32_TYPE)),
                              systemClass(listType("GameAchievement, " + libraryName)), of(BinaryType::Object)}),
                      {reference(stringDictionary(data.titleData, "titleData")),
                       reference(stringList(data.inventoryItems, data.inventoryItemsShape, "inventoryItems")),
                       reference(stringDictionary(data.userData, "userData")),
                       reference(intDictionary(data.playerStatistics, "playerStatistics")),
                       reference(recordList(data.achievements, data.achievementsShape, "GameAchievement", "achievements",
                                            [this](const GameAchievement& a, const std::string& p) { return achievement(a, p); })),
                       data.gameSpecificData ? reference(saveGameData(*data.gameSpecificData)) : Field::null()});
    }

private:
    // One layout per class shape, shared by all its records.
    std::shared_ptr<const ClassLayout> layout(const std::string& name, bool ownLibrary, const std::vector<const char*>& names,
                                              std::vector<MemberType> types) {
        const std::string key = name + "|" + std::to_string(names.size());
        auto& cached = layouts[key];
        if (!cached) cached = std::make_shared<ClassLayout>(ClassLayout{name, ownLibrary, {names.begin(), names.end()}, std::move(types)});
        return cached;
    }
    static NodeRef record(std::shared_ptr<const ClassLayout> layout, std::vector<Field> fields) {
        auto node = std::make_shared<Node>();
        node->layout = std::move(layout);
        node->fields = std::move(fields);
        return node;
    }
    static Field reference(NodeRef node) { return Field::reference(std::move(node)); }

    // The place of a member in the record, spelt only when string origins are asked for.
    std::string at(const std::string& path, const char* member) const { return origins ? path + "." + member : std::string(); }
    std::string at(const std::string& path, const std::string& open, const std::string& inner, const char* close) const {
        return origins ? path + open + inner + close : std::string();
    }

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
        if (!sharedComparer) sharedComparer = record(layout(COMPARER_TYPE, false, {}, {}), {});
        return sharedComparer;
    }

    template <class V, class Convert>
    NodeRef dictionary(const Dictionary<V>& map, const std::string& valueType, const std::string& path, MemberType valueMember,
                       Convert convert) {
        // A map read from elsewhere may lack the counters; give it what .NET would have recorded.
        std::int32_t hashSize = map.hashSize;
        if (hashSize == 0 && !map.empty()) hashSize = DictionaryBuckets::grownSize(static_cast<std::int32_t>(map.size()));
        std::vector<Field> fields = {Field::int32(std::max<std::int32_t>(map.version, 0)), reference(comparer()), Field::int32(hashSize)};
        std::vector<MemberType> types = {primitive(PrimitiveType::Int32), systemClass(COMPARER_TYPE), primitive(PrimitiveType::Int32)};
        // A map that never held an entry has no buckets, and its serialization then omits the pairs.
        if (hashSize == 0) return record(layout(dictionaryType(valueType), false, {"Version", "Comparer", "HashSize"}, types), fields);

        auto pairs = std::make_shared<Node>();
        pairs->kind = Node::Kind::ClassArray;
        pairs->elementType = systemClass(pairType(valueType));
        const auto pairLayout = layout(pairType(valueType), false, {"key", "value"}, {of(BinaryType::String), valueMember});
        std::size_t index = 0;
        for (const auto& [key, value] : map) {
            auto pair = record(pairLayout, {text(key, at(path, "{", std::to_string(index++), "}#key")), convert(value, at(path, "{", key, "}"))});
            pair->inlineValue = true;
            pairs->fields.push_back(reference(pair));
        }
        fields.push_back(reference(pairs));
        types.push_back(systemClass(pairType(valueType) + "[]"));
        return record(layout(dictionaryType(valueType), false, {"Version", "Comparer", "HashSize", "KeyValuePairs"}, types), fields);
    }

    NodeRef stringDictionary(const Dictionary<std::string>& map, const std::string& path) {
        return dictionary(map, STRING_TYPE, path, of(BinaryType::String),
                          [this](const std::string& v, const std::string& p) { return text(v, p); });
    }
    NodeRef intDictionary(const Dictionary<std::int32_t>& map, const std::string& path) {
        return dictionary(map, INT32_TYPE, path, primitive(PrimitiveType::Int32),
                          [](std::int32_t v, const std::string&) { return Field::int32(v); });
    }

    NodeRef list(const std::string& elementType, MemberType itemsType, NodeRef items, std::size_t size, const ListShape& shape) {
        return record(layout(listType(elementType), false, {"_items", "_size", "_version"},
                             {std::move(itemsType), primitive(PrimitiveType::Int32), primitive(PrimitiveType::Int32)}),
                      {reference(std::move(items)), Field::int32(static_cast<std::int32_t>(size)),
                       Field::int32(shape.version >= 0 ? shape.version : static_cast<std::int32_t>(size))});
    }

    static std::size_t capacityFor(std::size_t size, const ListShape& shape) {
        if (shape.capacity >= 0 && static_cast<std::size_t>(shape.capacity) >= size) return shape.capacity;
        return grownCapacity(size);
    }

    NodeRef stringList(const std::vector<std::string>& items, const ListShape& shape, const std::string& path) {
        auto array = std::make_shared<Node>();
        array->kind = Node::Kind::StringArray;
        for (std::size_t i = 0; i < items.size(); ++i) array->fields.push_back(text(items[i], at(path, "[", std::to_string(i), "]")));
        array->fields.resize(capacityFor(items.size(), shape));
        return list(STRING_TYPE, of(BinaryType::StringArray), array, items.size(), shape);
    }

    template <class T, class Convert>
    NodeRef recordList(const std::vector<T>& items, const ListShape& shape, const std::string& className,
                       const std::string& path, Convert convert) {
        auto array = std::make_shared<Node>();
        array->kind = Node::Kind::ClassArray;
        array->elementType = ownClass(className);
        array->fields.reserve(capacityFor(items.size(), shape));
        for (std::size_t i = 0; i < items.size(); ++i)
            array->fields.push_back(reference(convert(items[i], at(path, "[", std::to_string(i), "]"))));
        array->fields.resize(capacityFor(items.size(), shape));
        return list(className + ", " + libraryName, ownClass(className + "[]"), array, items.size(), shape);
    }

    NodeRef achievement(const GameAchievement& a, const std::string& path) {
        const MemberType string = of(BinaryType::String);
        const MemberType boolean = primitive(PrimitiveType::Boolean);
        const MemberType map = systemClass(dictionaryType(INT32_TYPE));
        static const std::vector<const char*> names = {
            "Id", "Name", "Description", "IsCompleted", "NeedsOnlineStorage", "NeedsOnlineUpdate", "GpgsOnlineId",
            "IsDailyRepeatable", "Objectives", "Rewards", "CustomPrefab", "ShowCombinedProgress", "DailyQuestLastUpdate",
            "DailyCompletedObjectives"};
        return record(layout("GameAchievement", true, names,
                             {string, string, string, boolean, boolean, boolean, string, boolean, map, map, string, boolean,
                              primitive(PrimitiveType::DateTime), map}),
                      {text(a.Id, at(path, "Id")), text(a.Name, at(path, "Name")), text(a.Description, at(path, "Description")),
                       Field::boolean(a.IsCompleted), Field::boolean(a.NeedsOnlineStorage), Field::boolean(a.NeedsOnlineUpdate),
                       text(a.GpgsOnlineId, at(path, "GpgsOnlineId")), Field::boolean(a.IsDailyRepeatable),
                       reference(intDictionary(a.Objectives, at(path, "Objectives"))),
                       reference(intDictionary(a.Rewards, at(path, "Rewards"))),
                       optionalText(a.CustomPrefab, at(path, "CustomPrefab")), Field::boolean(a.ShowCombinedProgress),
                       Field::dateTime(a.DailyQuestLastUpdate.raw),
                       reference(intDictionary(a.DailyCompletedObjectives, at(path, "DailyCompletedObjectives")))});
    }

    NodeRef vector3(const SerializableVector3& v) {
        const MemberType single = primitive(PrimitiveType::Single);
        return record(layout("SerializableVector3", true, {"x", "y", "z"}, {single, single, single}),
                      {Field::single(v.x), Field::single(v.y), Field::single(v.z)});
    }

    NodeRef quaternion(const SerializableQuaternion& q) {
        const MemberType single = primitive(PrimitiveType::Single);
        return record(layout("SerializableQuaternion", true, {"x", "y", "z", "w"}, {single, single, single, single}),
                      {Field::single(q.x), Field::single(q.y), Field::single(q.z), Field::single(q.w)});
    }

    NodeRef planet(const PlanetData& p, const std::string& path) {
        const MemberType single = primitive(PrimitiveType::Single);
        const MemberType vector = ownClass("SerializableVector3");
        static const std::vector<const char*> names = {"Mass", "TrailTime", "IsManuallyAdded", "MaterialId",
                                                       "Location", "Speed", "Force", "Scale"};
        return record(layout("PlanetData", true, names,
                             {single, single, primitive(PrimitiveType::Boolean), of(BinaryType::String), vector, vector, vector, vector}),
                      {Field::single(p.Mass), Field::single(p.TrailTime), Field::boolean(p.IsManuallyAdded),
                       optionalText(p.MaterialId, at(path, "MaterialId")), reference(vector3(p.Location)),
                       reference(vector3(p.Speed)), reference(vector3(p.Force)), reference(vector3(p.Scale))});
    }

    NodeRef saveGameData(const SaveGameData& s) {
        const std::string path = "gameSpecificData";
        static const std::vector<const char*> names = {"PlanetsData", "CameraLocation", "CameraRotation",
                                                       "SaveName", "SkyboxName", "useRealisticGravityEngine"};
        return record(layout("SaveGameData", true, names,
                             {systemClass(listType("PlanetData, " + libraryName)), ownClass("SerializableVector3"),
                              ownClass("SerializableQuaternion"), of(BinaryType::String), of(BinaryType::String),
                              primitive(PrimitiveType::Boolean)}),
                      {reference(recordList(s.PlanetsData, ListShape{}, "PlanetData", path + ".PlanetsData",
                                            [this](const PlanetData& p, const std::string& at) { return planet(p, at); })),
                       reference(vector3(s.CameraLocation)), reference(quaternion(s.CameraRotation)),
                       text(s.SaveName, at(path, "SaveName")), text(s.SkyboxName, at(path, "SkyboxName")),
                       Field::boolean(s.useRealisticGravityEngine)});
    }

    std::string libraryName;
    const StringOrigins* origins;
    NodeRef sharedComparer;
    std::unordered_map<std::string, std::shared_ptr<const ClassLayout>> layouts;
};
}  // namespace

std::vector<std::uint8_t> encode(const GameData& data, std::string_view libraryName, const StringOrigins* origins) {
    Encoder encoder(libraryName, origins);
    return nrbf::writeGraph(encoder.gameData(data), libraryName);
}

}  // namespace orbavel::ProfileCodec
