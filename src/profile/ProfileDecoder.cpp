// Graph -> GameData: each record's members are found by name once per class record, then read into
// place; every object's kind is checked before it is read. Where a value came from is spelt out
// only for an error or for a string the file shares in a way writing by value would not repeat.
#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "profile/ProfileCodec.h"
#include "profile/nrbf/Reader.h"

namespace orbavel::ProfileCodec {

namespace {
using nrbf::FormatError;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;

// Where a value sits in the record ("achievements[3].Objectives{A01}"), kept as a chain on the stack
// and spelt out only when needed.
struct Path {
    enum class Form : std::uint8_t { Root, Member, Index, KeyIndex, Key };
    // Each link points at the one it was made from, and text is a view, so a path may be handed
    // down into a call or used within one expression but not stored beyond its parent.
    const Path* parent = nullptr;
    Form form = Form::Root;
    std::string_view text;
    std::int64_t number = 0;

    static Path root(std::string_view name) { return {nullptr, Form::Root, name, 0}; }
    Path member(std::string_view name) const { return {this, Form::Member, name, 0}; }
    Path index(std::int64_t i) const { return {this, Form::Index, {}, i}; }
    Path keyIndex(std::int64_t i) const { return {this, Form::KeyIndex, {}, i}; }
    Path key(std::string_view k) const { return {this, Form::Key, k, 0}; }

    // Spells the parents first, then this link: root "achievements", index 3, member "Objectives"
    // and key "A01" give "achievements[3].Objectives{A01}". Origins are filed under this text and
    // the encoder's at() spells the same places by hand, so a change here has to be made there
    // too.
    std::string str() const {
        std::string out = parent ? parent->str() : std::string();
        switch (form) {
            case Form::Root: out += text; break;
            case Form::Member: out += "."; out += text; break;
            case Form::Index: out += "[" + std::to_string(number) + "]"; break;
            // The suffix keeps the key at position 2, "userData{2}#key", apart from the value
            // stored under a key whose text is "2".
            case Form::KeyIndex: out += "{" + std::to_string(number) + "}#key"; break;
            case Form::Key: out += "{"; out += text; out += "}"; break;
        }
        return out;
    }
};

[[noreturn]] void fail(const Path& path, const std::string& what) { throw FormatError(path.str() + ": " + what); }

// Class names compare without a namespace: "Game.SaveGameData" is the record "SaveGameData".
bool isClass(std::string_view full, std::string_view name) {
    // In "Game.SaveGameData" the last dot is at 4 and the rest from 5 on is compared whole, so a
    // name that merely ends in the same letters does not match.
    const auto dot = full.rfind('.');
    return full == name || (dot != std::string_view::npos && full.substr(dot + 1) == name);
}

// The member index of each of a record's member names in one class record, or -1 where it lacks
// the member. Worked out once per class record and reused by every object of that class.
template <std::size_t N>
class MemberSlots {
public:
    explicit constexpr MemberSlots(std::array<std::string_view, N> names) : names(names) {}

    // The table grows when a class index past its end comes up, and may then move. The returned
    // reference holds only until such a call, so a reader must not keep using its members after
    // reading another object through the same MemberSlots.
    const std::array<int, N>& of(const nrbf::Graph& graph, std::uint32_t classIndex) {
        if (classIndex >= known.size()) known.resize(classIndex + 1);
        if (!known[classIndex]) {
            std::array<int, N> slots;
            const auto& members = graph.classes[classIndex].memberNames;
            for (std::size_t k = 0; k < N; ++k) {
                // The file's order of members does not matter: with the names x, y, z and a class
                // that stores z, x, the slots become 1, -1, 0.
                const auto found = std::find(members.begin(), members.end(), names[k]);
                slots[k] = found == members.end() ? -1 : static_cast<int>(found - members.begin());
            }
            known[classIndex] = slots;
        }
        return *known[classIndex];
    }

private:
    std::array<std::string_view, N> names;
    std::vector<std::optional<std::array<int, N>>> known;
};

// A class object with its members found by name.
template <std::size_t N>
struct Members {
    const nrbf::Graph& graph;
    const Object& object;
    const std::array<int, N>& slots;
    // Here k is a place in the reader's name list, not in the file: with object.first 40 and slot
    // 2 the value is graph.values[42]. A null pointer means the class lacks the member. A member
    // that is present but null comes back as a Value of kind Null, which the readers treat
    // differently.
    const Value* operator[](std::size_t k) const {
        return slots[k] < 0 ? nullptr : &graph.values[object.first + static_cast<std::size_t>(slots[k])];
    }
};

class Decoder {
public:
    // The scan for repeated strings has to finish before any text is read, as optionalText looks
    // string references up in its result. Both arguments are kept by reference and must outlive
    // the decoder.
    Decoder(const nrbf::Graph& graph, StringOrigins& origins) : graph(graph), origins(origins) { findSharedStrings(); }

