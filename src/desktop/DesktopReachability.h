#pragma once
// Internet reachability on the desktop: reachable when the machine has a default route (IPv4 or
// IPv6, read from /proc/net), or when the configured store is on this machine's loopback, so a
// local store works on a machine without any network. The answer is cached: a stale one is
// refreshed on a worker thread and the caller gets the last known answer, so a frame never waits.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/PlatformServices.h"

namespace orbavel::desktop {

class DesktopReachability : public Reachability {
public:
    static constexpr std::chrono::seconds CACHE_TIME{3};

    // `storeOrigin` is the configured API_HOST ("http://127.0.0.1:8080"), empty when none.
    explicit DesktopReachability(std::string storeOrigin, std::filesystem::path procNet = "/proc/net");
    ~DesktopReachability() override;
    DesktopReachability(const DesktopReachability&) = delete;
    DesktopReachability& operator=(const DesktopReachability&) = delete;

    bool isInternetReachable() override;

    // The tables of /proc/net/route and /proc/net/ipv6_route: is there a usable default route?
    static bool hasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);
    static bool isLoopbackOrigin(std::string_view origin);

private:
    bool checkNow() const;
    void refreshInBackground();

    const bool storeOnLoopback;
    const std::filesystem::path procNet;
    std::atomic<bool> reachable;
    std::atomic<bool> checking = false;
    std::atomic<std::chrono::steady_clock::rep> checkedAt;
    std::mutex workerMutex;  // guards `worker`
    std::thread worker;
};

}  // namespace orbavel::desktop
