#pragma once
// Texts and names of screenshots and shares: this game's configuration, compiled in.
#include <string>
#include <string_view>

namespace orbavel::GameConfigConstants {

inline constexpr std::string_view ScreenshotFilenameStart = "Zendrith3D";
inline constexpr std::string_view ScreenshotGalleryName = "Orbavel Pro";  // album folder in the pictures
inline constexpr std::string_view ShareMessageText = "Awesome gravity & space simulator, check it out :)";
// A short link that leads to the game's store page.
inline constexpr std::string_view ShareDeepLinkUrl = "https://orbavel.app/get";
inline const std::string ShareScreenshotMessageText =
    std::string("Check my awesome planets system :)\n").append(ShareDeepLinkUrl);

}  // namespace orbavel::GameConfigConstants
