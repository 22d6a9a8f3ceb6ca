#pragma once
// The game-services account as the profile uses it: sign-in, achievement progress, scores. The
// desktop build has no such platform (NoGameServices); tests install a fake that answers either way.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orbavel {

class GameServices {
public:
    struct LocalUser {
        bool authenticated = false;
        bool offline = false;  // the only state the game tests
        std::string playerId;  // read only while signed in
    };
    using Done = std::function<void(bool success)>;

    virtual ~GameServices() = default;
    virtual bool isActive() const = 0;
    virtual std::optional<LocalUser> localUser() const = 0;
    // Completions arrive on the main thread, in a later frame on a real platform.
    virtual void authenticate(Done done) = 0;
    virtual void reportProgress(std::string_view achievementId, double percent, Done done) = 0;
    virtual void reportScore(std::int64_t score, std::string_view leaderboardId, Done done) = 0;

    static GameServices& current();
    static void install(std::unique_ptr<GameServices> services);
    static void reset();
};

class NoGameServices : public GameServices {
public:
    bool isActive() const override { return false; }
    std::optional<LocalUser> localUser() const override { return std::nullopt; }
    void authenticate(Done done) override { done(false); }
    void reportProgress(std::string_view, double, Done done) override { done(false); }
    void reportScore(std::int64_t, std::string_view, Done done) override { done(false); }
};

}  // namespace orbavel
