/*
 * Checks that the component saves the profile both when the application pauses and when it
 * resumes, by decoding the file on disk rather than looking at the data in memory.
 */
#include "profile/SaveGameDataOnPause.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "profile/ProfileCodec.h"
#include "profile/ProfileTestSupport.h"

namespace orbavel {
namespace {

using M = ModuleGameDataManager;

class SaveGameDataOnPauseTest : public testing::ProfileTest {};

TEST_F(SaveGameDataOnPauseTest, PausingAndResumingBothWriteTheProfile) {
    GameObject::create("Saver").addComponent<SaveGameDataOnPause>();
    runFrames(1);
    World::applicationPause(true);
    EXPECT_FALSE(std::filesystem::exists(profileFile()));  // no profile yet: nothing to write

    M::init();
    M::gameData->playerStatistics.set("PLAYER_STAT_PLAYER_LOGINS", 3);
    World::applicationPause(true);
    EXPECT_EQ(ProfileCodec::decode(ProfileFile::readAll(profileFile())).data.playerStatistics.at("PLAYER_STAT_PLAYER_LOGINS"), 3);
    // A new value before resuming matters: the file from the pause still holds 3, so only a second
    // write can give 4.
    M::gameData->playerStatistics.set("PLAYER_STAT_PLAYER_LOGINS", 4);
    World::applicationPause(false);
    EXPECT_EQ(ProfileCodec::decode(ProfileFile::readAll(profileFile())).data.playerStatistics.at("PLAYER_STAT_PLAYER_LOGINS"), 4);
}

}  // namespace
}  // namespace orbavel
