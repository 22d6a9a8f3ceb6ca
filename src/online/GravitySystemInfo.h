#pragma once
// What the client knows of one online system. Records live in OnlineSaveManager's dictionaries and
// are shared with the screens that show them, never copied.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulation/InsertionOrderedMap.h"

namespace orbavel {

struct GravitySystemInfo {
    std::string key;                            // system key: user identifier + system name
    std::optional<std::string> systemFileId;    // store id of the .ssi file, once known
    std::optional<std::string> imageFileId;     // store id of the .png file, once known
    std::string views = "0";                    // decimal text of the views comment
    std::vector<std::string> likes;             // local user identifiers of those who liked
    std::optional<std::string> viewsCommentId;  // once known
};

// System key -> record, walked in the order the keys were first added.
using SystemsOnline = InsertionOrderedMap<std::string, std::shared_ptr<GravitySystemInfo>>;

}  // namespace orbavel
