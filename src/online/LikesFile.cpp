/*
 * Converts the likes table between its text form and a map, and derives the leaderboard from that
 * map. page() cuts its slice out of ranked(), which sorts a copy, so the caller's map stays as it
 * is.
 */
#include "online/LikesFile.h"

#include <algorithm>
#include <vector>

#include "common/KeyValueRows.h"
#include "common/NumberText.h"

namespace orbavel {

std::map<std::string, int> LikesFile::read(const std::string& text) {
    const std::vector<std::string> lines = KeyValueRows::getDataRowsFromText(text);
    std::map<std::string, int> likes;
    for (const auto& [key, value] : KeyValueRows::getKeyValuePairsFromDataRows(lines)) {
        likes[key] = NumberText::parseInt(value).value_or(0);
    }
    return likes;
}

std::string LikesFile::write(const std::map<std::string, int>& likes) {
    std::string text;
    for (const auto& [key, count] : likes) text += KeyValueRows::getSaveEntry(key, std::to_string(count)) + "\n";
    return text;
}

std::vector<std::pair<std::string, int>> LikesFile::ranked(const std::map<std::string, int>& likes) {
    std::vector<std::pair<std::string, int>> order(likes.begin(), likes.end());
    // The copy starts in the map's ascending key order and a stable sort keeps it for ties: a=5,
    // b=7, c=5 becomes b, a, c.
    std::ranges::stable_sort(order, [](const auto& a, const auto& b) { return a.second > b.second; });
    return order;
}

std::vector<std::pair<std::string, int>> LikesFile::page(const std::map<std::string, int>& likes,
                                                         std::size_t pageOffset, std::size_t pageSize) {
    std::vector<std::pair<std::string, int>> order = ranked(likes);
    // Both ends are clamped to the size. With 45 entries and pages of 10, offset 4 gives entries
    // 40 to 44, and offset 5 gives 45 to 45, an empty page.
    const std::size_t first = std::min(order.size(), pageOffset * pageSize);
    const std::size_t last = std::min(order.size(), first + pageSize);
    return {order.begin() + static_cast<std::ptrdiff_t>(first), order.begin() + static_cast<std::ptrdiff_t>(last)};
}

}  // namespace orbavel
