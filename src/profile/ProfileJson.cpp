/*
 * Builds the JSON text by appending to one string, with no tree in between. toJson writes the root
 * object and passes each member to a Writer, whose small methods append one value each and call
 * one another for nested records. The methods write neither the comma before a value nor check
 * that a key came first, so the caller keeps the order of key, value and separator right. Text
 * passes through the UTF-8 decoder and leaves as ASCII escapes.
 */
#include "profile/ProfileJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace orbavel::ProfileJson {

namespace {

// The next code point of UTF-8 text; invalid bytes read as U+FFFD, one byte each.
char32_t nextCodePoint(const std::string& text, std::size_t& i) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    // The high bits of the lead byte give the sequence length. A stray continuation byte such as
    // 0x80 matches none of the patterns and gets 0, which the next test turns into U+FFFD.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return U'\uFFFD';
    }
    // The mask keeps the payload bits of the lead byte. For E2 82 AC the length is 3, the mask
    // 0x0F and the start value 2; the loop then makes 0x82 and finally 0x20AC.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        // Only the lead byte is skipped when a continuation byte is missing, so the byte that
        // broke the sequence is decoded afresh. E2 followed by 'A' gives U+FFFD and then 'A'.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return point;
}

// Takes one UTF-16 unit, at most 0xFFFF; larger code points must be split into two units first.
void appendUnit(std::string& out, unsigned unit) {
    char escaped[16];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", unit);
    out += escaped;
}

class Writer {
public:
    std::string out;

    void string(const std::string& text) {
        out += '"';
        // The loop has no increment because nextCodePoint moves i, by at least one byte even on
        // invalid input. Each continue in the switch goes on with this loop and so skips the range
        // tests below.
        for (std::size_t i = 0; i < text.size();) {
            const char32_t point = nextCodePoint(text, i);
            switch (point) {
                case U'"': out += "\\\""; continue;
                case U'\\': out += "\\\\"; continue;
                case U'\n': out += "\\n"; continue;
                case U'\r': out += "\\r"; continue;
                case U'\t': out += "\\t"; continue;
                case U'\b': out += "\\b"; continue;
                case U'\f': out += "\\f"; continue;
                default: break;
            }
            if (point >= 0x20 && point <= 0x7E) {
                out += static_cast<char>(point);
            } else if (point > 0xFFFF) {
                // JSON escapes hold 16 bits, so higher code points become a surrogate pair.
                // U+1F600 gives offset 0xF600, its upper bits 0x3D give d83d, and its lower ten
                // bits 0x200 give de00.
                const char32_t offset = point - 0x10000;
                appendUnit(out, 0xD800 + (offset >> 10));
                appendUnit(out, 0xDC00 + (offset & 0x3FF));
            } else {
                appendUnit(out, point);
            }
        }
        out += '"';
    }
    void optionalString(const std::optional<std::string>& text) {
        if (text) string(*text); else out += "null";
    }
    void number(float value) {
        // JSON has no literals for these values, so they are written as quoted words and the
        // output stays parseable.
        if (std::isnan(value)) { out += "\"NaN\""; return; }
        if (std::isinf(value)) { out += value > 0 ? "\"Infinity\"" : "\"-Infinity\""; return; }
        char buffer[32];
        // Without a precision argument, to_chars gives the shortest text that reads back as the
        // same float, such as 0.1, whatever the locale. The longest such text is well within 32
        // characters, so the error code is not examined.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        out.append(buffer, end);
    }
    void number(std::int64_t value) { out += std::to_string(value); }
    void boolean(bool value) { out += value ? "true" : "false"; }
    // The name is written without escaping, so pass only plain member names; text from the data
    // belongs in string().
    void key(const char* name) {
        out += '"';
        out += name;
        out += "\":";
    }

