/*
 * Checks that profiles pass between their binary form and GameData without loss. Fixture files are
 * decoded and compared with expected JSON, and files in the current layout must come back byte for
 * byte when encoded again. Files in older layouts are compared by value instead, since encoding
 * moves them to the current layout. Further tests build profiles in memory, with values at the
 * edge of what the fields hold.
 */
#include "profile/ProfileCodec.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"
#include "profile/nrbf/Records.h"
#include "profile/ProfileTestSupport.h"

namespace orbavel {
namespace {

using testing::profileFixture;
using Json = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

Bytes fixtureBytes(const std::string& name) { return ProfileFile::readAll(profileFixture(name)); }

std::string fixtureText(const std::string& name) {
    const Bytes bytes = fixtureBytes(name);
    return std::string(bytes.begin(), bytes.end());
}

// Same members in the same order; numbers equal once rounded to float32, as the records hold them.
void expectSameJson(const Json& expected, const Json& actual, const std::string& path) {
    // Numbers are handled before the other types because one side may hold more digits: 0.1 and
    // 0.10000000149011612 are the same float32. Large integers are compared just as loosely, so
    // 16777216 and 16777217 count as equal.
    if (expected.is_number() && actual.is_number()) {
        EXPECT_EQ(static_cast<float>(expected.get<double>()), static_cast<float>(actual.get<double>())) << path;
        return;
    }
    // One side is made a std::string so that the texts are compared and not two pointers.
    ASSERT_EQ(expected.type_name(), std::string(actual.type_name())) << path;
    if (expected.is_object()) {
        // Equal sizes are needed before the loop, which moves both iterators but tests only one
        // for its end. A failed ASSERT leaves this call alone; the callers go on with their next
        // element.
        ASSERT_EQ(expected.size(), actual.size()) << path;
        auto a = actual.begin();
        for (auto e = expected.begin(); e != expected.end(); ++e, ++a) {
            // ordered_json keeps members in the order of the text, so this also catches members
            // that were written in another order.
            ASSERT_EQ(e.key(), a.key()) << path;
            expectSameJson(e.value(), a.value(), path + "." + e.key());
        }
    } else if (expected.is_array()) {
        ASSERT_EQ(expected.size(), actual.size()) << path;
        // The path grows on the way down, as in $.inventoryItems[1], and tells where a difference
        // lies.
        for (std::size_t i = 0; i < expected.size(); ++i) expectSameJson(expected[i], actual[i], path + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(expected, actual) << path;
    }
}

// Each name stands for a pair of fixtures, the .bin profile and its .expected.json.
const char* const READABLE[] = {"new-profile", "with-system", "old-version", "old-version-system", "large"};

TEST(ProfileCodec, EveryFixtureDecodesToItsExpectedJson) {
    for (const char* name : READABLE) {
        SCOPED_TRACE(name);
        const std::string json = ProfileJson::toJson(ProfileCodec::decode(fixtureBytes(std::string(name) + ".bin")).data);
        expectSameJson(Json::parse(fixtureText(std::string(name) + ".expected.json")), Json::parse(json), "$");
        EXPECT_EQ(json.back(), '\n');
        // The output must be plain ASCII, so other characters in the profile have to appear as
        // escapes.
        EXPECT_TRUE(std::all_of(json.begin(), json.end(), [](char c) { return c == '\n' || (c >= 0x20 && c <= 0x7E); }));
    }
}

TEST(ProfileCodec, RewritingAFileOfTheCurrentLayoutKeepsItsBytes) {
    for (const char* name : {"new-profile", "with-system", "large"}) {
        SCOPED_TRACE(name);
        const Bytes original = fixtureBytes(std::string(name) + ".bin");
        const auto decoded = ProfileCodec::decode(original);
        // The string origins recorded while decoding are handed back to the encoder, since here
        // the bytes must match and not just the values.
        EXPECT_EQ(ProfileCodec::encode(decoded.data, decoded.libraryName, &decoded.stringOrigins), original);
    }
}

TEST(ProfileCodec, ANewProfileHasTheBytesTheOriginalGameWrote) {
    const Bytes original = fixtureBytes("new-profile.bin");
    // The default achievements carry a date that depends on the day, so the fixture's date is
    // copied into the fresh profile; the remaining bytes must match by themselves.
    const DateTime buildDay = ProfileCodec::decode(original).data.achievements.front().DailyQuestLastUpdate;
    GameData fresh;
    fresh.initDefaultValues();
    for (GameAchievement& a : fresh.achievements) a.DailyQuestLastUpdate = buildDay;
    EXPECT_EQ(ProfileCodec::encode(fresh, ProfileCodec::DEFAULT_LIBRARY_NAME), original);
}

TEST(ProfileCodec, OlderLayoutsAreWrittenInTheCurrentOneWithTheSameValues) {
    for (const char* name : {"old-version", "old-version-system"}) {
        SCOPED_TRACE(name);
        const auto decoded = ProfileCodec::decode(fixtureBytes(std::string(name) + ".bin"));
        const auto again = ProfileCodec::decode(ProfileCodec::encode(decoded.data, decoded.libraryName));
        // Decoding the rewritten bytes and comparing both results as JSON leaves the layout out of
        // the comparison.
        EXPECT_EQ(ProfileJson::toJson(again.data), ProfileJson::toJson(decoded.data));
    }
}

TEST(ProfileCodec, ValuesTheGameWritesReadBackUnchanged) {
    GameData data;
    data.initDefaultValues();
    data.inventoryItems = {"texture_premium_9", "texture_premium_9", "PLANET_3"};
    data.playerStatistics.set("PLAYER_STAT_GAME_RATED", -1);
    data.playerStatistics.set("PLAYER_STAT_PLANETS_ADDED", 2147483647);
    // Quotes and backslashes need escapes in JSON, and the last four bytes are one UTF-8 character
    // beyond the 16-bit range.
    data.userData.set("playerSkin", "sky \"quoted\" \\ \xF0\x9F\x8C\x8C");
    data.achievements[0].DailyCompletedObjectives.set("PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA", 2);
    // The top two bits hold the kind, here 3, and the lower 62 bits hold the ticks. The raw values
    // are compared below so that the kind bits are checked too.
    data.achievements[1].DailyQuestLastUpdate = DateTime{(std::uint64_t{3} << 62) | 638000000000000000};
    SaveGameData system;
    PlanetData body;
    body.Mass = 187500000.0f;
    body.MaterialId = std::nullopt;
    // Negative zero, a subnormal number and the largest finite float: values that a detour through
    // text or arithmetic could easily change.
    body.Location = {-0.0f, 1e-38f, 3.4028235e38f};
    system.PlanetsData = std::vector<PlanetData>(5, body);
    system.PlanetsData[2].MaterialId = "SUN";
    system.SaveName = "Syst\xC3\xA8me \xCE\xA9";
    data.gameSpecificData = system;

    const auto decoded = ProfileCodec::decode(ProfileCodec::encode(data, "OrbitSandbox, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null"));
    EXPECT_EQ(decoded.libraryName, "OrbitSandbox, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(decoded.data.inventoryItems, data.inventoryItems);
    EXPECT_EQ(decoded.data.userData, data.userData);
    EXPECT_EQ(decoded.data.playerStatistics, data.playerStatistics);
    EXPECT_EQ(decoded.data.achievements[1].DailyQuestLastUpdate.raw, data.achievements[1].DailyQuestLastUpdate.raw);
    ASSERT_TRUE(decoded.data.gameSpecificData.has_value());
    EXPECT_EQ(*decoded.data.gameSpecificData, system);
    // Negative zero equals zero, so the comparison above cannot notice a lost sign.
    EXPECT_TRUE(std::signbit(decoded.data.gameSpecificData->PlanetsData[0].Location.x));
    EXPECT_EQ(ProfileJson::toJson(decoded.data), ProfileJson::toJson(data));
}

// A tick is 100 nanoseconds, so a day has 864,000,000,000. From 1 January of year 1 to 14 March
// 2026 there are 739,688 days, and the product is the number expected here; the first day itself
// gives 0.
TEST(ProfileCodec, LocalDatesCountTicksFromYearOne) {
    // 2026-03-14 local midnight, as A01 of with-system.bin holds it.
    EXPECT_EQ(DateTime::localDate(2026, 3, 14).ticks(), 639090432000000000);
    EXPECT_EQ(DateTime::localDate(2026, 3, 14).kind(), DateTime::Kind::Local);
    EXPECT_EQ(DateTime::localDate(1, 1, 1).ticks(), 0);
}

}  // namespace
}  // namespace orbavel
