/*
 * Brings the process to a known state before a test and removes its temporary folder afterwards.
 * SetUp resets the holders first, because a later reset would undo the clock, fakes, folder and
 * seed it puts in place.
 */
#include "support/OrbavelTest.h"

#include <random>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Holders.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace orbavel::testing {

void resetAllHolders() { Holders::resetAll(); }

void OrbavelTest::SetUp() {
    resetAllHolders();
    Time::useFixedClock(1.0f / 60.0f);
    fakes = FakePlatform{};
    fakes.install();
    DataFolder::setPathForTests(tempDir() / "data");
    Random::seed(1234);
}

void OrbavelTest::runFrames(int count) {
    for (int i = 0; i < count; ++i) World::runFrame();
}

void OrbavelTest::TearDown() {
    if (!temp.empty()) {
        // The error_code overload reports a failed removal here instead of throwing out of
        // TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(temp, ignored);
    }
}

const std::filesystem::path& OrbavelTest::tempDir() {
    // Made on first use and then kept; the random number separates tests of the same suite.
    if (temp.empty()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::random_device device;
        temp = std::filesystem::temp_directory_path() /
               ("orbavel-" + std::string(info->test_suite_name()) + "-" + std::to_string(device()));
        std::filesystem::create_directories(temp);
    }
    return temp;
}

}  // namespace orbavel::testing
