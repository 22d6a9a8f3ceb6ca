/*
 * Builds the full path of a storage file from a name and an extension, and checks that a name
 * cannot lead out of the data folder.
 */
#include "common/StorageFileName.h"

#include "engine/DataFolder.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

class StorageFileName : public testing::OrbavelTest {};

TEST_F(StorageFileName, JoinsTheDataFolderAndTheName) {
    EXPECT_EQ(Utils::getFullStorageFileName("My system", Utils::SAVE_FILE_EXTENSION), DataFolder::path() / "My system.ssi");
}

TEST_F(StorageFileName, NamesFromOutsideStayInTheDataFolder) {
    struct Row { const char* name; const char* extension; const char* fileName; };
    // Slashes and backslashes become underscores while dots stay. A result of just dots would name
    // a folder, so ".." turns into "__", but with an extension "...ssi" is an ordinary file name.
    const Row rows[] = {{"../../etc/passwd", "", ".._.._etc_passwd"}, {"/tmp/x", ".ssi", "_tmp_x.ssi"},
                        {"a\\..\\b", ".ssi", "a_.._b.ssi"}, {"..", "", "__"}, {".", "", "_"}, {"", "", "_"},
                        {"..", ".ssi", "...ssi"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto path = Utils::getFullStorageFileName(row.name, row.extension);
        EXPECT_EQ(path, DataFolder::path() / row.fileName);
    }
    const auto withNul = Utils::getFullStorageFileName(std::string_view("a\0b", 3), ".ssi");
    EXPECT_EQ(withNul, DataFolder::path() / "a_b.ssi");
}

}  // namespace
}  // namespace orbavel
