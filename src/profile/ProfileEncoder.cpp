// GameData -> MS-NRBF, written straight from the records with the class names, member types and
// collection layouts of the .NET serializer: Dictionary`2 and List`1 as their own serialization
// writes them. Objects are written breadth first from a queue of records still to write.
#include <bit>
#include <vector>

#include "profile/ProfileCodec.h"
#include "profile/nrbf/Writer.h"

namespace orbavel::ProfileCodec {

namespace {
using nrbf::BinaryType;
using nrbf::ClassLayout;
using nrbf::MemberType;
using nrbf::PrimitiveType;

// The leading comma lets this be appended straight to a type name. These strings are built at
// start-up in the order written, and later ones use earlier ones, so the order must stay.
const std::string MSCORLIB = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string STRING_TYPE = "System.String" + MSCORLIB;
const std::string INT32_TYPE = "System.Int32" + MSCORLIB;
const std::string COMPARER_TYPE = "System.Collections.Generic.GenericEqualityComparer`1[[" + STRING_TYPE + "]]";

// Each type argument has brackets of its own inside the outer pair, as .NET spells a generic type
// whose arguments name their assembly.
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
std::size_t grownCapacity(std::size_t size) { return size == 0 ? 0 : std::max<std::size_t>(4, std::bit_ceil(size)); }

// A recorded capacity is kept as long as the items fit: 5 items keep a 16, but a recorded 4 is too
// small and gives way to the grown 8. A negative capacity means none is recorded.
std::size_t capacityFor(std::size_t size, const ListShape& shape) {
    if (shape.capacity >= 0 && static_cast<std::size_t>(shape.capacity) >= size) return shape.capacity;
    return grownCapacity(size);
}

// Without a recorded version the size is used, which is what a .NET list counts after that many
// single adds.
std::int32_t listVersion(std::size_t size, const ListShape& shape) {
    return shape.version >= 0 ? shape.version : static_cast<std::int32_t>(size);
}

// The class layouts of one stream; the library name is part of some of them.
struct Layouts {
    // The place of a layout in all, and through set also the number stored in the layout itself.
    // COUNT must stay last, as it sizes all and is handed to the writer.
    enum Index {
        GAME_DATA, STRING_MAP, STRING_MAP_WITH_PAIRS, INT_MAP, INT_MAP_WITH_PAIRS, COMPARER, STRING_PAIR, INT_PAIR,
        STRING_LIST, ACHIEVEMENT_LIST, PLANET_LIST, ACHIEVEMENT, SYSTEM, PLANET, VECTOR3, QUATERNION, COUNT
    };
    std::vector<ClassLayout> all;
    MemberType stringPairArray, intPairArray, achievementElement, planetElement;

