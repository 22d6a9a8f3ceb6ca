#pragma once
// Test helpers: a component that writes each callback it receives into a shared log.
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace orbavel::testing {

using Log = std::vector<std::string>;

class Recorder : public Component {
public:
    explicit Recorder(Log& log, std::string label = "") : log(&log), label(std::move(label)) {}
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onTriggerEnter(GameObject& other) override { note("trigger " + other.name()); }

private:
    void note(const std::string& what) { log->push_back(label.empty() ? what : label + " " + what); }
    Log* log;  // owned by the test, outlives every frame it runs
    std::string label;
};

}  // namespace orbavel::testing
