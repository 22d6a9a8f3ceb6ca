/*
 * Checks the command line parser on lists of arguments: the defaults, each option with a value,
 * and the exact message for each kind of bad input. Parsing either returns a full set of options
 * or throws a GameOptionsError whose text names the culprit.
 */
#include "desktop/GameOptions.h"

#include <gtest/gtest.h>

namespace orbavel::desktop {
namespace {

TEST(GameOptions, DefaultsAndEveryOption) {
    const GameOptions defaults = parseGameOptions({});
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.height, 720);
    EXPECT_EQ(defaults.frames, 0);
    // These four are optional values, so the line checks that they are unset, not that they are
    // empty or zero.
    EXPECT_FALSE(defaults.screen || defaults.replay || defaults.screenshot || defaults.dumpScene);

    const GameOptions all = parseGameOptions({"--size", "640x360", "--screen", "Main", "--frames", "120", "--replay",
                                              "in.txt", "--screenshot", "shot.png", "--dump-scene", "scene.json"});
    EXPECT_EQ(all.width, 640);
    EXPECT_EQ(all.height, 360);
    EXPECT_EQ(all.screen, "Main");
    EXPECT_EQ(all.frames, 120);
    EXPECT_EQ(all.replay, std::filesystem::path("in.txt"));
    EXPECT_EQ(all.screenshot, std::filesystem::path("shot.png"));
    EXPECT_EQ(all.dumpScene, std::filesystem::path("scene.json"));
    EXPECT_FALSE(all.help);
    EXPECT_TRUE(parseGameOptions({"--help"}).help);
    // Help is also recognised after another option and its value.
    EXPECT_TRUE(parseGameOptions({"--frames", "3", "-h"}).help);
}

TEST(GameOptions, BadOptionsAreNamed) {
    struct Row {
        std::vector<std::string> arguments;
        const char* message;
    };
    // "0x10" has the right form but a width of 0, below the smallest size of 1. A missing value
    // and an empty one are told apart: "--frames" at the end needs a value, while "--screen"
    // followed by "" needs a screen name.
    const Row rows[] = {
        {{"--size", "640"}, "--size takes WIDTHxHEIGHT in pixels (1 to 16384), not '640'"},
        {{"--size", "0x10"}, "--size takes WIDTHxHEIGHT in pixels (1 to 16384), not '0x10'"},
        {{"--size", "64x-3"}, "--size takes WIDTHxHEIGHT in pixels (1 to 16384), not '64x-3'"},
        {{"--frames", "-1"}, "--frames takes a whole number of frames, 0 or more, not '-1'"},
        {{"--frames", "ten"}, "--frames takes a whole number of frames, 0 or more, not 'ten'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--screen", ""}, "--screen needs a screen name"},
        {{"--fullscreen", "1"}, "unknown option '--fullscreen'"},
        {{"extra"}, "unexpected argument 'extra'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        try {
            parseGameOptions(row.arguments);
            // Reached only when the parser returns normally, which is the failure here. An
            // exception of another type is not caught below and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const GameOptionsError& e) {
            EXPECT_STREQ(e.what(), row.message);
        }
    }
}

}  // namespace
}  // namespace orbavel::desktop