    // Names and types stand in the order in which the encoder writes the values. Values carry no
    // names in the stream, so a member added or moved here has to be added or moved in the
    // matching write method as well.
    explicit Layouts(std::string_view libraryName) : all(COUNT) {
        const std::string library(libraryName);
        const MemberType string = of(BinaryType::String), int32 = primitive(PrimitiveType::Int32);
        const MemberType boolean = primitive(PrimitiveType::Boolean), single = primitive(PrimitiveType::Single);
        const MemberType intMap = systemClass(dictionaryType(INT32_TYPE)), vector = ownClass("SerializableVector3");
        stringPairArray = systemClass(pairType(STRING_TYPE));
        intPairArray = systemClass(pairType(INT32_TYPE));
        achievementElement = ownClass("GameAchievement");
        planetElement = ownClass("PlanetData");
        set(GAME_DATA, "GameData", true,
            {"titleData", "inventoryItems", "userData", "playerStatistics", "achievements", "gameSpecificData"},
            {systemClass(dictionaryType(STRING_TYPE)), systemClass(listType(STRING_TYPE)), systemClass(dictionaryType(STRING_TYPE)),
             intMap, systemClass(listType("GameAchievement, " + library)), of(BinaryType::Object)});
        // The first round builds the map and pair layouts for string values, the second for Int32.
        // Each value type gets two map layouts under one class name, with three or four members,
        // and dictionary chooses between them.
        for (const bool ints : {false, true}) {
            const std::string& valueType = ints ? INT32_TYPE : STRING_TYPE;
            const std::vector<MemberType> counters = {int32, systemClass(COMPARER_TYPE), int32};
            std::vector<MemberType> withPairs = counters;
            withPairs.push_back(systemClass(pairType(valueType) + "[]"));
            // A map that never held an entry has no buckets, and its serialization then omits the pairs.
            set(ints ? INT_MAP : STRING_MAP, dictionaryType(valueType), false, {"Version", "Comparer", "HashSize"}, counters);
            set(ints ? INT_MAP_WITH_PAIRS : STRING_MAP_WITH_PAIRS, dictionaryType(valueType), false,
                {"Version", "Comparer", "HashSize", "KeyValuePairs"}, withPairs);
            set(ints ? INT_PAIR : STRING_PAIR, pairType(valueType), false, {"key", "value"}, {string, ints ? int32 : string});
        }
        set(COMPARER, COMPARER_TYPE, false, {}, {});
        // Whatever the element, a list has these three members; only the type of _items differs. A
        // list of the game's own records names the library inside its type name, though the list
        // class itself is not marked as belonging to it.
        const std::vector<std::string> listMembers = {"_items", "_size", "_version"};
        set(STRING_LIST, listType(STRING_TYPE), false, listMembers, {of(BinaryType::StringArray), int32, int32});
        set(ACHIEVEMENT_LIST, listType("GameAchievement, " + library), false, listMembers,
            {ownClass("GameAchievement[]"), int32, int32});
        set(PLANET_LIST, listType("PlanetData, " + library), false, listMembers, {ownClass("PlanetData[]"), int32, int32});
        set(ACHIEVEMENT, "GameAchievement", true,
            {"Id", "Name", "Description", "IsCompleted", "NeedsOnlineStorage", "NeedsOnlineUpdate", "GpgsOnlineId",
             "IsDailyRepeatable", "Objectives", "Rewards", "CustomPrefab", "ShowCombinedProgress", "DailyQuestLastUpdate",
             "DailyCompletedObjectives"},
            {string, string, string, boolean, boolean, boolean, string, boolean, intMap, intMap, string, boolean,
             primitive(PrimitiveType::DateTime), intMap});
        set(SYSTEM, "SaveGameData", true,
            {"PlanetsData", "CameraLocation", "CameraRotation", "SaveName", "SkyboxName", "useRealisticGravityEngine"},
            {systemClass(listType("PlanetData, " + library)), vector, ownClass("SerializableQuaternion"), string, string, boolean});
        set(PLANET, "PlanetData", true,
            {"Mass", "TrailTime", "IsManuallyAdded", "MaterialId", "Location", "Speed", "Force", "Scale"},
            {single, single, boolean, string, vector, vector, vector, vector});
        set(VECTOR3, "SerializableVector3", true, {"x", "y", "z"}, {single, single, single});
        set(QUATERNION, "SerializableQuaternion", true, {"x", "y", "z", "w"}, {single, single, single, single});
    }

    const ClassLayout& operator[](Index index) const { return all[index]; }

private:
    // Storing by index lets the calls above come in any order. ownLibrary sets the game's own
    // classes apart from those of .NET.
    void set(Index index, std::string name, bool ownLibrary, std::vector<std::string> names, std::vector<MemberType> types) {
        all[index] = ClassLayout{std::move(name), ownLibrary, std::move(names), std::move(types), static_cast<std::size_t>(index)};
    }
};

class Encoder {
public:
    // An empty origin map counts as none, which spares building paths that no lookup could match.
    // Queue entries point into data, so it must stay alive and unchanged until encode returns.
    Encoder(const GameData& data, std::string_view libraryName, const StringOrigins* origins)
        : data(data), layouts(libraryName), origins(origins && !origins->empty() ? origins : nullptr),
          out(libraryName, Layouts::COUNT, expectedBytes(data)) {}

    // The root's id is taken first because the header names it. The root record then queues its
    // maps and lists, those queue their arrays, and so on level by level until a pass over the
    // queue finds nothing new.
    std::vector<std::uint8_t> encode() {
        const std::int32_t rootId = out.newObject();
        out.header(rootId);
        pending.push_back({Kind::GameData, &data, rootId, {}});
        // The loop counts by index, and moves the entry out before using it, because write appends
        // to pending and may move its storage.
        for (std::size_t next = 0; next < pending.size(); ++next) {
            const Pending item = std::move(pending[next]);
            write(item);
        }
        return out.finish();
    }

private:
    enum class Kind : std::uint8_t {
        GameData, StringMap, IntMap, Comparer, StringPairs, IntPairs, StringList, StringItems, AchievementList,
        AchievementItems, System, PlanetList, PlanetItems, Achievement, Planet, Vector3, Quaternion
    };
    // A record still to write: what it is, where its data is, its id, and its place in the profile
    // (spelt only when string origins are asked for).
    struct Pending {
        // Decides which type record is cast back to in write. The compiler cannot check that
        // pairing, so a refer call has to pass a pointer of the type its kind stands for.
        Kind kind;
        const void* record;
        std::int32_t id;
        std::string path;
    };

