#pragma once
// Screens: the game's full screens by name ("SplashScreen", "Main", "GameScene", ...).
//   Screens::add("Main", [] { buildMainScreen(); });   // src/screens, at start-up
//   Screens::load("Main");   // at the end of this frame: the scene is replaced
// Loading destroys every object not marked persistent (GameObject::dontDestroyOnLoad), with
// their onDestroy, then runs the builder. An unknown name is logged and changes nothing.
// add registrations last for the process; override replaces one until the next reset (tests).
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace orbavel {

class Screens {
public:
    Screens() = delete;
    using Builder = std::function<void()>;
    static void add(std::string name, Builder build);
    static void override(std::string name, Builder build);
    static bool exists(std::string_view name);

    // Replaces the scene at the end of the current frame; the last request of a frame wins.
    // Returns false (and logs) for an unknown name.
    static bool load(std::string_view name);
    // Replaces the scene now; for start-up and tools. Called inside a frame it acts as load().
    static bool loadNow(std::string_view name);
    // The screen built last; empty before the first.
    static const std::string& current() { return shown; }

    static void reset();  // drops the overrides and forgets the current screen

private:
    static const Builder* find(std::string_view name);
    static void replaceScene(const std::string& name);
    static inline std::map<std::string, Builder, std::less<>> builders;
    static inline std::map<std::string, Builder, std::less<>> overrides;
    static inline std::string shown;
};

}  // namespace orbavel
