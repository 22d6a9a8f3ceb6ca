#include "screens/UpgradesItems.h"

#include <string>

#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "profile/ProfileConfig.h"
#include "screens/ListPictures.h"
#include "screens/UiKit.h"

namespace orbavel::screens {

using ui::at;

namespace {

const Color ITEM_BACK{0.08f, 0.11f, 0.19f, 0.94f};
const Color DANGER{0.55f, 0.16f, 0.16f, 0.92f};

GameObject& itemRoot(const char* name, Vector2 size) {
    GameObject& item = GameObject::create(name);
    item.addComponent<RectTransform>().setSizeDelta(size);
    item.addComponent<Image>().color = ITEM_BACK;
    return item;
}

Button& itemButton(GameObject& item, const char* name, float x, float width, const char* caption, Color color) {
    Button& button = ui::button(item, name, at(0.0f, 0.0f, x, 14.0f, width, 50.0f), caption, 20);
    button.gameObject().getComponent<Image>()->color = color;
    return button;
}

}  // namespace

GameObject& systemItem() {
    GameObject& item = itemRoot("SystemItem", SYSTEM_ITEM_SIZE);
    const float inner = SYSTEM_ITEM_SIZE.x - 24.0f;
    Image& picture = ui::panel(item, "Image", at(0.5f, 1.0f, 0.0f, -12.0f, inner, inner * 9.0f / 16.0f), Color(1.0f));
    picture.sprite = defaultSystemPicture();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    Image& star = ui::panel(item, "OwnOnlineSystemImage", at(1.0f, 1.0f, -18.0f, -18.0f, 44.0f, 44.0f), Color(1.0f));
    star.sprite = ownSystemStarPicture();
    star.raycastTarget = false;
    ui::label(item, "NameText", at(0.0f, 0.0f, 12.0f, 100.0f, inner, 34.0f), "", 26, TextAnchor::MiddleLeft);
    ui::label(item, "InfoText", at(0.0f, 0.0f, 12.0f, 70.0f, inner, 28.0f), "", 17, TextAnchor::MiddleLeft, ui::MUTED);

    itemButton(item, "LoadButton", 12.0f, 104.0f, "Load", ui::ACCENT * Color(0.55f, 0.55f, 0.55f, 0.95f));
    Button& upload = itemButton(item, "UploadButton", 124.0f, 104.0f, "", ui::BUTTON);
    Text& caption = ui::label(upload.gameObject(), "Text", at(0.5f, 0.5f, 0.0f, 0.0f, 104.0f, 50.0f), "", 20);
    caption.raycastTarget = false;
    itemButton(item, "ShareButton", 236.0f, 78.0f, "Share", ui::BUTTON);
    itemButton(item, "DeleteButton", 322.0f, 66.0f, "Delete", DANGER);
    return item;
}

GameObject& achievementItem() {
    GameObject& item = itemRoot("AchievementItem", ACHIEVEMENT_ITEM_SIZE);
    Image& badge = ui::panel(item, "Image", at(0.0f, 0.5f, 16.0f, 0.0f, 120.0f, 120.0f), Color(1.0f));
    badge.preserveAspect = true;
    badge.raycastTarget = false;
    const float textWidth = ACHIEVEMENT_ITEM_SIZE.x - 164.0f;
    ui::label(item, "NameText", at(0.0f, 1.0f, 152.0f, -14.0f, textWidth, 40.0f), "", 28, TextAnchor::MiddleLeft);
    ui::label(item, "DescriptionText", at(0.0f, 1.0f, 152.0f, -58.0f, textWidth, 90.0f), "", 19, TextAnchor::UpperLeft,
              ui::MUTED);
    ui::label(item, "ProgressText", at(1.0f, 0.0f, -16.0f, 10.0f, 160.0f, 32.0f), "", 22, TextAnchor::MiddleRight,
              ui::ACCENT);
    return item;
}

namespace {
// An achievement whose goal is an action: while open, its "Custom" child holds that action's control.
GameObject& achievementWithAction(GameObject* parent, const char* caption) {
    GameObject& item = achievementItem();
    if (parent) item.setParent(parent, false);
    GameObject& custom = ui::element(item, "Custom", at(0.0f, 0.5f, 16.0f, 0.0f, 120.0f, 120.0f));
    ui::button(custom, "ActionButton", at(0.5f, 0.5f, 0.0f, 0.0f, 120.0f, 64.0f), caption, 22);
    return item;
}
}  // namespace

void registerAchievementTemplates() {
    Resources::addTemplate(std::string(CoreConstants::AchievementRateGamePrefab),
                           [](GameObject* parent) -> GameObject& { return achievementWithAction(parent, "Rate"); });
    Resources::addTemplate(std::string(CoreConstants::AchievementLikeFacebookPrefab),
                           [](GameObject* parent) -> GameObject& { return achievementWithAction(parent, "Like"); });
    Resources::addTemplate(std::string(CoreConstants::AchievementInviteFriendsPrefab),
                           [](GameObject* parent) -> GameObject& { return achievementWithAction(parent, "Invite"); });
}

}  // namespace orbavel::screens