    // An estimate made of a fixed part and a share for each planet: 1000 planets give 32768 +
    // 160000 = 192768.
    static std::size_t expectedBytes(const GameData& data) {
        const std::size_t bodies = data.gameSpecificData ? data.gameSpecificData->PlanetsData.size() : 0;
        return 32 * 1024 + bodies * 160;
    }

    // Both forms of at must spell a place exactly as Path::str does in the decoder, or a recorded
    // origin is not found. Without origins they return an empty string and skip the joining.
    std::string at(const std::string& path, std::string_view member) const {
        return origins ? path + "." + std::string(member) : std::string();
    }
    std::string at(const std::string& path, const char* open, const std::string& inner, const char* close) const {
        return origins ? path + open + inner + close : std::string();
    }

    // The id is taken now and the record written later, so a reference stands in the stream before
    // the object it names. That lets a parent finish all its members before a child starts.
    void refer(Kind kind, const void* record, std::string path) {
        const std::int32_t id = out.newObject();
        pending.push_back({kind, record, id, std::move(path)});
        out.reference(id);
    }

    void text(const std::string& value, const std::string& path) {
        // An origin counts only while its place still holds the text it was recorded with. After
        // an edit, or when a list has shifted, the string is written by value instead.
        if (origins) {
            auto origin = origins->find(path);
            if (origin != origins->end() && origin->second.value == value) return out.string(value, origin->second.objectId);
        }
        out.string(value);
    }
    void optionalText(const std::optional<std::string>& value, const std::string& path) {
        // The decoder's optionalText reads this null back as a missing value, so it does not turn
        // into "".
        if (value) text(*value, path);
        else out.null();
    }

    template <class V>
    void dictionary(const Dictionary<V>& map, std::int32_t id, const std::string& path) {
        constexpr bool ints = std::is_same_v<V, std::int32_t>;
        // A map read from elsewhere may lack the counters; give it what .NET would have recorded.
        std::int32_t hashSize = map.hashSize;
        // With a HashSize of 0 the layout without pairs would be chosen and the entries lost, so a
        // size is worked out from their number.
        if (hashSize == 0 && !map.empty()) hashSize = DictionaryBuckets::grownSize(static_cast<std::int32_t>(map.size()));
        // HashSize decides, not the number of entries: a map that has been emptied keeps its
        // HashSize and is written with an array of no pairs.
        const bool withPairs = hashSize != 0;
        out.classRecord(layouts[ints ? (withPairs ? Layouts::INT_MAP_WITH_PAIRS : Layouts::INT_MAP)
                                     : (withPairs ? Layouts::STRING_MAP_WITH_PAIRS : Layouts::STRING_MAP)],
                        id);
        out.int32(std::max<std::int32_t>(map.version, 0));
        // The comparer record is queued only when lookUp returns true; otherwise the map just
        // refers to it. The call has to come before the uses of comparer.id.
        if (out.lookUp(comparer)) pending.push_back({Kind::Comparer, nullptr, comparer.id, {}});
        out.reference(comparer.id);
        out.int32(hashSize);
        // The pairs get the map's own path, without a KeyValuePairs part, as the decoder files
        // keys and values directly under the map.
        if (withPairs) refer(ints ? Kind::IntPairs : Kind::StringPairs, &map, path);
    }

    template <class V>
    void pairs(const Dictionary<V>& map, std::int32_t id, const std::string& path) {
        constexpr bool ints = std::is_same_v<V, std::int32_t>;
        out.classArray(id, map.size(), ints ? layouts.intPairArray : layouts.stringPairArray);
        std::size_t index = 0;
        for (const auto& [key, value] : map) {
            // KeyValuePair is a struct: written inside the array.
            out.classRecord(layouts[ints ? Layouts::INT_PAIR : Layouts::STRING_PAIR], out.inlineId());
            // Counts the entries in map order, in step with the decoder's numbering of kept keys:
            // the third key of userData is "userData{2}#key".
            text(key, at(path, "{", std::to_string(index++), "}#key"));
            if constexpr (ints) out.int32(value);
            else text(value, at(path, "{", key, "}"));
        }
    }