    // A member the class lacks stays at what initDefaultValues gave it. libraryName is overwritten
    // only if the root's class has a library, so the caller sets a fallback beforehand. String
    // origins are a second result, filled along the way.
    GameData gameData(std::string& libraryName) {
        const Path path = Path::root("the root object");
        const Object& root = classAt(nrbf::Value::reference(graph.rootId), path);
        const std::string_view className = graph.classes[root.classIndex].name;
        if (!isClass(className, "GameData")) throw FormatError("the root object is a " + std::string(className) + ", not a GameData");
        if (auto library = graph.library(graph.classes[root.classIndex].libraryId)) libraryName = *library;
        const Guard guard(*this, graph.rootId);
        enum { TITLE, INVENTORY, USER, STATISTICS, ACHIEVEMENTS, SYSTEM };
        // Three lists have to agree in order: the enumerators above, these names for the paths,
        // and the names in gameDataSlots. Paths start at the member's name, not at "the root
        // object", because the encoder's paths do so too.
        static constexpr std::array<std::string_view, 6> names = {"titleData", "inventoryItems", "userData",
                                                                  "playerStatistics", "achievements", "gameSpecificData"};
        const auto m = members(root, gameDataSlots);
        GameData data;
        data.initDefaultValues();
        if (const Value* v = m[TITLE]) data.titleData = stringDictionary(*v, Path::root(names[TITLE]));
        if (const Value* v = m[INVENTORY])
            data.inventoryItems = list<std::string>(*v, Path::root(names[INVENTORY]), &data.inventoryItemsShape,
                                                    [this](const Value& e, const Path& p) { return text(e, p); });
        if (const Value* v = m[USER]) data.userData = stringDictionary(*v, Path::root(names[USER]));
        if (const Value* v = m[STATISTICS]) data.playerStatistics = intDictionary(*v, Path::root(names[STATISTICS]));
        if (const Value* v = m[ACHIEVEMENTS])
            data.achievements = list<GameAchievement>(*v, Path::root(names[ACHIEVEMENTS]), &data.achievementsShape,
                                                      [this](const Value& e, const Path& p) { return achievement(e, p); });
        if (const Value* v = m[SYSTEM]) data.gameSpecificData = gameSpecificData(*v);
        return data;
    }

private:
    // Records that are being read; meeting one again is a reference cycle.
    struct Guard {
        // The search throws before the push, so a failed guard leaves the stack as it was. Two
        // siblings that share one record pass, since the first has been popped by the time the
        // second is read.
        Guard(Decoder& decoder, std::int32_t id) : decoder(decoder) {
            if (std::find(decoder.open.begin(), decoder.open.end(), id) != decoder.open.end())
                throw FormatError("reference cycle through object " + std::to_string(id));
            decoder.open.push_back(id);
        }
        ~Guard() { decoder.open.pop_back(); }
        Decoder& decoder;
    };

    // Writing strings by value shares every string of equal text. The file shares them exactly so
    // when each text has one string object; a text held by several objects needs each use of a
    // later one recorded, so that writing again keeps them apart.
    void findSharedStrings() {
        // If strings 5, 9 and 12 all hold "A" and are met in that order, 5 is the first object and
        // 9 and 12 become later copies.
        std::unordered_map<std::string_view, std::int32_t> firstObject;
        for (const Object& object : graph.objects)
            if (object.kind == Object::Kind::String && !firstObject.try_emplace(object.text, object.id).second)
                laterCopies.insert(object.id);
    }

