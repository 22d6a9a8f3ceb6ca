#include "desktop/GameRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "common/Utils.h"
#include "desktop/DesktopDeviceIdentity.h"
#include "desktop/DesktopLinkOpener.h"
#include "desktop/DesktopPackageLookup.h"
#include "desktop/DesktopReachability.h"
#include "desktop/DesktopScreenReadback.h"
#include "desktop/DesktopScreenServices.h"
#include "desktop/DesktopShareSheet.h"
#include "desktop/DesktopWindow.h"
#include "desktop/FirstScreen.h"
#include "desktop/FrameOverlay.h"
#include "desktop/FrameReadback.h"
#include "desktop/PointerInput.h"
#include "desktop/ReplayScript.h"
#include "desktop/SceneDump.h"
#include "desktop/SceneGatherer.h"
#include "desktop/SceneRenderer.h"
#include "desktop/SdlAudioOutput.h"
#include "desktop/UiGatherer.h"
#include "desktop/UiRenderer.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Display.h"
#include "engine/FrameTimes.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Screens.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "online/OnlineSaveManager.h"
#include "profile/FileAnalyticsSink.h"
#include "shell/PngEncoder.h"

namespace orbavel::desktop {

namespace {

constexpr float FIXED_FRAME_SECONDS = 1.0f / 60.0f;
constexpr std::uint32_t FIXED_RUN_SEED = 1;
constexpr float LONGEST_REAL_FRAME = 0.1f;  // a stall (window drag, debugger) is not a time jump

// Everything that needs the GL context, made after it and destroyed before it.
struct Drawing {
    GlTextures textures;
    std::unique_ptr<FontAtlas> font = FontAtlas::loadDefault();
    SceneGatherer gatherer;
    SceneRenderer scene;
    UiRenderer ui;
    FrameRateCounter frameRate;
    bool showFrameRate = false;

    // The software renderer of headless runs smooths edges in the tone map: multisampling there
    // would double the time of every frame.
    Drawing(GlslDialect dialect, bool headless)
        : scene(dialect, textures, headless ? 0 : HdrPasses::SAMPLES), ui(dialect, textures, font.get()) {}

    void draw(int width, int height) {
        FrameTimer preparation(FramePart::DrawPreparation);
        const RenderFrame& frame = gatherer.gather();
        scene.prepare(frame, width, height);
        UiDrawList items = gatherUi();
        if (showFrameRate) appendFrameOverlay(items, frameRate, width, height);
        preparation.stop();
        const FrameTimer submission(FramePart::DrawSubmission);
        scene.submit(frame);
        ui.draw(items, width, height);
        textures.releaseUnusedSprites();
    }
};

// What the parts of the frame before left out of its time (end-of-frame work, events, replay
// outputs) joins it, so its bar in the frame graph is as long as the frame was. The frame closes
// when the next one starts.
void chargeRestOfFrame(std::optional<std::chrono::steady_clock::time_point>& loopStart) {
    const auto now = std::chrono::steady_clock::now();
    if (loopStart) {
        const float whole = std::chrono::duration<float, std::milli>(now - *loopStart).count();
        FrameTimes::add(FramePart::RestOfFrame, std::max(whole - FrameTimes::total(FrameTimes::current), 0.0f));
    }
    loopStart = now;
}

float realSecondsSinceLastCall() {
    static Uint64 last = SDL_GetPerformanceCounter();
    const Uint64 now = SDL_GetPerformanceCounter();
    const float seconds = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
    last = now;
    return seconds;
}

// Exit status 1: a run that failed; 2: options that cannot run (as for bad arguments).
int fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "orbavel: %s\n", message.c_str());
    return status;
}

// The desktop's platform services and render hook for as long as the window is open: they need
// its GL context and audio device, so they leave before it does, on every way out.
class DesktopServices {
public:
    DesktopServices() {
        Platform::install(std::make_shared<DesktopScreenReadback>());
        Platform::install(std::shared_ptr<ShareSheet>(std::make_shared<DesktopShareSheet>()));
        Platform::install(std::shared_ptr<Gallery>(std::make_shared<DesktopGallery>()));
        Platform::install(std::shared_ptr<LinkOpener>(std::make_shared<DesktopLinkOpener>()));
        Platform::install(std::shared_ptr<DeviceIdentity>(std::make_shared<DesktopDeviceIdentity>()));
        Platform::install(std::shared_ptr<PackageLookup>(std::make_shared<DesktopPackageLookup>()));
        Platform::install(std::shared_ptr<ScreenSleep>(std::make_shared<DesktopScreenSleep>()));
        Platform::install(std::shared_ptr<ScreenOrientation>(std::make_shared<DesktopScreenOrientation>()));
        Platform::install(std::shared_ptr<Reachability>(
            std::make_shared<DesktopReachability>(OnlineSaveManager::configuration().API_HOST)));
        Platform::install(std::shared_ptr<AnalyticsSink>(
            std::make_shared<FileAnalyticsSink>(DataFolder::path() / "analytics.jsonl")));
        if (auto audio = SdlAudioOutput::open()) Platform::install(std::shared_ptr<AudioOutput>(audio));
    }
    ~DesktopServices() {
        World::setRenderHook(nullptr);
        Platform::reset();
    }
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;
};

