/*
 * Answers from the kernel's routing tables as text; no server is contacted. The constructor takes
 * the first answer itself. After that isInternetReachable() returns the stored flag and, once it
 * is CACHE_TIME old, has one worker thread read the tables again. The atomics pass results between
 * worker and callers, while workerMutex covers starting and joining the thread.
 */
#include "desktop/DesktopReachability.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace orbavel::desktop {

namespace {

// A file that cannot be opened gives an empty string, which later parses to no rows and so to no
// route.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::vector<std::string>> rowsOf(std::string_view table) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines{std::string(table)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string word; words >> word;) row.push_back(word);
        if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

constexpr unsigned long RTF_UP = 0x0001;
constexpr unsigned long RTF_REJECT = 0x0200;

// Text that is not a hex number becomes 0, so a row with unreadable flags lacks RTF_UP and does
// not count.
unsigned long hex(const std::string& text) {
    try {
        return std::stoul(text, nullptr, 16);
    } catch (const std::exception&) {
        return 0;
    }
}

std::chrono::steady_clock::rep now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

}  // namespace

bool DesktopReachability::hasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    // Iface Destination Gateway Flags ...: a default route has destination 0 and mask 0, and is up.
    for (const auto& row : rowsOf(ipv4Routes)) {
        // The size test comes first because the later terms index up to row[7]. Flags "0003" pass,
        // having RTF_UP without RTF_REJECT; "0201" has both and fails.
        if (row.size() >= 8 && row[0] != "Iface" && row[0] != "lo" && row[1] == "00000000" &&
            row[7] == "00000000" && (hex(row[3]) & RTF_UP) && !(hex(row[3]) & RTF_REJECT)) {
            return true;
        }
    }
    // destination prefix-length source prefix-length next-hop metric refcount use flags interface:
    // the kernel lists "unreachable" defaults on lo with the reject flag; those do not count.
    for (const auto& row : rowsOf(ipv6Routes)) {
        if (row.size() >= 10 && row[0] == std::string(32, '0') && row[1] == "00" && row[9] != "lo" &&
            (hex(row[8]) & RTF_UP) && !(hex(row[8]) & RTF_REJECT)) {
            return true;
        }
    }
    return false;
}

bool DesktopReachability::isLoopbackOrigin(std::string_view origin) {
    const std::size_t scheme = origin.find("://");
    std::string_view host = scheme == std::string_view::npos ? origin : origin.substr(scheme + 3);
    host = host.substr(0, host.find('/'));
    // Handled before the cut at ':', since an IPv6 address contains colons itself: "[::1]:8080"
    // gives "::1".
    if (host.starts_with('[')) return host.substr(1, host.find(']') - 1) == "::1";
    host = host.substr(0, host.find(':'));
    return host == "localhost" || host.starts_with("127.");
}

DesktopReachability::DesktopReachability(std::string storeOrigin, std::filesystem::path folder)
    : storeOnLoopback(isLoopbackOrigin(storeOrigin)), procNet(std::move(folder)) {
    // Made before the first frame: the first answer may take the few microseconds of reading.
    reachable = checkNow();
    checkedAt = now();
}

DesktopReachability::~DesktopReachability() {
    const std::lock_guard lock(workerMutex);
    // The worker uses this object's members, and destroying a joinable std::thread would terminate
    // the program.
    if (worker.joinable()) worker.join();
}

bool DesktopReachability::checkNow() const {
    return storeOnLoopback || hasDefaultRoute(readAll(procNet / "route"), readAll(procNet / "ipv6_route"));
}

bool DesktopReachability::isInternetReachable() {
    const auto age = std::chrono::steady_clock::duration(now() - checkedAt.load());
    // exchange() lets just one of several callers with a stale answer start the refresh; the
    // others find `checking` already true.
    if (age >= CACHE_TIME && !checking.exchange(true)) refreshInBackground();
    return reachable;
}

void DesktopReachability::refreshInBackground() {
    const std::lock_guard lock(workerMutex);
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // terminates the program.
    if (worker.joinable()) worker.join();  // finished: `checking` was clear
    worker = std::thread([this] {
        reachable = checkNow();
        checkedAt = now();
        // Cleared last: if it came before the new time is stored, a caller could still see the old
        // time and start another read.
        checking = false;
    });
}

}  // namespace orbavel::desktop