    // A profile is a tree: each record is read once. A stream that refers to the same records over
    // and over would multiply the work and the memory, so visits are capped by the object count.
    void visit() {
        // The count runs over the whole decode: with 100 objects the 116th visit passes and the
        // 117th throws. Guard catches cycles, while this catches heavy sharing without a cycle.
        // String references do not pass through objectAt and are not counted.
        if (++visits > graph.objects.size() + 16) throw FormatError("records are shared far more often than a profile shares them");
    }

    // A null fails here as well, so a caller that accepts null has to test for it first, as
    // dictionary, list and singles do.
    const Object& objectAt(const Value& value, const Path& path, Object::Kind kind, const char* expected) {
        if (value.kind != Value::Kind::Reference) fail(path, std::string("expected ") + expected);
        visit();
        const Object& object = graph.resolve(value.id);
        if (object.kind != kind)
            fail(path, std::string("expected ") + expected + ", found object " + std::to_string(value.id) + " of another kind");
        return object;
    }
    const Object& classAt(const Value& value, const Path& path) { return objectAt(value, path, Object::Kind::Class, "a record"); }
    const Object& arrayAt(const Value& value, const Path& path) { return objectAt(value, path, Object::Kind::Array, "an array"); }

    template <std::size_t N>
    Members<N> members(const Object& object, MemberSlots<N>& slots) {
        return {graph, object, slots.of(graph, object.classIndex)};
    }

    // A string may stand in the record itself or behind a reference to a string object; either way
    // the result is a copy that does not depend on the graph. Null stays apart from "".
    std::optional<std::string> optionalText(const Value& value, const Path& path) {
        if (value.kind == Value::Kind::Null) return std::nullopt;
        if (value.kind == Value::Kind::Primitive && value.primitive == PrimitiveType::String) return std::string(value.text);
        if (value.kind == Value::Kind::Reference) {
            if (const Object* string = graph.find(value.id); string && string->kind == Object::Kind::String) {
                // Uses of the first object with a text are not recorded, as writing that text by
                // value already restores their sharing.
                if (laterCopies.contains(value.id)) origins[path.str()] = StringOrigin{value.id, std::string(string->text)};
                return std::string(string->text);
            }
            graph.resolve(value.id);  // throws for a dangling reference
        }
        fail(path, "expected a string");
    }

    // A null where the record holds a plain string reads as "".
    std::string text(const Value& value, const Path& path) { return optionalText(value, path).value_or(""); }

    static std::uint64_t primitiveBits(const Value& value, const Path& path) {
        if (value.kind != Value::Kind::Primitive) fail(path, "expected a primitive value");
        return value.bits;
    }

    // Takes Single, Double and the integer types, so a member stored as the integer 2 reads as
    // 2.0. What integer refuses fails there.
    static float single(const Value& value, const Path& path) {
        const std::uint64_t bits = primitiveBits(value, path);
        switch (value.primitive) {
            case PrimitiveType::Single: {
                // The pattern sits in the low 32 bits. Cutting to 32 bits first keeps the copy
                // independent of byte order, and memcpy keeps the bits where a cast would convert
                // the number: 0x3F800000 becomes 1.0, not 1065353216.
                const auto raw = static_cast<std::uint32_t>(bits);
                float f;
                std::memcpy(&f, &raw, sizeof f);
                return f;
            }
            case PrimitiveType::Double: {
                double d;
                std::memcpy(&d, &bits, sizeof d);
                return static_cast<float>(d);
            }
            default: return static_cast<float>(integer(value, path));
        }
    }

    // The stored type decides how the bits widen: 0xFFFE is -2 as an Int16 but 65534 as a UInt16.
    // The 64-bit types keep their low 32 bits without an error, so 4294967301 reads as 5.
    static std::int32_t integer(const Value& value, const Path& path) {
        const std::uint64_t bits = primitiveBits(value, path);
        switch (value.primitive) {
            case PrimitiveType::Int32: case PrimitiveType::UInt32: return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
            case PrimitiveType::Int16: return static_cast<std::int16_t>(bits);
            case PrimitiveType::SByte: return static_cast<std::int8_t>(bits);
            case PrimitiveType::Byte: case PrimitiveType::UInt16: return static_cast<std::int32_t>(bits);
            case PrimitiveType::Int64: case PrimitiveType::UInt64: return static_cast<std::int32_t>(static_cast<std::int64_t>(bits));
            default: fail(path, "expected a 32-bit integer");
        }
    }

