#pragma once
// Screenshots: the picture beside a saved system and the picture a player takes of the simulation.
// Call after the frame has been drawn (an endOfFrame routine); hiding the interface first and any
// message afterwards are the caller's.
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace orbavel::Utils {

// Every system's picture is this size, whatever the screen's aspect ratio.
inline constexpr int REDUCED_SCREENSHOT_WIDTH = 512;
inline constexpr int REDUCED_SCREENSHOT_HEIGHT = 288;

// Reads the whole screen, reduces it to 512 × 288 when asked, and writes private-data-folder/
// name + ".png", replacing any file of that name. Returns that path; throws when it cannot.
std::filesystem::path takeScreenshotInternal(std::string_view name, bool makeSmaller = true);

// A full-size screenshot named after the local time, moved into the pictures album and handed to
// the gallery. Never throws: a failure is logged and the picture stays in the private folder.
// Returns where the picture is: in the album once it got there, else in the private folder.
std::filesystem::path takeScreenshotToGallery();

// "Zendrith3D_2024_3_7_9_5_2": year, month, day, hour, minute, second without leading zeros.
std::string galleryScreenshotName(const std::tm& localTime);

}  // namespace orbavel::Utils
