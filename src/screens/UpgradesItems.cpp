/*
 * Builds the two kinds of list item as object trees, with empty texts and default pictures to be
 * filled in later. Both start from itemRoot, which sets size and background, and then hang panels,
 * labels and buttons on it at fixed offsets. The system item's four buttons get no listeners here.
 * An achievement item can also carry an action button over its badge, and
 * registerAchievementTemplates stores a factory for that form under each path in the table.
 */
#include "screens/UpgradesItems.h"

#include <string>

#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "profile/ProfileConfig.h"
#include "screens/ListPictures.h"
#include "screens/UiKit.h"
#include "shell/NavigationMB.h"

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

// The colour is set through the button object's own Image, which is dereferenced unchecked, so
// ui::button must have put one there.
Button& itemButton(GameObject& item, const char* name, float x, float width, const char* caption, Color color) {
    Button& button = ui::button(item, name, at(0.0f, 0.0f, x, 10.0f, width, 44.0f), caption, 18);
    button.gameObject().getComponent<Image>()->color = color;
    return button;
}

}  // namespace

// Narrow enough that two fit across a portrait screen and four across a landscape one.
GameObject& systemItem() {
    GameObject& item = itemRoot("SystemItem", SYSTEM_ITEM_SIZE);
    // Leaves 10 on either side: 290 - 20 = 270, which makes the 16:9 picture about 152 high.
    const float inner = SYSTEM_ITEM_SIZE.x - 20.0f;
    Image& picture = ui::panel(item, "Image", at(0.5f, 1.0f, 0.0f, -10.0f, inner, inner * 9.0f / 16.0f), Color(1.0f));
    picture.sprite = defaultSystemPicture();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // The leaderboard's place of the system; hidden on the other lists.
    Image& badge = ui::panel(item, "RankBadge", at(0.0f, 1.0f, 14.0f, -14.0f, 64.0f, 34.0f), Color{0.02f, 0.04f, 0.1f, 0.8f});
    badge.raycastTarget = false;
    ui::label(badge.gameObject(), "RankText", at(0.5f, 0.5f, 0.0f, 0.0f, 64.0f, 34.0f), "", 20, TextAnchor::MiddleCenter,
              ui::HELP);
    badge.gameObject().setActive(false);
    // Unlike the badge, the star leaves this builder active; an item that should not show it needs
    // it switched off afterwards.
    Image& star = ui::panel(item, "OwnOnlineSystemImage", at(1.0f, 1.0f, -14.0f, -14.0f, 36.0f, 36.0f), Color(1.0f));
    star.sprite = ownSystemStarPicture();
    star.raycastTarget = false;
    // Heights measured from the bottom edge: buttons 10 to 54, info 60 to 100, name 100 to 132,
    // and the picture starts at about 138. Making one taller means moving the others.
    ui::label(item, "NameText", at(0.0f, 0.0f, 10.0f, 100.0f, inner, 32.0f), "", 24, TextAnchor::MiddleLeft);
    ui::label(item, "InfoText", at(0.0f, 0.0f, 10.0f, 60.0f, inner, 40.0f), "", 15, TextAnchor::UpperLeft, ui::MUTED);

    // The four buttons fill the width with gaps of 4: 10 to 72, 76 to 152, 156 to 218 and 222 to
    // 280, which leaves 10 at the right.
    itemButton(item, "LoadButton", 10.0f, 62.0f, "Load", ui::ACCENT * Color(0.55f, 0.55f, 0.55f, 0.95f));
    // The built-in caption stays empty, because the wording of this button lives in the separate
    // "Text" child made next.
    Button& upload = itemButton(item, "UploadButton", 76.0f, 76.0f, "", ui::BUTTON);
    Text& caption = ui::label(upload.gameObject(), "Text", at(0.5f, 0.5f, 0.0f, 0.0f, 76.0f, 44.0f), "", 18);
    caption.raycastTarget = false;
    itemButton(item, "ShareButton", 156.0f, 62.0f, "Share", ui::BUTTON);
    itemButton(item, "DeleteButton", 222.0f, 58.0f, "Delete", DANGER);
    return item;
}

GameObject& achievementItem() {
    GameObject& item = itemRoot("AchievementItem", ACHIEVEMENT_ITEM_SIZE);
    Image& badge = ui::panel(item, "Image", at(0.0f, 0.5f, 16.0f, 0.0f, 120.0f, 120.0f), Color(1.0f));
    badge.preserveAspect = true;
    badge.raycastTarget = false;
    // The badge ends at 16 + 120 = 136 and the texts start at 152, so 276 of width leaves 12 free
    // at the right.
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
// The action runs on the screen's NavigationMB, so what it counts is dropped if the screen closes first.
GameObject& achievementWithAction(GameObject* parent, const char* caption, void (NavigationMB::*action)()) {
    GameObject& item = achievementItem();
    if (parent) item.setParent(parent, false);
    // Same rectangle as the badge picture, so the button lies centred over it.
    GameObject& custom = ui::element(item, "Custom", at(0.0f, 0.5f, 16.0f, 0.0f, 120.0f, 120.0f));
    Button& button = ui::button(custom, "ActionButton", at(0.5f, 0.5f, 0.0f, 0.0f, 120.0f, 64.0f), caption, 22);
    // The navigation component is looked up at each press, not now, because the item may still
    // have no parent. If the button is gone or no NavigationMB is above it, the press does
    // nothing.
    button.onClick.addListener(button, [control = Handle<Button>(button), action] {
        Button* pressed = control.get();
        NavigationMB* navigation = pressed ? pressed->gameObject().getComponentInParent<NavigationMB>() : nullptr;
        if (navigation) (navigation->*action)();
    });
    return item;
}

struct ActionTemplate {
    std::string_view path;
    const char* caption;
    void (NavigationMB::*action)();
};
constexpr ActionTemplate ACTION_TEMPLATES[] = {
    {CoreConstants::AchievementRateGamePrefab, "Rate", &NavigationMB::navigateToRatingPage},
    {CoreConstants::AchievementLikeFacebookPrefab, "Like", &NavigationMB::navigateToVantrelFacebookPage},
    {CoreConstants::AchievementInviteFriendsPrefab, "Invite", &NavigationMB::navigateToSendAppInvite},
};
}  // namespace

void registerAchievementTemplates() {
    // The lambda copies the entry, so the factory does not depend on the loop variable.
    for (const ActionTemplate& entry : ACTION_TEMPLATES)
        Resources::addTemplate(std::string(entry.path), [entry](GameObject* parent) -> GameObject& {
            return achievementWithAction(parent, entry.caption, entry.action);
        });
}

}  // namespace orbavel::screens
