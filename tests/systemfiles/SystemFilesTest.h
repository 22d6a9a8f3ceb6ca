#pragma once
// Fixture for the system files: a fresh profile with every default setting, captured log lines
// with debug logging on, and the one-sun example system of the file format.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/GameConfigConstants.h"
#include "common/Utils.h"
#include "simulation/SimulationTest.h"

namespace orbavel::testing {

class SystemFilesTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        GameConfigConstants::DEBUG_LOG_ENABLED = true;
        Utils::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    bool logged(std::string_view text) const {
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    static std::string contents(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> logLines;
};

// One sun at the origin placed by the player, realistic engine, default skybox, camera rig at
// (-1460.9246, 956.8965, -5823.389) without rotation: the example of the file format.
inline constexpr const char* ONE_SUN_FILE =
    "SKYBOX_MATERIAL_ID=skybox_default\n"
    "PARAMETER_PARTICLES_COUNT=1\n"
    "PARAMETER_PARTICLE_LOCATION_X_0=0\n"
    "PARAMETER_PARTICLE_LOCATION_Y_0=0\n"
    "PARAMETER_PARTICLE_LOCATION_Z_0=0\n"
    "PARAMETER_PARTICLE_VELOCITY_X_0=0\n"
    "PARAMETER_PARTICLE_VELOCITY_Y_0=0\n"
    "PARAMETER_PARTICLE_VELOCITY_Z_0=0\n"
    "PARAMETER_PARTICLE_SCALE_X_0=1473.18\n"
    "PARAMETER_PARTICLE_SCALE_Y_0=1473.18\n"
    "PARAMETER_PARTICLE_SCALE_Z_0=1473.18\n"
    "PARAMETER_PARTICLE_MASS_0=2500000\n"
    "PARAMETER_PARTICLE_TRAIL_TIME_0=15\n"
    "PARAMETER_PARTICLE_MANUALLY_ADDED_0=True\n"
    "PARAMETER_PARTICLE_MATERIAL_ID_0=SUN\n"
    "CAMERA_LOCATION_X=-1460.925\n"
    "CAMERA_LOCATION_Y=956.8965\n"
    "CAMERA_LOCATION_Z=-5823.389\n"
    "CAMERA_ROTATION_X=0\n"
    "CAMERA_ROTATION_Y=0\n"
    "CAMERA_ROTATION_Z=0\n"
    "CAMERA_ROTATION_W=1\n"
    "REALISTIC_GRAVITY_ENGINE=True\n";

}  // namespace orbavel::testing
