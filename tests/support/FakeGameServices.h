/*
 * Stands in for the game-services account, so a test can steer sign-in and read back the
 * achievements and scores that were sent. The public fields are both the script and the record.
 * Sign-in callbacks run inside authenticate() or later from answerPendingSignIns(), while progress
 * and score reports call back at once, whatever `deferred` says.
 */
#pragma once
// A scriptable game-services account: answers every call with `answer`, at once or, with
// `deferred`, when the test calls answerPendingSignIns(); records what was reported.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "profile/GameServices.h"

namespace orbavel::testing {

class FakeGameServices : public GameServices {
public:
    bool active = true;
    bool authenticated = true;
    bool userOffline = false;
    bool answer = true;
    bool deferred = false;         // sign-ins wait for answerPendingSignIns
    bool throwOnSignIn = false;    // the request itself fails
    int signIns = 0;
    std::vector<Done> pendingSignIns;
    std::vector<std::pair<std::string, double>> progressReports;
    std::vector<std::pair<std::int64_t, std::string>> scoreReports;

    bool isActive() const override { return active; }
    std::optional<LocalUser> localUser() const override {
        if (!active) return std::nullopt;
        return LocalUser{authenticated, userOffline, "player-1"};
    }
    void authenticate(Done done) override {
        // Counted before the throw, so a request that fails outright still shows in signIns,
        // though its `done` is not called.
        ++signIns;
        if (throwOnSignIn) throw std::runtime_error("sign-in service unavailable");
        if (deferred) {
            pendingSignIns.push_back(std::move(done));
            return;
        }
        // Set before `done` runs, so the callback already sees the player signed in. A refusal
        // leaves the flag as it was.
        if (answer) authenticated = true;
        done(answer);
    }
    void answerPendingSignIns() {
        // Moved out first because a callback may call authenticate() again and push onto
        // pendingSignIns, which would invalidate a loop over that vector. Such a request waits for
        // the next call.
        std::vector<Done> waiting = std::move(pendingSignIns);
        pendingSignIns.clear();
        for (Done& done : waiting) {
            if (answer) authenticated = true;
            done(answer);
        }
    }
    void reportProgress(std::string_view achievementId, double percent, Done done) override {
        progressReports.emplace_back(std::string(achievementId), percent);
        done(answer);
    }
    void reportScore(std::int64_t score, std::string_view leaderboardId, Done done) override {
        scoreReports.emplace_back(score, std::string(leaderboardId));
        done(answer);
    }
};

}  // namespace orbavel::testing