    // Writes only the list record; the backing array follows as an object of its own and works out
    // its capacity from the same size and shape. The array takes the list's path, so an element is
    // "inventoryItems[2]" with no _items part.
    void list(Layouts::Index layout, Kind items, const void* record, std::size_t size, const ListShape& shape,
              std::int32_t id, const std::string& path) {
        out.classRecord(layouts[layout], id);
        refer(items, record, path);
        out.int32(static_cast<std::int32_t>(size));
        out.int32(listVersion(size, shape));
    }

    template <class T>
    void recordItems(const std::vector<T>& items, const ListShape& shape, const MemberType& element, Kind kind,
                     std::int32_t id, const std::string& path) {
        // With 5 items and a capacity of 8 this gives 5 references and 3 nulls. They have to add
        // up to the length given to classArray, or the records that follow would be taken for
        // elements.
        const std::size_t capacity = capacityFor(items.size(), shape);
        out.classArray(id, capacity, element);
        for (std::size_t i = 0; i < items.size(); ++i) refer(kind, &items[i], at(path, "[", std::to_string(i), "]"));
        out.nulls(capacity - items.size());
    }

    // The calls follow the ACHIEVEMENT layout member by member. Texts, Booleans and the date are
    // written here, while the three maps are queued and leave only references.
    void achievement(const GameAchievement& a, std::int32_t id, const std::string& path) {
        out.classRecord(layouts[Layouts::ACHIEVEMENT], id);
        text(a.Id, at(path, "Id"));
        text(a.Name, at(path, "Name"));
        text(a.Description, at(path, "Description"));
        out.boolean(a.IsCompleted);
        out.boolean(a.NeedsOnlineStorage);
        out.boolean(a.NeedsOnlineUpdate);
        text(a.GpgsOnlineId, at(path, "GpgsOnlineId"));
        out.boolean(a.IsDailyRepeatable);
        refer(Kind::IntMap, &a.Objectives, at(path, "Objectives"));
        refer(Kind::IntMap, &a.Rewards, at(path, "Rewards"));
        optionalText(a.CustomPrefab, at(path, "CustomPrefab"));
        out.boolean(a.ShowCombinedProgress);
        out.dateTime(a.DailyQuestLastUpdate.raw);
        refer(Kind::IntMap, &a.DailyCompletedObjectives, at(path, "DailyCompletedObjectives"));
    }

    // A profile holds at most one such record, so its path is fixed here and the caller passes
    // none. The camera records hold only numbers and need no path.
    void system(const SaveGameData& s, std::int32_t id) {
        const std::string path = "gameSpecificData";
        out.classRecord(layouts[Layouts::SYSTEM], id);
        refer(Kind::PlanetList, &s.PlanetsData, at(path, "PlanetsData"));
        refer(Kind::Vector3, &s.CameraLocation, {});
        refer(Kind::Quaternion, &s.CameraRotation, {});
        text(s.SaveName, at(path, "SaveName"));
        text(s.SkyboxName, at(path, "SkyboxName"));
        out.boolean(s.useRealisticGravityEngine);
    }

    void planet(const PlanetData& p, std::int32_t id, const std::string& path) {
        out.classRecord(layouts[Layouts::PLANET], id);
        out.single(p.Mass);
        out.single(p.TrailTime);
        out.boolean(p.IsManuallyAdded);
        optionalText(p.MaterialId, at(path, "MaterialId"));
        // The loop keeps the order of the last four members of the PLANET layout. Equal vectors
        // are still queued one by one, each as an object of its own.
        for (const SerializableVector3* v : {&p.Location, &p.Speed, &p.Force, &p.Scale}) refer(Kind::Vector3, v, {});
    }

