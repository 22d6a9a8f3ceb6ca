/*
 * Checks how single values are looked up in a map of keys and texts, and how an absent or NaN text
 * gives way to a default. Each test passes its own small map, so no file is touched.
 */
#include <cmath>

#include "systemfiles/SystemFile.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

TEST(SystemFileLookups, AbsentOrNaNValuesTakeTheDefault) {
    const SystemFile::FileData data{{"A", "NaN"}, {"B", "nan"}, {"C", "  NaN"}, {"D", "abc"}, {"E", "NAN"}};
    EXPECT_EQ(SystemFile::getDictionaryEntry("A", "1", data), "1");
    EXPECT_EQ(SystemFile::getDictionaryEntry("B", "1", data), "1");
    EXPECT_EQ(SystemFile::getDictionaryEntry("E", "1", data), "1");
    EXPECT_EQ(SystemFile::getDictionaryEntry("C", "1", data), "  NaN");  // only the exact word, any case
    EXPECT_EQ(SystemFile::getDictionaryEntry("D", "1", data), "abc");
    EXPECT_EQ(SystemFile::getDictionaryEntry("missing", "false", data), "false");
    // Index 3 is appended to the name, so the lookup finds PARAMETER_PARTICLE_MASS_3 and the
    // default 1 is not used.
    EXPECT_EQ(SystemFile::getSaveData("PARAMETER_PARTICLE_MASS", 3, "1", {{"PARAMETER_PARTICLE_MASS_3", "7"}}), "7");
}

TEST(SystemFileLookups, VectorComponentsDefaultToZeroAndUnparsableReadsZero) {
    const SystemFile::FileData data{{"CAMERA_LOCATION_X", "12,5"}, {"CAMERA_LOCATION_Y", "abc"},
                                    {"CAMERA_LOCATION_Z", "NaN"},  {"CAMERA_ROTATION_X", "0.1"},
                                    {"CAMERA_ROTATION_W", "-3"}};
    // Index -1 means the keys carry no number, as in CAMERA_LOCATION_X. The comma in 12,5 counts
    // as a decimal point, and the absent rotation Y and Z read as 0.
    const SerializableVector3 location = SystemFile::getVectorData("CAMERA_LOCATION", -1, data);
    EXPECT_EQ(location, SerializableVector3(12.5f, 0.0f, 0.0f));
    // Not normalised: a rotation of length 3 stays as read.
    const SerializableQuaternion rotation = SystemFile::getQuaternionData("CAMERA_ROTATION", -1, data);
    EXPECT_EQ(rotation, SerializableQuaternion(0.1f, 0.0f, 0.0f, -3.0f));
}

}  // namespace
}  // namespace orbavel
