#pragma once
// The list items of the systems screen, at scale 1 (the list draws them at 0.75): a saved or
// online system with its picture, name, views and likes line and buttons, and an achievement
// with its badge, texts and progress. The three achievement templates with an action control of
// their own are registered under their resource paths.
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace orbavel::screens {

inline constexpr Vector2 SYSTEM_ITEM_SIZE{290.0f, 300.0f};
inline constexpr Vector2 ACHIEVEMENT_ITEM_SIZE{440.0f, 170.0f};

GameObject& systemItem();
GameObject& achievementItem();
void registerAchievementTemplates();

}  // namespace orbavel::screens