    static bool boolean(const Value& value, const Path& path) {
        if (value.kind != Value::Kind::Primitive || value.primitive != PrimitiveType::Boolean) fail(path, "expected a Boolean");
        return value.bits != 0;
    }

    // The 64 bits are kept as they came, not split into ticks and kind, so the encoder can write
    // the same bits back.
    static DateTime date(const Value& value, const Path& path) {
        if (value.kind != Value::Kind::Primitive || value.primitive != PrimitiveType::DateTime) fail(path, "expected a DateTime");
        return DateTime{value.bits};
    }

    // Dictionary`2 as its own serialization writes it: Version, Comparer, HashSize and, once it
    // ever held an entry, KeyValuePairs.
    template <class V, class Convert>
    Dictionary<V> dictionary(const Value& value, const Path& path, Convert convert) {
        Dictionary<V> result;
        // A null map becomes an empty one, and the encoder writes that as a map record, not as
        // null.
        if (value.kind == Value::Kind::Null) return result;
        const Object& object = classAt(value, path);
        const Guard guard(*this, value.id);
        enum { VERSION, HASH_SIZE, PAIRS };
        const auto m = members(object, dictionarySlots);
        // Both counters stay 0 where the class lacks them; the encoder then works out a HashSize
        // if the map has entries.
        std::int32_t version = 0;
        std::int32_t hashSize = 0;
        if (const Value* v = m[VERSION]) version = integer(*v, path.member("Version"));
        if (const Value* v = m[HASH_SIZE]) hashSize = integer(*v, path.member("HashSize"));
        std::vector<typename Dictionary<V>::Entry> entries;
        if (const Value* pairs = m[PAIRS]; pairs && pairs->kind != Value::Kind::Null) {
            const Path pairsPath = path.member("KeyValuePairs");
            const Object& array = arrayAt(*pairs, pairsPath);
            const Guard arrayGuard(*this, pairs->id);
            std::unordered_set<std::string_view> keys;
            entries.reserve(array.count);
            for (const nrbf::Item& item : graph.elements(array)) {
                const Path at = path.index(item.index);
                // A pair opens no guard: its key and value are read as text or a number, so no
                // cycle can lead through it.
                const Object& pair = classAt(item.value, at);
                enum { KEY, VALUE };
                const auto p = members(pair, pairSlots);
                if (!p[KEY] || !p[VALUE]) fail(at, "a key-value pair without key or value");
                // Keys are numbered by the entries kept so far, which is how the encoder counts
                // them. For stored keys A, A, B the key B is number 1, its place in the written
                // map.
                std::string keyText = text(*p[KEY], path.keyIndex(static_cast<std::int64_t>(entries.size())));
                // This has to come before keyText is moved, because the value's path holds a view
                // of it. The value of a repeated key is converted too, so it must be well formed
                // even though it is then dropped.
                V converted = convert(*p[VALUE], path.key(keyText));
                // A key stored twice keeps its first value.
                if (std::none_of(entries.begin(), entries.end(), [&keyText](const auto& e) { return e.first == keyText; }))
                    entries.emplace_back(std::move(keyText), std::move(converted));
            }
        }
        result.restore(std::move(entries), version, hashSize);
        return result;
    }

    Dictionary<std::string> stringDictionary(const Value& value, const Path& path) {
        return dictionary<std::string>(value, path, [this](const Value& v, const Path& p) { return text(v, p); });
    }

    Dictionary<std::int32_t> intDictionary(const Value& value, const Path& path) {
        return dictionary<std::int32_t>(value, path, [](const Value& v, const Path& p) { return integer(v, p); });
    }

