/*
 * Steps saved systems forward in time and checks the written result, first through
 * SystemSimulation and then through the command line in SimulateCommand. Input files are built by
 * writeSystem with only count, engine, masses, positions and speeds, and results are read back as
 * key/value pairs by rowsOf. Two reference functions repeat the gravity laws on plain Body
 * records, and their numbers are formatted like the file's before they are compared. The order of
 * float operations in them matters, because a different rounding could change the digits.
 */
#include "systemfiles/SystemSimulation.h"

#include <cmath>
#include <sstream>

#include "common/KeyValueRows.h"
#include "common/NumberText.h"
#include "common/TextFile.h"
#include "systemfiles/SimulateCommand.h"
#include "systemfiles/SystemFilesTest.h"

namespace orbavel {
namespace {

struct Body {
    float mass;
    glm::vec3 location;
    glm::vec3 speed;
};

// The two laws written out again from the rules, one float32 operation at a time, so the tool is
// checked against something that shares none of the engine's code.
void referenceRealisticStep(std::vector<Body>& bodies, float G) {
    // Forces are summed for all bodies before any of them moves, so every pull is computed from
    // the positions at the start of the step.
    std::vector<glm::vec3> forces(bodies.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        for (std::size_t j = 0; j < bodies.size(); ++j) {
            if (j == i) continue;
            const float dx = bodies[j].location.x - bodies[i].location.x;
            const float dy = bodies[j].location.y - bodies[i].location.y;
            const float dz = bodies[j].location.z - bodies[i].location.z;
            const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
            // A distance below 1 counts as 1, which limits the force between close bodies and
            // avoids a division by zero when two share a place.
            const float clamped = r < 1.0f ? 1.0f : r;
            const float f = G * bodies[i].mass * bodies[j].mass / (clamped * clamped);
            forces[i].x += dx * f / clamped;
            forces[i].y += dy * f / clamped;
            forces[i].z += dz * f / clamped;
        }
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // The force becomes an acceleration by dividing by the body's own mass, so masses must not
        // be zero. The location then uses the speed just updated, not the old one.
        bodies[i].speed.x += forces[i].x / bodies[i].mass;
        bodies[i].speed.y += forces[i].y / bodies[i].mass;
        bodies[i].speed.z += forces[i].z / bodies[i].mass;
        bodies[i].location += bodies[i].speed;
    }
}

void referenceLegacyStep(std::vector<Body>& bodies, float G) {
    // Each pair is visited once and both speeds change at once. Locations wait until all pairs are
    // done, so later pairs still see the old positions.
    for (std::size_t i = 0; i + 1 < bodies.size(); ++i) {
        for (std::size_t j = i + 1; j < bodies.size(); ++j) {
            const glm::vec3 d = bodies[j].location - bodies[i].location;
            const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            const float q = length * length;
            // Bodies closer than about 0.00001 do not pull on each other, which keeps the
            // divisions below away from zero. The comparison is made in double, where 1e-10 is not
            // rounded to a float first.
            if (static_cast<double>(q) <= 1e-10) continue;
            // The offset d is not divided by its length, so this pull falls with the distance and
            // not with its square: at distance 10 the factor is 10 / 100 = 0.1 times G and the
            // other mass.
            const float toJ = G * bodies[j].mass / q;
            const float toI = G * bodies[i].mass / q;
            // d points from i to j, so adding it pulls i towards j and subtracting it pulls j
            // towards i.
            bodies[i].speed.x += d.x * toJ, bodies[i].speed.y += d.y * toJ, bodies[i].speed.z += d.z * toJ;
            bodies[j].speed.x -= d.x * toI, bodies[j].speed.y -= d.y * toI, bodies[j].speed.z -= d.z * toI;
        }
    }
    for (Body& body : bodies) body.location += body.speed;
}

class SystemSimulationTest : public testing::SystemFilesTest {
protected:
    // Bodies whose plain average is exactly the origin, so loading moves nothing.
    static std::vector<Body> threeBodies() {
        return {{1000.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.1f}},
                {10.0f, {3000.0f, 10.0f, 0.0f}, {0.0f, 5.0f, 0.0f}},
                {10.0f, {-3000.0f, -10.0f, 0.0f}, {0.0f, -5.0f, -0.25f}}};
    }
    std::filesystem::path writeSystem(const std::vector<Body>& bodies, bool realistic, const char* name = "in.ssi") {
        // No camera, scale or skybox is written, so loading such a file also relies on the
        // defaults for those.
        std::vector<std::string> rows{"PARAMETER_PARTICLES_COUNT=" + std::to_string(bodies.size()),
                                      std::string("REALISTIC_GRAVITY_ENGINE=") + (realistic ? "True" : "False")};
        const char xyz[] = {'X', 'Y', 'Z'};
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const std::string index = "_" + std::to_string(i);
            rows.push_back("PARAMETER_PARTICLE_MASS" + index + "=" + NumberText::formatFloat(bodies[i].mass));
            for (int c = 0; c < 3; ++c) {
                rows.push_back(std::string("PARAMETER_PARTICLE_LOCATION_") + xyz[c] + index + "=" +
                               NumberText::formatFloat(bodies[i].location[c]));
                rows.push_back(std::string("PARAMETER_PARTICLE_VELOCITY_") + xyz[c] + index + "=" +
                               NumberText::formatFloat(bodies[i].speed[c]));
            }
        }
        const auto file = tempDir() / name;
        TextFile::replaceWithLines(file, rows);
        return file;
    }
    static std::map<std::string, std::string> rowsOf(const std::filesystem::path& file) {
        return KeyValueRows::getKeyValuePairsFromDataRows(TextFile::readLines(file));
    }
};

