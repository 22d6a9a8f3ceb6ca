// A profile that cannot be read is kept aside, and the main screen says so once.
#include <filesystem>
#include <fstream>

#include "engine/DataFolder.h"
#include "screens/GameSceneTest.h"

namespace orbavel {
namespace {

class ProfileNoticeTest : public testing::GameSceneTest {
protected:
    // Null means that no notice is open, so the tests use it to check both that one is shown and
    // that none is.
    static const Text* noticeText() {
        GameObject* dialog = GameObject::find("/Canvas/ConfirmationDialog/Frame/Text");
        return dialog ? dialog->getComponent<Text>() : nullptr;
    }
};

TEST_F(ProfileNoticeTest, MainTellsOnceWhereTheUnreadableProfileWasKept) {
    // SetUp has already loaded a good profile, so it is dropped before the file is overwritten and
    // init reads it again.
    ModuleGameDataManager::reset();
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before init opens it.
    std::ofstream(ModuleGameDataManager::profilePath("DefaultGame"), std::ios::binary) << "not a profile";
    ModuleGameDataManager::init();
    ASSERT_TRUE(ModuleGameDataManager::keptUnreadableProfile);
    const std::string kept = ModuleGameDataManager::keptUnreadableProfile->filename().string();
    // Looks the bare file name up in the data folder, because the notice is expected to give that
    // name.
    EXPECT_TRUE(std::filesystem::exists(DataFolder::path() / kept));

    openScreen("Main");
    const Text* text = noticeText();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("could not be read"), std::string::npos);
    EXPECT_NE(text->text.find(kept), std::string::npos);
    tap("/Canvas/ConfirmationDialog/Frame/OkButton");
    EXPECT_EQ(noticeText(), nullptr);

    openScreen("Main");
    EXPECT_EQ(noticeText(), nullptr);  // told once
}

TEST_F(ProfileNoticeTest, AReadableProfileOpensMainWithoutANotice) {
    openScreen("Main");
    EXPECT_EQ(noticeText(), nullptr);
}

}  // namespace
}  // namespace orbavel
