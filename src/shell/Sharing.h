#pragma once
// Sharing a text, with a picture or without, through the device's share sheet, counted in a player
// statistic. The share's outcome is never known: opening the sheet is what counts.
#include <filesystem>
#include <optional>
#include <string_view>

namespace orbavel {
class Component;
}

namespace orbavel::Utils {

// Opens the sheet (title and subject "Share") and returns at once. With `mb`, the statistic goes up
// by 1 one second later on that component, and not at all if its screen closes first; without,
// at once. The resource panel is refreshed after the count.
void shareContent(std::string_view text, const std::optional<std::filesystem::path>& imagePath, Component* mb,
                  std::string_view statisticToIncrease);

}  // namespace orbavel::Utils
