/*
 * Checks that a device identifier is drawn once, kept in the data folder and drawn anew when the
 * stored one is not valid. Each call uses a fresh object, so a repeated identifier has to come
 * from the file.
 */
#include "desktop/DesktopDeviceIdentity.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/DataFolder.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class DesktopDeviceIdentityTest : public orbavel::testing::OrbavelTest {};

TEST_F(DesktopDeviceIdentityTest, DrawnOnceAndKeptAcrossRunsOfOneInstallation) {
    DataFolder::setPathForTests(tempDir() / "first");
    const std::string id = DesktopDeviceIdentity().deviceIdentifier();
    // Thirty-two lower-case hex digits carry 128 bits.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DesktopDeviceIdentity().deviceIdentifier(), id) << "the next run reads the same identifier";

    DataFolder::setPathForTests(tempDir() / "second");
    EXPECT_NE(DesktopDeviceIdentity().deviceIdentifier(), id) << "another installation draws its own";
}

TEST_F(DesktopDeviceIdentityTest, AFileWithoutAValidIdentifierIsReplaced) {
    DataFolder::setPathForTests(tempDir());
    std::ofstream(tempDir() / "device-id") << "not-an-id\n";
    const std::string id = DesktopDeviceIdentity().deviceIdentifier();
    EXPECT_EQ(id.size(), 32u);
    std::ifstream in(tempDir() / "device-id");
    std::string stored;
    std::getline(in, stored);
    // The new identifier must also be on disk, or the next run would draw another.
    EXPECT_EQ(stored, id);
}

}  // namespace
}  // namespace orbavel::desktop
