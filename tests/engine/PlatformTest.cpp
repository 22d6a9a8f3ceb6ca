/*
 * Checks the services reached through Platform, the choice of the data folder, and audio
 * components playing on platform channels. Tests built on the OrbavelTest fixture read the calls
 * back from its fakes. The headless test has no fixture, so it resets the holders itself, before
 * it starts and again at its end.
 */
#include "engine/Platform.h"

#include <fstream>

#include "engine/AudioSource.h"
#include "engine/DataFolder.h"
#include "engine/Display.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

class PlatformTest : public testing::OrbavelTest {};

TEST(DataFolder, ResolvesFromTheEnvironment) {
    struct Row { const char* dataDir; const char* xdg; const char* home; const char* expected; };
    // The first usable entry wins: dataDir is taken as it stands, while xdg and home have a
    // subfolder appended. An empty dataDir counts as unset, like a null one.
    const Row rows[] = {
        {"/data/override", "/xdg", "/home/u", "/data/override"},
        {"", "/xdg", "/home/u", "/xdg/orbavel"},
        {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/orbavel"},  // relative XDG ignored
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/orbavel"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(DataFolder::resolve(row.dataDir, row.xdg, row.home), std::filesystem::path(row.expected));
    }
    // With no variable set, just the last part of the path is checked, so the test does not depend
    // on where the fallback lies.
    EXPECT_EQ(DataFolder::resolve(nullptr, nullptr, nullptr).filename(), "orbavel-data");
}

TEST_F(PlatformTest, DataFolderExistsOnceAskedFor) {
    const auto folder = DataFolder::path();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the next line looks for it.
    std::ofstream(folder / "probe.txt") << "x";
    EXPECT_TRUE(std::filesystem::exists(folder / "probe.txt"));
}

TEST_F(PlatformTest, InstalledFakesReceiveTheCalls) {
    Platform::analytics().sendEvent("Scene Loaded", {{"Main", std::int64_t{1}}});
    Platform::linkOpener().openLink("https://example.invalid/game");
    ASSERT_EQ(fakes.analytics->events.size(), 1u);
    EXPECT_EQ(fakes.analytics->events[0].first, "Scene Loaded");
    EXPECT_EQ(std::get<std::int64_t>(fakes.analytics->events[0].second.at("Main")), 1);
    EXPECT_EQ(fakes.links->opened, (std::vector<std::string>{"https://example.invalid/game"}));
}

TEST(HeadlessPlatform, AnswersHarmlessly) {
    testing::resetAllHolders();
    Display::setSize(8, 4);
    EXPECT_TRUE(Platform::reachability().isInternetReachable());
    EXPECT_FALSE(Platform::packageLookup().isInstalled("any.package"));
    EXPECT_THROW(Platform::gallery().insertImage("x.png", "x", ""), std::runtime_error);
    const RgbImage image = Platform::screenReadback().readScreen();
    EXPECT_EQ(image.width, 8);
    // The image takes its size from Display and holds three values per pixel, here 8 * 4 * 3 = 96.
    EXPECT_EQ(image.pixels.size(), 8u * 4u * 3u);
    AudioOutput& audio = Platform::audio();
    const auto channel = audio.openChannel();
    audio.play(channel, AudioClip{"music"}, true);
    EXPECT_TRUE(audio.isPlaying(channel));
    audio.stop(channel);
    EXPECT_FALSE(audio.isPlaying(channel));
    testing::resetAllHolders();
}

}  // namespace
}  // namespace orbavel

namespace orbavel {
namespace {

class AudioSourceTest : public testing::OrbavelTest {};

TEST_F(AudioSourceTest, ChannelPlaysThroughThePlatformAndClosesWithTheComponent) {
    GameObject& manager = GameObject::create("AudioManagerSingleton");
    AudioSource& music = manager.addComponent<AudioSource>();
    AudioSource& effects = manager.addComponent<AudioSource>();
    music.play();  // no clip: nothing
    EXPECT_FALSE(music.isPlaying());

    music.clip = std::make_shared<const AudioClip>(AudioClip{"background_menus"});
    music.loop = true;
    // Out of range on purpose: the channel must receive 1.0, the upper limit.
    music.setVolume(1.5f);
    music.play();
    effects.setVolume(0.0f);
    effects.playOneShot(std::make_shared<const AudioClip>(AudioClip{"button_click"}));
    // A null clip is ignored, which is why one one-shot is expected below and not two.
    effects.playOneShot(nullptr);
    ASSERT_EQ(fakes.audio->channels.size(), 2u);
    // Music uses its channel before effects does, so the test takes the first entry as the music
    // channel and the last as the effects channel. The reference points into the container and
    // must not be used once the channels close below.
    const auto& musicChannel = fakes.audio->channels.begin()->second;
    EXPECT_EQ(musicChannel.clip, "background_menus");
    EXPECT_TRUE(musicChannel.loop);
    EXPECT_EQ(musicChannel.volume, 1.0f);
    EXPECT_EQ(fakes.audio->oneShots.size(), 1u);
    EXPECT_EQ(fakes.audio->channels.rbegin()->second.volume, 0.0f);
    EXPECT_TRUE(music.isPlaying());

    manager.destroy();
    // The components go with their object when the frame runs, and both channels must close with
    // them.
    runFrames(1);
    EXPECT_TRUE(fakes.audio->channels.empty());
}

}  // namespace
}  // namespace orbavel
