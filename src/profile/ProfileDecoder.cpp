// Graph -> GameData: finds members by name, converts primitives, resolves references and checks
// every object's kind before reading it.
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "profile/ProfileCodec.h"
#include "profile/nrbf/Reader.h"

namespace orbavel::ProfileCodec {

namespace {
using nrbf::ArrayObject;
using nrbf::ClassObject;
using nrbf::FormatError;
using nrbf::PrimitiveType;
using nrbf::StringObject;
using nrbf::Value;

// Class names compare without a namespace: "Game.SaveGameData" is the record "SaveGameData".
bool isClass(const ClassObject& object, std::string_view name) {
    std::string_view full = object.info->name;
    const auto dot = full.rfind('.');
    return full == name || (dot != std::string_view::npos && full.substr(dot + 1) == name);
}

class Decoder {
public:
    explicit Decoder(const nrbf::Graph& graph, StringOrigins& origins) : graph(graph), origins(origins) {}

    GameData gameData(std::string& libraryName) {
        const ClassObject& root = classAt(nrbf::Value::reference(graph.rootId), "the root object");
        if (!isClass(root, "GameData")) throw FormatError("the root object is a " + root.info->name + ", not a GameData");
        if (auto library = graph.libraries.find(root.info->libraryId); library != graph.libraries.end())
            libraryName = library->second;
        const Guard guard(*this, graph.rootId);
        GameData data;
        data.initDefaultValues();
        if (const Value* v = root.member("titleData")) data.titleData = stringDictionary(*v, "titleData");
        if (const Value* v = root.member("inventoryItems"))
            data.inventoryItems = list<std::string>(*v, "inventoryItems", &data.inventoryItemsShape,
                                                    [this](const Value& e, const std::string& p) { return text(e, p); });
        if (const Value* v = root.member("userData")) data.userData = stringDictionary(*v, "userData");
        if (const Value* v = root.member("playerStatistics")) data.playerStatistics = intDictionary(*v, "playerStatistics");
        if (const Value* v = root.member("achievements"))
            data.achievements = list<GameAchievement>(*v, "achievements", &data.achievementsShape,
                                                      [this](const Value& e, const std::string& p) { return achievement(e, p); });
        if (const Value* v = root.member("gameSpecificData")) data.gameSpecificData = gameSpecificData(*v);
        return data;
    }

private:
    // Records that are being read; meeting one again is a reference cycle.
    struct Guard {
        Guard(Decoder& decoder, std::int32_t id) : decoder(decoder) {
            if (std::find(decoder.open.begin(), decoder.open.end(), id) != decoder.open.end())
                throw FormatError("reference cycle through object " + std::to_string(id));
            decoder.open.push_back(id);
        }
        ~Guard() { decoder.open.pop_back(); }
        Decoder& decoder;
    };

    // A profile is a tree: each record is read once. A stream that refers to the same records over
    // and over would multiply the work and the memory, so visits are capped by the object count.
    void visit() {
        if (++visits > graph.objects.size() + 16) throw FormatError("records are shared far more often than a profile shares them");
    }

    const ClassObject& classAt(const Value& value, const std::string& what) {
        if (value.kind != Value::Kind::Reference) throw FormatError(what + ": expected a record");
        visit();
        const auto* object = std::get_if<ClassObject>(&graph.resolve(value.id));
        if (!object) throw FormatError(what + ": expected a record, found object " + std::to_string(value.id) + " of another kind");
        return *object;
    }

    const ArrayObject& arrayAt(const Value& value, const std::string& what) {
        if (value.kind != Value::Kind::Reference) throw FormatError(what + ": expected an array");
        visit();
        const auto* object = std::get_if<ArrayObject>(&graph.resolve(value.id));
        if (!object) throw FormatError(what + ": expected an array, found object " + std::to_string(value.id) + " of another kind");
        return *object;
    }

