#pragma once
// The likes file "S_Y_S_T_E_M_S_-_L_I_K_E_S.num": the systems leaderboard, one key=likes row per
// liked system on the shared key=value rows, in ascending key order, every row ended by "\n".
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orbavel {

class LikesFile {
public:
    LikesFile() = delete;
    // Lines split at "\r\n" or "\n", empty ones dropped, then read as key=value rows: a value that
    // is not a decimal integer counts as 0. Throws KeyValueRowsError when a key occurs twice.
    static std::map<std::string, int> read(const std::string& text);
    // ASCII rows in ascending key order (byte order).
    static std::string write(const std::map<std::string, int>& likes);
    // The leaderboard's order: most likes first, equal likes in ascending key order.
    static std::vector<std::pair<std::string, int>> ranked(const std::map<std::string, int>& likes);
    // One page of the ranking (page 0 first); empty beyond the last page.
    static std::vector<std::pair<std::string, int>> page(const std::map<std::string, int>& likes, std::size_t pageOffset,
                                                         std::size_t pageSize);
};

}  // namespace orbavel
