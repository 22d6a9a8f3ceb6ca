/*
 * Tests which music and effects reach the audio output, and on which channel, by reading the
 * records of a fake output. The fixture registers a small clip under each configured resource path
 * and replaces three menu screens with ones that hold just an AudioManager. Tests then either
 * navigate between those screens or call the singleton directly. Channel ids are not known in
 * advance, so they are found by playing a probe effect and removing its record again.
 */
#include "shell/AudioManagerSingleton.h"

#include <string>

#include "engine/Resources.h"
#include "shell/AudioManager.h"
#include "shell/Navigation.h"
#include "shell/ShellTest.h"

namespace orbavel {
namespace {

AudioClip namedClip(std::string_view name) {
    AudioClip clip;
    clip.name = std::string(name);
    // The parentheses select the count-and-value constructor, giving 100 samples of value 1000
    // rather than two samples. The name is what the assertions compare.
    clip.samples = std::make_shared<std::vector<std::int16_t>>(100, 1000);
    return clip;
}

class AudioManagerTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The clips are registered before a test body touches the singleton, so its lookups by
        // path plus name can find them.
        for (std::string_view name : AudioManagerSingleton::AUDIO_CLIPS) {
            Resources::addAudioClip(std::string(CoreConstants::GAME_CONFIG_AUDIO_PATH).append(name), namedClip(name));
        }
        // Every menu screen carries the per-screen audio component.
        for (std::string_view name : {CoreConstants::SCENE_MAIN_MENU, CoreConstants::SCENE_UPGRADES,
                                      CoreConstants::SCENE_SHOP}) {
            Screens::override(std::string(name), [] { GameObject::create("Audio").addComponent<AudioManager>(); });
        }
    }
    AudioOutput::Channel musicChannel() { return channelOf(AudioManagerSingleton::Instance().audioSourceBackgroundMusic); }
    AudioOutput::Channel effectsChannel() { return channelOf(AudioManagerSingleton::Instance().audioSourceSoundEffects); }
    // A source opens its platform channel on first use: a probe effect opens it and names it.
    AudioOutput::Channel channelOf(const Handle<AudioSource>& source) {
        // Each call adds a probe to oneShots and takes it off again, so size checks still hold:
        // two recorded effects become three, then two. Music checks are unaffected because they
        // read plays.
        source->playOneShot(std::make_shared<const AudioClip>(namedClip("probe")));
        const AudioOutput::Channel id = fakes.audio->oneShots.back().first;
        fakes.audio->oneShots.pop_back();
        return id;
    }
    // Keeps the order of the plays and any repeats, so a restarted track would show up as a second
    // entry.
    std::vector<std::string> playsOn(AudioOutput::Channel channel) const {
        std::vector<std::string> names;
        for (const auto& [id, name] : fakes.audio->plays) {
            if (id == channel) names.push_back(name);
        }
        return names;
    }
};

TEST_F(AudioManagerTest, MenuMusicStartsOnceAndPlaysOnAcrossMenuScreens) {
    Navigation::navigateToMain();
    runFrames(2);
    Navigation::navigateToUpgrades();
    runFrames(2);
    Navigation::navigateToShopSkins();
    runFrames(2);
    const AudioOutput::Channel music = musicChannel();
    // Three menu screens were opened, yet one play is recorded. A restart on each screen would
    // give three entries.
    EXPECT_EQ(playsOn(music), std::vector<std::string>{"background_menus"});
    EXPECT_TRUE(fakes.audio->channels[music].playing);
    EXPECT_TRUE(fakes.audio->channels[music].loop);
    EXPECT_EQ(GameObject::find("/AudioManagerSingleton"), &AudioManagerSingleton::Instance().gameObject());
}

TEST_F(AudioManagerTest, GameMusicReplacesTheMenuMusicOnceAndMenusSwitchBack) {
    AudioManagerSingleton& manager = AudioManagerSingleton::Instance();
    manager.playSoundBackgroundInMenus();
    manager.playSoundBackgroundInGame();
    // The repeated request must not restart the track: the list below has two entries, not three.
    manager.playSoundBackgroundInGame();
    const AudioOutput::Channel music = musicChannel();
    EXPECT_EQ(playsOn(music), (std::vector<std::string>{"background_menus", "background_in_game"}));
    EXPECT_EQ(fakes.audio->channels[music].clip, "background_in_game");
    EXPECT_TRUE(fakes.audio->channels[music].loop);
    manager.playSoundBackgroundInMenus();
    EXPECT_EQ(fakes.audio->channels[music].clip, "background_menus");
}

TEST_F(AudioManagerTest, ScreenStartAppliesTheVolumeSettings) {
    ModuleGameDataManager::setUserDataValue("soundEffectsVolume", "0");
    Navigation::navigateToMain();
    runFrames(2);
    EXPECT_FLOAT_EQ(fakes.audio->channels[musicChannel()].volume, 0.3f);  // the default setting
    EXPECT_FLOAT_EQ(fakes.audio->channels[effectsChannel()].volume, 0.0f);
    // Text that is not a number ends up as volume 0, not as the default 0.3. It is checked after
    // the next screen has started, since that is when settings are applied.
    ModuleGameDataManager::setUserDataValue("backgroundMusicVolume", "not a number");
    Navigation::navigateToUpgrades();
    runFrames(2);
    EXPECT_FLOAT_EQ(fakes.audio->channels[musicChannel()].volume, 0.0f);
}

TEST_F(AudioManagerTest, EffectsOverlapOnTheirChannelAndMissingClipsAreSilent) {
    AudioManagerSingleton& manager = AudioManagerSingleton::Instance();
    manager.playSoundBackgroundInMenus();
    manager.playSoundButtonClick();
    manager.playSoundUpgradeUnlock();
    manager.playSoundEffect("no_such_clip");
    const AudioOutput::Channel effects = effectsChannel();
    // Three effects were requested but the unknown name adds no record. Stopping here on a wrong
    // size keeps the indexing below in range.
    ASSERT_EQ(fakes.audio->oneShots.size(), 2u);
    EXPECT_EQ(fakes.audio->oneShots[0], std::make_pair(effects, std::string("button_click")));
    EXPECT_EQ(fakes.audio->oneShots[1], std::make_pair(effects, std::string("upgrade_unlock")));
    EXPECT_TRUE(fakes.audio->channels[musicChannel()].playing);  // effects never interrupt the music

    // A clip whose resource was missing at loading is kept as none: its requests do nothing.
    AudioManagerSingleton::audioClips["button_click"] = nullptr;
    manager.playSoundButtonClick();
    EXPECT_EQ(fakes.audio->oneShots.size(), 2u);
    manager.stopCurrentSoundEffect();
    EXPECT_FALSE(fakes.audio->channels[effects].playing);
}

TEST_F(AudioManagerTest, ClipsLoadFromTheirResourcePaths) {
    AudioManagerSingleton::Instance();
    for (std::string_view name : AudioManagerSingleton::AUDIO_CLIPS) {
        SCOPED_TRACE(std::string(name));
        const auto found = AudioManagerSingleton::audioClips.find(name);
        ASSERT_NE(found, AudioManagerSingleton::audioClips.end());
        // A key can be present with a null clip, so presence and value are checked separately
        // before the name is read.
        ASSERT_TRUE(found->second);
        EXPECT_EQ(found->second->name, name);
    }
}

}  // namespace
}  // namespace orbavel