TEST_F(SystemSimulationTest, StepsMatchAnIndependentFloat32Reference) {
    struct Row { bool realistic; float G; void (*step)(std::vector<Body>&, float); };
    // The two G values have to match the engine's own, since the comparison below is on exact
    // text.
    const Row rows[] = {{true, 150.0f, referenceRealisticStep}, {false, 0.051f, referenceLegacyStep}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.realistic ? "realistic" : "legacy");
        std::vector<Body> reference = threeBodies();
        const auto in = writeSystem(reference, row.realistic);
        const auto out = tempDir() / "out.ssi";
        SystemSimulation::run(in, 40, out);
        for (int s = 0; s < 40; ++s) row.step(reference, row.G);

        const auto result = rowsOf(out);
        // The references know nothing of merging, so the bodies must stay far enough apart for all
        // 40 steps. A count of 3 confirms it.
        ASSERT_EQ(result.at("PARAMETER_PARTICLES_COUNT"), "3");
        EXPECT_EQ(result.at("REALISTIC_GRAVITY_ENGINE"), row.realistic ? "True" : "False");
        const char xyz[] = {'X', 'Y', 'Z'};
        for (std::size_t i = 0; i < reference.size(); ++i) {
            for (int c = 0; c < 3; ++c) {
                const std::string key = std::string("_") + xyz[c] + "_" + std::to_string(i);
                // Both sides are compared as text, so they must agree in every digit the file
                // keeps, not in bits beyond that.
                EXPECT_EQ(result.at("PARAMETER_PARTICLE_LOCATION" + key), NumberText::formatFloat(reference[i].location[c])) << key;
                EXPECT_EQ(result.at("PARAMETER_PARTICLE_VELOCITY" + key), NumberText::formatFloat(reference[i].speed[c])) << key;
            }
        }
    }
}