// A replay's dump-scene and screenshot lines, once their frame has run.
void writeReplayOutputs(const std::vector<ReplayEvent>& events) {
    for (const ReplayEvent& event : events) {
        const auto* output = std::get_if<ReplayOutput>(&event);
        if (!output) continue;
        if (output->kind == ReplayOutput::Kind::SceneDump) writeSceneDump(output->file, Screens::current());
        else writePngFile(output->file, readFrame(Display::width(), Display::height()));
    }
}

}  // namespace

int runGameWindow(const GameOptions& options) {
    EngineLog::setSink([](const std::string& line) { Utils::debugLog(line); });
    std::optional<ReplayScript> replay;
    if (options.replay) {
        try {
            replay = ReplayScript::load(*options.replay);
        } catch (const std::exception& e) {
            return fail(std::string("replay: ") + e.what());
        }
    }

    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<Drawing> drawing;
    try {
        window = std::make_unique<DesktopWindow>(WindowOptions{options.width, options.height, "Orbavel", GlslDialect::Gl33Core});
        drawing = std::make_unique<Drawing>(window->dialect(), window->isHeadless());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    const DesktopServices services;
    PointerInput pointer;
    auto updateGeometry = [&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->handle(), &w, &h);
        pointer.setGeometry(w, h, window->drawableWidth(), window->drawableHeight());
        Display::setSize(window->drawableWidth(), window->drawableHeight());
    };
    updateGeometry();

    // A run on the fixed clock is a function of its options and its script: the rules draw the
    // same numbers every time, so two runs of one replay save the same bytes.
    const bool fixedRun = options.frames > 0 || replay.has_value();
    if (fixedRun) Random::seed(FIXED_RUN_SEED);
    if (options.system) {
        try {
            useStartingSystem(*options.system);
        } catch (const std::exception& e) {
            return fail(e.what());
        }
    }
    if (!loadFirstScreen(options.screen))
        return fail("unknown screen '" + options.screen.value_or("") + "' (known: " + knownScreenNames() + ")", 2);

    if (fixedRun) Time::useFixedClock(FIXED_FRAME_SECONDS);
    else Time::setClock([] { return std::min(realSecondsSinceLastCall(), LONGEST_REAL_FRAME); });
    realSecondsSinceLastCall();

    World::setRenderHook([&] { drawing->draw(Display::width(), Display::height()); });
    int status = 0;
    bool running = true;
    std::int64_t frame = 0;
    std::optional<std::chrono::steady_clock::time_point> loopStart;
    for (; running && (options.frames == 0 || frame < options.frames); ++frame) {
        chargeRestOfFrame(loopStart);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateGeometry();
            switch (pointer.handle(event)) {
                case PointerAction::Quit: running = false; break;
                case PointerAction::ToggleFrameCounter: drawing->showFrameRate = !drawing->showFrameRate; break;
                case PointerAction::None: break;
            }
        }
        if (replay) {
            try {
                replay->feed(frame);
            } catch (const ReplayScriptError& e) {
                status = fail("replay: " + options.replay->string() + ", " + e.what());
                break;  // the scene dump still shows where the script stood
            }
        }
        pointer.beforeFrame();
        World::runFrame();
        if (replay) {
            try {
                writeReplayOutputs(replay->eventsOf(frame));
            } catch (const std::exception& e) {
                status = fail(e.what());
                break;
            }
        }
        if (Application::isQuitRequested()) running = false;
        if (fixedRun) drawing->frameRate.addFrame(realSecondsSinceLastCall());
        else drawing->frameRate.addFrame(Time::unscaledDeltaTime());
        // The last frame is read back before it is swapped away.
        const bool last = !running || (options.frames > 0 && frame + 1 == options.frames);
        if (last && options.screenshot) {
            try {
                writePngFile(*options.screenshot, readFrame(Display::width(), Display::height()));
            } catch (const std::exception& e) {
                status = fail(e.what());  // the scene dump is still written
            }
        }
        const FrameTimer swap(FramePart::Swap);
        window->swap();
    }
    if (options.dumpScene) {
        try {
            writeSceneDump(*options.dumpScene, Screens::current());
        } catch (const std::exception& e) {
            status = fail(e.what());
        }
    }
    World::destroySceneObjects();
    return status;
}

}  // namespace orbavel::desktop
