#pragma once
// Base fixture: every test starts from process-start state: an empty World, a fixed clock of
// 1/60 s per frame, fresh fake platform services (`fakes`), a private data folder of its own
// (removed afterwards) and a seeded random source.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/FakePlatform.h"

namespace orbavel::testing {

class OrbavelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs whole frames on the fixed clock.
    static void runFrames(int count);

    // A fresh empty folder for this test, removed afterwards.
    const std::filesystem::path& tempDir();

    FakePlatform fakes;

private:
    std::filesystem::path temp;
};

// Puts every registered holder back to its process-start values. That drops the fake platform
// and the test's data folder as well; OrbavelTest::SetUp is what installs them.
void resetAllHolders();

}  // namespace orbavel::testing