    // List`1: the first _size slots of _items. Null slots are left out: neither a null string nor
    // a null record means anything to the game.
    template <class T, class Convert>
    std::vector<T> list(const Value& value, const Path& path, ListShape* shape, Convert convert) {
        std::vector<T> result;
        if (value.kind == Value::Kind::Null) return result;
        const Object& object = classAt(value, path);
        const Guard guard(*this, value.id);
        enum { ITEMS, SIZE, VERSION };
        const auto m = members(object, listSlots);
        const Value* items = m[ITEMS];
        const Value* size = m[SIZE];
        if (!items || !size) fail(path, "a list without _items or _size");
        const std::int32_t count = integer(*size, path.member("_size"));
        if (items->kind == Value::Kind::Null) {
            if (count != 0) fail(path, std::to_string(count) + " elements but no backing array");
            return result;
        }
        const Object& array = arrayAt(*items, path.member("_items"));
        const Guard arrayGuard(*this, items->id);
        // _size may be below the array's length, the rest being spare capacity, but not above it:
        // 5 in an array of 8 passes, 9 does not. Ruling out a negative count here also keeps the
        // cast below meaningful.
        if (count < 0 || count > array.length)
            fail(path, "_size " + std::to_string(count) + " past the backing array's " + std::to_string(array.length));
        // Taking the smaller number keeps a large _size over few stored elements from reserving
        // room that would stay empty.
        result.reserve(std::min<std::size_t>(array.count, static_cast<std::size_t>(count)));
        for (const nrbf::Item& item : graph.elements(array)) {
            // This relies on the elements coming in rising slot order: the first one at or past
            // _size ends the list.
            if (item.index >= count) break;
            // The path counts results, not slots: if slot 1 is null, the string from slot 2 is
            // recorded at [1], which is where the encoder will write it.
            result.push_back(convert(item.value, path.index(static_cast<std::int64_t>(result.size()))));
        }
        // PlanetsData passes no shape, so its capacity and version are not kept. Using m again
        // after the elements were converted works because no converter reads a list of its own and
        // so none touches listSlots.
        if (shape) {
            shape->capacity = static_cast<std::int32_t>(array.length);
            if (const Value* v = m[VERSION]) shape->version = integer(*v, path.member("_version"));
        }
        return result;
    }

    // A null achievement fails in classAt, unlike a null in place of a dictionary or vector, which
    // reads as empty or as the defaults.
    GameAchievement achievement(const Value& value, const Path& path) {
        const Object& o = classAt(value, path);
        const Guard guard(*this, value.id);
        GameAchievement a;
        a.initDefaultValues();
        enum { ID, NAME, DESCRIPTION, COMPLETED, STORAGE, UPDATE, GPGS, DAILY, OBJECTIVES, REWARDS, PREFAB, COMBINED,
               LAST_UPDATE, DAILY_COMPLETED };
        const auto m = members(o, achievementSlots);
        // One enumerator picks both the value and its name, so the enum has to follow the order of
        // achievementSlotNames exactly.
        const auto at = [&path](std::size_t k) { return path.member(achievementSlotNames[k]); };
        if (const Value* v = m[ID]) a.Id = text(*v, at(ID));
        if (const Value* v = m[NAME]) a.Name = text(*v, at(NAME));
        if (const Value* v = m[DESCRIPTION]) a.Description = text(*v, at(DESCRIPTION));
        if (const Value* v = m[COMPLETED]) a.IsCompleted = boolean(*v, at(COMPLETED));
        if (const Value* v = m[STORAGE]) a.NeedsOnlineStorage = boolean(*v, at(STORAGE));
        if (const Value* v = m[UPDATE]) a.NeedsOnlineUpdate = boolean(*v, at(UPDATE));
        if (const Value* v = m[GPGS]) a.GpgsOnlineId = text(*v, at(GPGS));
        if (const Value* v = m[DAILY]) a.IsDailyRepeatable = boolean(*v, at(DAILY));
        if (const Value* v = m[OBJECTIVES]) a.Objectives = intDictionary(*v, at(OBJECTIVES));
        if (const Value* v = m[REWARDS]) a.Rewards = intDictionary(*v, at(REWARDS));
        // CustomPrefab keeps null apart from "", whereas the members read with text turn null into
        // "".
        if (const Value* v = m[PREFAB]) a.CustomPrefab = optionalText(*v, at(PREFAB));
        if (const Value* v = m[COMBINED]) a.ShowCombinedProgress = boolean(*v, at(COMBINED));
        if (const Value* v = m[LAST_UPDATE]) a.DailyQuestLastUpdate = date(*v, at(LAST_UPDATE));
        if (const Value* v = m[DAILY_COMPLETED]) a.DailyCompletedObjectives = intDictionary(*v, at(DAILY_COMPLETED));
        return a;
    }