    template <class V>
    void dictionary(const Dictionary<V>& map) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : map) {
            if (!first) out += ',';
            first = false;
            // Map keys are data and need escaping. Inside this loop the name key means the map
            // key, not the method, so the colon is added by hand.
            string(key);
            out += ':';
            // The cast selects the integer overload of number: a plain int would match float and
            // std::int64_t equally well and not compile.
            if constexpr (std::is_same_v<V, std::string>) string(value); else number(static_cast<std::int64_t>(value));
        }
        out += '}';
    }

    void stringList(const std::vector<std::string>& items) {
        out += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) out += ',';
            string(items[i]);
        }
        out += ']';
    }

    // A list of records, one element per line at `indent` + 2.
    template <class T, class Each>
    void recordList(const std::vector<T>& items, const std::string& indent, Each each) {
        // An empty list stays on the line of its key. Otherwise the caller's line gets the opening
        // bracket, and `indent` places the elements and the closing bracket.
        if (items.empty()) { out += "[]"; return; }
        out += "[\n";
        for (std::size_t i = 0; i < items.size(); ++i) {
            out += indent + "  ";
            each(items[i]);
            out += i + 1 < items.size() ? ",\n" : "\n";
        }
        out += indent + "]";
    }

    void date(const DateTime& value) {
        out += "{\"ticks\":" + std::to_string(value.ticks()) + ",\"kind\":\"" + std::string(DateTime::kindName(value.kind())) + "\"}";
    }

    void vector3(const SerializableVector3& v) {
        out += "{\"x\":"; number(v.x);
        out += ",\"y\":"; number(v.y);
        out += ",\"z\":"; number(v.z);
        out += '}';
    }

    void quaternion(const SerializableQuaternion& q) {
        out += "{\"x\":"; number(q.x);
        out += ",\"y\":"; number(q.y);
        out += ",\"z\":"; number(q.z);
        out += ",\"w\":"; number(q.w);
        out += '}';
    }

    void achievement(const GameAchievement& a) {
        out += '{';
        key("Id"); string(a.Id);
        out += ','; key("Name"); string(a.Name);
        out += ','; key("Description"); string(a.Description);
        out += ','; key("IsCompleted"); boolean(a.IsCompleted);
        out += ','; key("NeedsOnlineStorage"); boolean(a.NeedsOnlineStorage);
        out += ','; key("NeedsOnlineUpdate"); boolean(a.NeedsOnlineUpdate);
        out += ','; key("GpgsOnlineId"); string(a.GpgsOnlineId);
        out += ','; key("IsDailyRepeatable"); boolean(a.IsDailyRepeatable);
        out += ','; key("Objectives"); dictionary(a.Objectives);
        out += ','; key("Rewards"); dictionary(a.Rewards);
        out += ','; key("CustomPrefab"); optionalString(a.CustomPrefab);
        out += ','; key("ShowCombinedProgress"); boolean(a.ShowCombinedProgress);
        out += ','; key("DailyQuestLastUpdate"); date(a.DailyQuestLastUpdate);
        out += ','; key("DailyCompletedObjectives"); dictionary(a.DailyCompletedObjectives);
        out += '}';
    }

    void planet(const PlanetData& p) {
        out += '{';
        key("Mass"); number(p.Mass);
        out += ','; key("TrailTime"); number(p.TrailTime);
        out += ','; key("IsManuallyAdded"); boolean(p.IsManuallyAdded);
        out += ','; key("MaterialId"); optionalString(p.MaterialId);
        out += ','; key("Location"); vector3(p.Location);
        out += ','; key("Speed"); vector3(p.Speed);
        out += ','; key("Force"); vector3(p.Force);
        out += ','; key("Scale"); vector3(p.Scale);
        out += '}';
    }

    // The line breaks and indents are fixed for one place, a member of the root object: members at
    // four spaces, closing brace at two. Calling it at another depth would misalign the output.
    void saveGameData(const SaveGameData& s) {
        out += "{\n    \"$type\":\"SaveGameData\",\n    ";
        key("PlanetsData"); recordList(s.PlanetsData, "    ", [this](const PlanetData& p) { planet(p); });
        out += ",\n    "; key("CameraLocation"); vector3(s.CameraLocation);
        out += ",\n    "; key("CameraRotation"); quaternion(s.CameraRotation);
        out += ",\n    "; key("SaveName"); string(s.SaveName);
        out += ",\n    "; key("SkyboxName"); string(s.SkyboxName);
        out += ",\n    "; key("useRealisticGravityEngine"); boolean(s.useRealisticGravityEngine);
        out += "\n  }";
    }
};

}  // namespace

std::string toJson(const GameData& data) {
    Writer w;
    w.out += "{\n  \"$type\":\"GameData\",\n  ";
    w.key("titleData"); w.dictionary(data.titleData);
    w.out += ",\n  "; w.key("inventoryItems"); w.stringList(data.inventoryItems);
    w.out += ",\n  "; w.key("userData"); w.dictionary(data.userData);
    w.out += ",\n  "; w.key("playerStatistics"); w.dictionary(data.playerStatistics);
    w.out += ",\n  "; w.key("achievements");
    w.recordList(data.achievements, "  ", [&w](const GameAchievement& a) { w.achievement(a); });
    w.out += ",\n  "; w.key("gameSpecificData");
    if (data.gameSpecificData) w.saveGameData(*data.gameSpecificData); else w.out += "null";
    w.out += "\n}\n";
    // The result is a member of a local object, which is not moved on return by itself; without
    // std::move the whole text would be copied.
    return std::move(w.out);
}

}  // namespace orbavel::ProfileJson
