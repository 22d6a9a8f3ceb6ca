#pragma once
// Texts with numbered places ("How to play {0}/{1}"), filled as the game's string formatting
// fills them: each "{k}" becomes the k-th value; a place without a value stays as it is.
#include <string>
#include <string_view>
#include <vector>

namespace orbavel::Utils {

std::string formatText(std::string_view text, const std::vector<std::string>& values);

}  // namespace orbavel::Utils