    // result comes in holding the defaults, and a component the class has replaces its default: a
    // vector stored without z keeps the initial z. names and slots must list the components in one
    // order. No guard is needed, since the members are plain numbers and lead to no further
    // record.
    template <std::size_t N>
    std::array<float, N> singles(const Value& value, const Path& path, MemberSlots<N>& slots,
                                 const std::array<std::string_view, N>& names, std::array<float, N> result) {
        if (value.kind == Value::Kind::Null) return result;
        const auto m = members(classAt(value, path), slots);
        for (std::size_t k = 0; k < N; ++k)
            if (const Value* v = m[k]) result[k] = single(*v, path.member(names[k]));
        return result;
    }

    SerializableVector3 vector3(const Value& value, const Path& path) {
        const SerializableVector3 initial;
        const auto v = singles<3>(value, path, vectorSlots, vectorSlotNames, {initial.x, initial.y, initial.z});
        return {v[0], v[1], v[2]};
    }

    SerializableQuaternion quaternion(const Value& value, const Path& path) {
        const SerializableQuaternion initial;
        const auto q = singles<4>(value, path, quaternionSlots, quaternionSlotNames, {initial.x, initial.y, initial.z, initial.w});
        SerializableQuaternion result;
        result.x = q[0], result.y = q[1], result.z = q[2], result.w = q[3];
        return result;
    }

    // Works like achievement. Each vector is a record of its own behind a reference, so one planet
    // costs up to five visits, itself and four vectors.
    PlanetData planet(const Value& value, const Path& path) {
        const Object& o = classAt(value, path);
        const Guard guard(*this, value.id);
        PlanetData p;
        p.initDefaultValues();
        enum { MASS, TRAIL, MANUAL, MATERIAL, LOCATION, SPEED, FORCE, SCALE };
        const auto m = members(o, planetSlots);
        const auto at = [&path](std::size_t k) { return path.member(planetSlotNames[k]); };
        if (const Value* v = m[MASS]) p.Mass = single(*v, at(MASS));
        if (const Value* v = m[TRAIL]) p.TrailTime = single(*v, at(TRAIL));
        if (const Value* v = m[MANUAL]) p.IsManuallyAdded = boolean(*v, at(MANUAL));
        if (const Value* v = m[MATERIAL]) p.MaterialId = optionalText(*v, at(MATERIAL));
        if (const Value* v = m[LOCATION]) p.Location = vector3(*v, at(LOCATION));
        if (const Value* v = m[SPEED]) p.Speed = vector3(*v, at(SPEED));
        if (const Value* v = m[FORCE]) p.Force = vector3(*v, at(FORCE));
        if (const Value* v = m[SCALE]) p.Scale = vector3(*v, at(SCALE));
        return p;
    }