    std::optional<std::string> optionalText(const Value& value, const std::string& path) {
        if (value.kind == Value::Kind::Null) return std::nullopt;
        if (value.kind == Value::Kind::Primitive && value.primitive == PrimitiveType::String) return value.text;
        if (value.kind == Value::Kind::Reference) {
            if (const auto* string = std::get_if<StringObject>(&graph.resolve(value.id))) {
                origins[path] = StringOrigin{value.id, string->value};
                return string->value;
            }
        }
        throw FormatError(path + ": expected a string");
    }

    // A null where the record holds a plain string reads as "".
    std::string text(const Value& value, const std::string& path) { return optionalText(value, path).value_or(""); }

    static std::uint64_t primitiveBits(const Value& value, const std::string& path) {
        if (value.kind != Value::Kind::Primitive) throw FormatError(path + ": expected a primitive value");
        return value.bits;
    }

    static float single(const Value& value, const std::string& path) {
        const std::uint64_t bits = primitiveBits(value, path);
        switch (value.primitive) {
            case PrimitiveType::Single: {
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

    static std::int32_t integer(const Value& value, const std::string& path) {
        const std::uint64_t bits = primitiveBits(value, path);
        switch (value.primitive) {
            case PrimitiveType::Int32: case PrimitiveType::UInt32: return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
            case PrimitiveType::Int16: return static_cast<std::int16_t>(bits);
            case PrimitiveType::SByte: return static_cast<std::int8_t>(bits);
            case PrimitiveType::Byte: case PrimitiveType::UInt16: return static_cast<std::int32_t>(bits);
            case PrimitiveType::Int64: case PrimitiveType::UInt64: return static_cast<std::int32_t>(static_cast<std::int64_t>(bits));
            default: throw FormatError(path + ": expected a 32-bit integer");
        }
    }

    static bool boolean(const Value& value, const std::string& path) {
        if (value.kind != Value::Kind::Primitive || value.primitive != PrimitiveType::Boolean)
            throw FormatError(path + ": expected a Boolean");
        return value.bits != 0;
    }

    static DateTime date(const Value& value, const std::string& path) {
        if (value.kind != Value::Kind::Primitive || value.primitive != PrimitiveType::DateTime)
            throw FormatError(path + ": expected a DateTime");
        return DateTime{value.bits};
    }

    // Dictionary`2 as its own serialization writes it: Version, Comparer, HashSize and, once it
    // ever held an entry, KeyValuePairs.
    template <class V, class Convert>
    Dictionary<V> dictionary(const Value& value, const std::string& path, Convert convert) {
        Dictionary<V> result;
        if (value.kind == Value::Kind::Null) return result;
        const ClassObject& object = classAt(value, path);
        const Guard guard(*this, value.id);
        std::int32_t version = 0;
        std::int32_t hashSize = 0;
        if (const Value* v = object.member("Version")) version = integer(*v, path + ".Version");
        if (const Value* v = object.member("HashSize")) hashSize = integer(*v, path + ".HashSize");
        std::vector<typename Dictionary<V>::Entry> entries;
        std::unordered_set<std::string> keys;
        if (const Value* pairs = object.member("KeyValuePairs"); pairs && pairs->kind != Value::Kind::Null) {
            const ArrayObject& array = arrayAt(*pairs, path + ".KeyValuePairs");
            const Guard arrayGuard(*this, pairs->id);
            for (const auto& [index, element] : array.items) {
                const std::string at = path + "[" + std::to_string(index) + "]";
                const ClassObject& pair = classAt(element, at);
                const Value* key = pair.member("key");
                const Value* item = pair.member("value");
                if (!key || !item) throw FormatError(at + ": a key-value pair without key or value");
                std::string keyText = text(*key, path + "{" + std::to_string(entries.size()) + "}#key");
                const std::string valuePath = path + "{" + keyText + "}";
                V converted = convert(*item, valuePath);
                // A key stored twice keeps its first value.
                if (keys.insert(keyText).second) entries.emplace_back(std::move(keyText), std::move(converted));
            }
        }
        result.restore(std::move(entries), version, hashSize);
        return result;
    }

    Dictionary<std::string> stringDictionary(const Value& value, const std::string& path) {
        return dictionary<std::string>(value, path, [this](const Value& v, const std::string& p) { return text(v, p); });
    }

    Dictionary<std::int32_t> intDictionary(const Value& value, const std::string& path) {
        return dictionary<std::int32_t>(value, path, [](const Value& v, const std::string& p) { return integer(v, p); });
    }

    // List`1: the first _size slots of _items. Null slots are left out: neither a null string nor
    // a null record means anything to the game.
    template <class T, class Convert>
    std::vector<T> list(const Value& value, const std::string& path, ListShape* shape, Convert convert) {
        std::vector<T> result;
        if (value.kind == Value::Kind::Null) return result;
        const ClassObject& object = classAt(value, path);
        const Guard guard(*this, value.id);
        const Value* items = object.member("_items");
        const Value* size = object.member("_size");
        if (!items || !size) throw FormatError(path + ": a list without _items or _size");
        const std::int32_t count = integer(*size, path + "._size");
        if (items->kind == Value::Kind::Null) {
            if (count != 0) throw FormatError(path + ": " + std::to_string(count) + " elements but no backing array");
            return result;
        }
        const ArrayObject& array = arrayAt(*items, path + "._items");
        const Guard arrayGuard(*this, items->id);
        if (count < 0 || count > array.length)
            throw FormatError(path + ": _size " + std::to_string(count) + " past the backing array's " + std::to_string(array.length));
        for (const auto& [index, element] : array.items) {
            if (index >= count) break;
            result.push_back(convert(element, path + "[" + std::to_string(result.size()) + "]"));
        }
        if (shape) {
            shape->capacity = static_cast<std::int32_t>(array.length);
            if (const Value* v = object.member("_version")) shape->version = integer(*v, path + "._version");
        }
        return result;
    }

    template <class Record, class Fill>
    Record record(const Value& value, const std::string& path, Fill fill) {
        const ClassObject& object = classAt(value, path);
        const Guard guard(*this, value.id);
        Record result;
        result.initDefaultValues();
        fill(object, result);
        return result;
    }

    GameAchievement achievement(const Value& value, const std::string& path) {
        return record<GameAchievement>(value, path, [&](const ClassObject& o, GameAchievement& a) {
            const auto at = [&path](const char* member) { return path + "." + member; };
            if (const Value* v = o.member("Id")) a.Id = text(*v, at("Id"));
            if (const Value* v = o.member("Name")) a.Name = text(*v, at("Name"));
            if (const Value* v = o.member("Description")) a.Description = text(*v, at("Description"));
            if (const Value* v = o.member("IsCompleted")) a.IsCompleted = boolean(*v, at("IsCompleted"));
            if (const Value* v = o.member("NeedsOnlineStorage")) a.NeedsOnlineStorage = boolean(*v, at("NeedsOnlineStorage"));
            if (const Value* v = o.member("NeedsOnlineUpdate")) a.NeedsOnlineUpdate = boolean(*v, at("NeedsOnlineUpdate"));
            if (const Value* v = o.member("GpgsOnlineId")) a.GpgsOnlineId = text(*v, at("GpgsOnlineId"));
            if (const Value* v = o.member("IsDailyRepeatable")) a.IsDailyRepeatable = boolean(*v, at("IsDailyRepeatable"));
            if (const Value* v = o.member("Objectives")) a.Objectives = intDictionary(*v, at("Objectives"));
            if (const Value* v = o.member("Rewards")) a.Rewards = intDictionary(*v, at("Rewards"));
            if (const Value* v = o.member("CustomPrefab")) a.CustomPrefab = optionalText(*v, at("CustomPrefab"));
            if (const Value* v = o.member("ShowCombinedProgress")) a.ShowCombinedProgress = boolean(*v, at("ShowCombinedProgress"));
            if (const Value* v = o.member("DailyQuestLastUpdate")) a.DailyQuestLastUpdate = date(*v, at("DailyQuestLastUpdate"));
            if (const Value* v = o.member("DailyCompletedObjectives"))
                a.DailyCompletedObjectives = intDictionary(*v, at("DailyCompletedObjectives"));
        });
    }

    SerializableVector3 vector3(const Value& value, const std::string& path) {
        SerializableVector3 result;
        if (value.kind == Value::Kind::Null) return result;
        const ClassObject& o = classAt(value, path);
        if (const Value* v = o.member("x")) result.x = single(*v, path + ".x");
        if (const Value* v = o.member("y")) result.y = single(*v, path + ".y");
        if (const Value* v = o.member("z")) result.z = single(*v, path + ".z");
        return result;
    }

    SerializableQuaternion quaternion(const Value& value, const std::string& path) {
        SerializableQuaternion result;
        if (value.kind == Value::Kind::Null) return result;
        const ClassObject& o = classAt(value, path);
        if (const Value* v = o.member("x")) result.x = single(*v, path + ".x");
        if (const Value* v = o.member("y")) result.y = single(*v, path + ".y");
        if (const Value* v = o.member("z")) result.z = single(*v, path + ".z");
        if (const Value* v = o.member("w")) result.w = single(*v, path + ".w");
        return result;
    }

    PlanetData planet(const Value& value, const std::string& path) {
        return record<PlanetData>(value, path, [&](const ClassObject& o, PlanetData& p) {
            const auto at = [&path](const char* member) { return path + "." + member; };
            if (const Value* v = o.member("Mass")) p.Mass = single(*v, at("Mass"));
            if (const Value* v = o.member("TrailTime")) p.TrailTime = single(*v, at("TrailTime"));
            if (const Value* v = o.member("IsManuallyAdded")) p.IsManuallyAdded = boolean(*v, at("IsManuallyAdded"));
            if (const Value* v = o.member("MaterialId")) p.MaterialId = optionalText(*v, at("MaterialId"));
            if (const Value* v = o.member("Location")) p.Location = vector3(*v, at("Location"));
            if (const Value* v = o.member("Speed")) p.Speed = vector3(*v, at("Speed"));
            if (const Value* v = o.member("Force")) p.Force = vector3(*v, at("Force"));
            if (const Value* v = o.member("Scale")) p.Scale = vector3(*v, at("Scale"));
        });
    }

    std::optional<SaveGameData> gameSpecificData(const Value& value) {
        if (value.kind != Value::Kind::Reference) return std::nullopt;
        const auto* object = std::get_if<ClassObject>(&graph.resolve(value.id));
        // Any other record the game once kept here is not a system: skipped.
        if (!object || !isClass(*object, "SaveGameData")) return std::nullopt;
        const std::string path = "gameSpecificData";
        return record<SaveGameData>(value, path, [&](const ClassObject& o, SaveGameData& s) {
            if (const Value* v = o.member("PlanetsData"))
                s.PlanetsData = list<PlanetData>(*v, path + ".PlanetsData", nullptr,
                                                 [this](const Value& e, const std::string& p) { return planet(e, p); });
            if (const Value* v = o.member("CameraLocation")) s.CameraLocation = vector3(*v, path + ".CameraLocation");
            if (const Value* v = o.member("CameraRotation")) s.CameraRotation = quaternion(*v, path + ".CameraRotation");
            if (const Value* v = o.member("SaveName")) s.SaveName = text(*v, path + ".SaveName");
            if (const Value* v = o.member("SkyboxName")) s.SkyboxName = text(*v, path + ".SkyboxName");
            if (const Value* v = o.member("useRealisticGravityEngine"))
                s.useRealisticGravityEngine = boolean(*v, path + ".useRealisticGravityEngine");
        });
    }

    const nrbf::Graph& graph;
    StringOrigins& origins;
    std::vector<std::int32_t> open;
    std::size_t visits = 0;
};
}  // namespace

DecodedProfile decode(std::span<const std::uint8_t> bytes) {
    const nrbf::Graph graph = nrbf::readGraph(bytes);
    DecodedProfile decoded;
    decoded.libraryName = std::string(DEFAULT_LIBRARY_NAME);
    Decoder decoder(graph, decoded.stringOrigins);
    decoded.data = decoder.gameData(decoded.libraryName);
    return decoded;
}

}  // namespace orbavel::ProfileCodec