TEST_F(SystemSimulationTest, TouchingBodiesMergeKeepingMassAndMomentum) {
    // Spheres of radius about 230 and 115, 100 apart: they touch from the start.
    const auto in = writeSystem({{100.0f, {-50.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}, {10.0f, {50.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}},
                                true);
    // Input and output are the same path here, so the file has to be read in full before it is
    // replaced.
    SystemSimulation::run(in, 3, in);
    const auto result = rowsOf(in);
    ASSERT_EQ(result.at("PARAMETER_PARTICLES_COUNT"), "1");
    EXPECT_EQ(result.at("PARAMETER_PARTICLE_MASS_0"), "110");
    // Momentum 100 × 2 along x, and the pair's pull on each other cancels.
    EXPECT_NEAR(*NumberText::parseFloat(result.at("PARAMETER_PARTICLE_VELOCITY_X_0")), 200.0f / 110.0f, 1e-4f);
}

TEST_F(SystemSimulationTest, SameFileSteppedTwiceGivesTheSameBytes) {
    const auto in = writeSystem(threeBodies(), true);
    // In one process, so nothing a run leaves behind may change the next.
    SystemSimulation::run(in, 25, tempDir() / "first.ssi");
    // Both runs start from the same input, which is not overwritten because each has its own
    // output file.
    SystemSimulation::run(in, 25, tempDir() / "second.ssi");
    EXPECT_EQ(contents(tempDir() / "first.ssi"), contents(tempDir() / "second.ssi"));
}

TEST_F(SystemSimulationTest, CommandLineWritesBackToTheInputByDefault) {
    const auto in = writeSystem(threeBodies(), false);
    std::ostringstream messages;
    // With 0 steps the bodies do not move, and without --out the result goes back to the input
    // file.
    EXPECT_EQ(SimulateCommand::run({in.string(), "--steps", "0"}, messages), 0);
    EXPECT_EQ(messages.str(), "");
    const auto result = rowsOf(in);
    EXPECT_EQ(result.at("PARAMETER_PARTICLE_LOCATION_X_1"), "3000");
    // The input had no skybox line, so finding one shows that the file was rewritten and not
    // merely left in place.
    EXPECT_EQ(result.at("SKYBOX_MATERIAL_ID"), "skybox_default");  // now a whole file of the writer's
}

TEST_F(SystemSimulationTest, CommandLineErrorsSayWhatIsWrongAndTouchNothing) {
    const auto out = tempDir() / "out.ssi";
    // A marker file stands at the output path, so that a failed run which still wrote something
    // would be noticed.
    TextFile::replaceWithLines(out, {"KEEP=1"});
    const auto unreadable = tempDir() / "bad.ssi";
    // The repeated key A makes this file exist and yet fail to load, unlike the missing one.
    TextFile::replaceWithLines(unreadable, {"A=1", "A=2"});
    const auto good = writeSystem(threeBodies(), true);
    const auto folderInTheWay = tempDir() / "folder.ssi";
    // The folder is not empty, so a file cannot simply take its place and the write has to fail
    // even though the input is good.
    std::filesystem::create_directories(folderInTheWay / "inside");
    struct Row { std::vector<std::string> arguments; int status; std::string message; };
    // Status 1 stands for files that cannot be read or written, and status 2 for wrong arguments.
    // 1e3 is refused although it equals 1000, because the steps must be written as plain digits.
    const Row rows[] = {
        {{(tempDir() / "missing.ssi").string(), "--steps", "5", "--out", out.string()}, 1, "cannot read"},
        {{unreadable.string(), "--steps", "5", "--out", out.string()}, 1, "the key A occurs more than once"},
        {{good.string(), "--steps", "5", "--out", folderInTheWay.string()}, 1, "cannot write"},
        {{"in.ssi"}, 2, "no --steps"},
        {{"--steps", "5"}, 2, "no input file"},
        {{"in.ssi", "--steps", "-1"}, 2, "--steps takes a whole number"},
        {{"in.ssi", "--steps", "1e3"}, 2, "--steps takes a whole number"},
        {{"in.ssi", "--steps"}, 2, "--steps needs a value"},
        {{"in.ssi", "--steps", "5", "--fast"}, 2, "unknown option --fast"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        std::ostringstream messages;
        EXPECT_EQ(SimulateCommand::run(row.arguments, messages), row.status);
        EXPECT_NE(messages.str().find("orbavel simulate: "), std::string::npos);
        EXPECT_NE(messages.str().find(row.message), std::string::npos) << messages.str();
        // The usage text is expected only for wrong arguments.
        if (row.status == 2) {
            EXPECT_NE(messages.str().find(SimulateCommand::USAGE), std::string::npos);
        }
    }
    // Checked once after all rows, so it covers each run that named this file as its output.
    EXPECT_EQ(contents(out), "KEEP=1\n");
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay / "inside"));
}

}  // namespace
}  // namespace orbavel