    std::optional<SaveGameData> gameSpecificData(const Value& value) {
        // This reader is lenient where the others fail: a null, a plain value or a record of
        // another class gives nullopt, which the encoder writes as null. A dangling reference
        // still throws in resolve.
        if (value.kind != Value::Kind::Reference) return std::nullopt;
        const Object& object = graph.resolve(value.id);
        // Any other record the game once kept here is not a system: skipped.
        if (object.kind != Object::Kind::Class || !isClass(graph.classes[object.classIndex].name, "SaveGameData"))
            return std::nullopt;
        const Path path = Path::root("gameSpecificData");
        const Object& o = classAt(value, path);
        const Guard guard(*this, value.id);
        SaveGameData s;
        s.initDefaultValues();
        enum { PLANETS, CAMERA_LOCATION, CAMERA_ROTATION, SAVE_NAME, SKYBOX, REALISTIC };
        const auto m = members(o, systemSlots);
        const auto at = [&path](std::size_t k) { return path.member(systemSlotNames[k]); };
        if (const Value* v = m[PLANETS])
            s.PlanetsData = list<PlanetData>(*v, at(PLANETS), nullptr, [this](const Value& e, const Path& p) { return planet(e, p); });
        if (const Value* v = m[CAMERA_LOCATION]) s.CameraLocation = vector3(*v, at(CAMERA_LOCATION));
        if (const Value* v = m[CAMERA_ROTATION]) s.CameraRotation = quaternion(*v, at(CAMERA_ROTATION));
        if (const Value* v = m[SAVE_NAME]) s.SaveName = text(*v, at(SAVE_NAME));
        if (const Value* v = m[SKYBOX]) s.SkyboxName = text(*v, at(SKYBOX));
        if (const Value* v = m[REALISTIC]) s.useRealisticGravityEngine = boolean(*v, at(REALISTIC));
        return s;
    }

    // In these name lists the order is that of the enum in the method that reads the record, and
    // the spelling is that of the encoder's layouts.
    static constexpr std::array<std::string_view, 14> achievementSlotNames = {
        "Id", "Name", "Description", "IsCompleted", "NeedsOnlineStorage", "NeedsOnlineUpdate", "GpgsOnlineId",
        "IsDailyRepeatable", "Objectives", "Rewards", "CustomPrefab", "ShowCombinedProgress", "DailyQuestLastUpdate",
        "DailyCompletedObjectives"};
    static constexpr std::array<std::string_view, 8> planetSlotNames = {"Mass", "TrailTime", "IsManuallyAdded", "MaterialId",
                                                                        "Location", "Speed", "Force", "Scale"};
    static constexpr std::array<std::string_view, 6> systemSlotNames = {
        "PlanetsData", "CameraLocation", "CameraRotation", "SaveName", "SkyboxName", "useRealisticGravityEngine"};
    static constexpr std::array<std::string_view, 3> vectorSlotNames = {"x", "y", "z"};
    static constexpr std::array<std::string_view, 4> quaternionSlotNames = {"x", "y", "z", "w"};

    const nrbf::Graph& graph;
    StringOrigins& origins;
    std::unordered_set<std::int32_t> laterCopies;  // string objects whose text an earlier object holds too
    std::vector<std::int32_t> open;
    std::size_t visits = 0;
    // The tables live as long as the decoder, so a class record is searched once however many
    // objects use it. The names follow the order of the enum in the method that uses the table.
    MemberSlots<6> gameDataSlots{{"titleData", "inventoryItems", "userData", "playerStatistics", "achievements", "gameSpecificData"}};
    // Comparer is left out: its value is not read, and the encoder supplies its own.
    MemberSlots<3> dictionarySlots{{"Version", "HashSize", "KeyValuePairs"}};
    MemberSlots<2> pairSlots{{"key", "value"}};
    MemberSlots<3> listSlots{{"_items", "_size", "_version"}};
    MemberSlots<14> achievementSlots{achievementSlotNames};
    MemberSlots<8> planetSlots{planetSlotNames};
    MemberSlots<6> systemSlots{systemSlotNames};
    MemberSlots<3> vectorSlots{vectorSlotNames};
    MemberSlots<4> quaternionSlots{quaternionSlotNames};
};
}  // namespace

// A FormatError from the decoder passes on to the caller, so no half-read profile is returned.
DecodedProfile decode(std::span<const std::uint8_t> bytes) {
    const nrbf::Graph graph = nrbf::readGraph(bytes);
    DecodedProfile decoded;
    decoded.libraryName = std::string(DEFAULT_LIBRARY_NAME);
    // The decoder writes origins straight into decoded, which therefore has to exist first. The
    // graph ends with this function, by which time the texts have been copied out of it.
    Decoder decoder(graph, decoded.stringOrigins);
    decoded.data = decoder.gameData(decoded.libraryName);
    return decoded;
}

}  // namespace orbavel::ProfileCodec