    // Handles one object per call. Children are only queued through refer, so the depth of the
    // profile adds no recursion.
    void write(const Pending& item) {
        switch (item.kind) {
            case Kind::GameData: {
                out.classRecord(layouts[Layouts::GAME_DATA], item.id);
                refer(Kind::StringMap, &data.titleData, "titleData");
                refer(Kind::StringList, &data.inventoryItems, "inventoryItems");
                refer(Kind::StringMap, &data.userData, "userData");
                refer(Kind::IntMap, &data.playerStatistics, "playerStatistics");
                refer(Kind::AchievementList, &data.achievements, "achievements");
                // The pointer goes to the value inside the optional, which lives as long as data
                // does.
                if (data.gameSpecificData) refer(Kind::System, &*data.gameSpecificData, {});
                else out.null();
                return;
            }
            case Kind::StringMap: return dictionary(*static_cast<const Dictionary<std::string>*>(item.record), item.id, item.path);
            case Kind::IntMap: return dictionary(*static_cast<const Dictionary<std::int32_t>*>(item.record), item.id, item.path);
            case Kind::Comparer: return out.classRecord(layouts[Layouts::COMPARER], item.id);
            case Kind::StringPairs: return pairs(*static_cast<const Dictionary<std::string>*>(item.record), item.id, item.path);
            case Kind::IntPairs: return pairs(*static_cast<const Dictionary<std::int32_t>*>(item.record), item.id, item.path);
            // This list and the achievements are reached through data and not through record,
            // because their shape lies beside the vector and record is a single pointer.
            case Kind::StringList:
                return list(Layouts::STRING_LIST, Kind::StringItems, &data.inventoryItems, data.inventoryItems.size(),
                            data.inventoryItemsShape, item.id, item.path);
            // Texts go into the array directly instead of being queued as records, so this case
            // does its own filling with nulls, by the same rule as recordItems.
            case Kind::StringItems: {
                const auto& items = data.inventoryItems;
                const std::size_t capacity = capacityFor(items.size(), data.inventoryItemsShape);
                out.stringArray(item.id, capacity);
                for (std::size_t i = 0; i < items.size(); ++i) text(items[i], at(item.path, "[", std::to_string(i), "]"));
                out.nulls(capacity - items.size());
                return;
            }
            case Kind::AchievementList:
                return list(Layouts::ACHIEVEMENT_LIST, Kind::AchievementItems, &data.achievements, data.achievements.size(),
                            data.achievementsShape, item.id, item.path);
            case Kind::AchievementItems:
                return recordItems(data.achievements, data.achievementsShape, layouts.achievementElement, Kind::Achievement,
                                   item.id, item.path);
            case Kind::Achievement: return achievement(*static_cast<const GameAchievement*>(item.record), item.id, item.path);
            case Kind::System: return system(*static_cast<const SaveGameData*>(item.record), item.id);
            case Kind::PlanetList: {
                const auto& planets = *static_cast<const std::vector<PlanetData>*>(item.record);
                // No shape is kept for planets. PlanetItems passes a fresh ListShape too, so the
                // list record and its array work from the same defaults.
                return list(Layouts::PLANET_LIST, Kind::PlanetItems, &planets, planets.size(), ListShape{}, item.id, item.path);
            }
            case Kind::PlanetItems:
                return recordItems(*static_cast<const std::vector<PlanetData>*>(item.record), ListShape{}, layouts.planetElement,
                                   Kind::Planet, item.id, item.path);
            case Kind::Planet: return planet(*static_cast<const PlanetData*>(item.record), item.id, item.path);
            case Kind::Vector3: {
                const auto& v = *static_cast<const SerializableVector3*>(item.record);
                out.classRecord(layouts[Layouts::VECTOR3], item.id);
                out.single(v.x), out.single(v.y), out.single(v.z);
                return;
            }
            case Kind::Quaternion: {
                const auto& q = *static_cast<const SerializableQuaternion*>(item.record);
                out.classRecord(layouts[Layouts::QUATERNION], item.id);
                out.single(q.x), out.single(q.y), out.single(q.z), out.single(q.w);
                return;
            }
        }
    }

    const GameData& data;
    const Layouts layouts;
    const StringOrigins* origins;
    nrbf::StreamWriter out;
    nrbf::SharedObject comparer;  // one comparer object serves every dictionary, as in the original files
    std::vector<Pending> pending;
};
}  // namespace

// origins may be null, and strings are then shared by equal text alone. An encoder serves one
// call, since its queue, ids and comparer belong to a single stream.
std::vector<std::uint8_t> encode(const GameData& data, std::string_view libraryName, const StringOrigins* origins) {
    return Encoder(data, libraryName, origins).encode();
}

}  // namespace orbavel::ProfileCodec
