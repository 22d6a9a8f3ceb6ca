/*
 * Checks how the desktop game decides whether the internet can be reached: from a usable default
 * route in the text of the kernel's IPv4 and IPv6 route tables, or from a store that runs on the
 * machine itself. The first two tests hand strings straight to static functions. The fixture's
 * tests write both tables as files in the temporary folder and ask a whole object built on that
 * folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "desktop/DesktopReachability.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {
namespace {

using desktop::DesktopReachability;

const char* const IPV4_HEADER = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Destination and mask are both zero, which makes this the default route. Flags 0003 combine up
// (1) and gateway (2).
const char* const IPV4_DEFAULT = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
const char* const IPV4_LOCAL_NET = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// Defined ahead of the IPv6 rows because globals in one source file are initialised in the order
// they are written.
const std::string ZEROS(32, '0');
const std::string IPV6_DEFAULT = ZEROS + " 00 " + ZEROS + " 00 fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n";
// Its destination and prefix length are zero as in the real default route, so those two fields
// cannot tell them apart; the next hop, metric, flags and device differ.
const std::string IPV6_UNREACHABLE = ZEROS + " 00 " + ZEROS + " 00 " + ZEROS + " ffffffff 00000001 00000000 00200200       lo\n";
const std::string IPV6_LINK_LOCAL = "fe800000000000000000000000000000 40 " + ZEROS + " 00 " + ZEROS + " 00000100 00000002 00000000 00000001     eth0\n";

TEST(DesktopReachability, ADefaultRouteMeansTheInternetIsReachable) {
    struct Row { const char* what; std::string ipv4; std::string ipv6; bool reachable; };
    // The row for a route that is down changes only the flags of the IPv4 default, from 0003 to
    // 0002: the gateway bit stays and the up bit is gone.
    const Row rows[] = {
        {"IPv4 default route", std::string(IPV4_HEADER) + IPV4_LOCAL_NET + IPV4_DEFAULT, IPV6_LINK_LOCAL, true},
        {"local network only", std::string(IPV4_HEADER) + IPV4_LOCAL_NET, IPV6_LINK_LOCAL, false},
        {"IPv6 default route only", IPV4_HEADER, IPV6_LINK_LOCAL + IPV6_DEFAULT, true},
        {"the kernel's unreachable IPv6 default", IPV4_HEADER, IPV6_UNREACHABLE, false},
        {"IPv4 default route that is down", std::string(IPV4_HEADER) + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", "", false},
        {"no tables at all (no /proc)", "", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(DesktopReachability::hasDefaultRoute(row.ipv4, row.ipv6), row.reachable);
    }
}

TEST(DesktopReachability, AStoreOnLoopbackIsReachableWithoutANetwork) {
    struct Row { const char* origin; bool loopback; };
    const Row rows[] = {{"http://127.0.0.1:8080", true}, {"https://localhost", true}, {"http://[::1]:99/x", true},
                        {"http://127.9.9.9", true},      {"https://store.example", false}, {"http://10.0.0.1:80", false},
                        {"", false},                     {"http://[::2]", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.origin);
        EXPECT_EQ(DesktopReachability::isLoopbackOrigin(row.origin), row.loopback);
    }
}

class DesktopReachabilityService : public OrbavelTest {
protected:
    void writeRoutes(const std::string& ipv4) {
        // Each stream is a temporary that closes at the end of its statement, so the text is on
        // disk before anyone reads it. A second call replaces the earlier table.
        std::ofstream(tempDir() / "route") << ipv4;
        std::ofstream(tempDir() / "ipv6_route") << "";
    }
};

TEST_F(DesktopReachabilityService, AnswersFromTheRouteTablesAndTheStoreHost) {
    writeRoutes(std::string(IPV4_HEADER) + IPV4_LOCAL_NET);
    EXPECT_FALSE(DesktopReachability("https://store.example", tempDir()).isInternetReachable());
    // Same tables as the line before, without a default route: only the store's host turns the
    // answer. Each expectation builds a new object, so no cached answer carries over.
    EXPECT_TRUE(DesktopReachability("http://127.0.0.1:4000", tempDir()).isInternetReachable());
    writeRoutes(std::string(IPV4_HEADER) + IPV4_DEFAULT);
    EXPECT_TRUE(DesktopReachability("https://store.example", tempDir()).isInternetReachable());
}

TEST_F(DesktopReachabilityService, AnswersFromItsCacheWhileTheTablesChange) {
    writeRoutes(std::string(IPV4_HEADER) + IPV4_DEFAULT);
    DesktopReachability reachability("", tempDir());
    writeRoutes(IPV4_HEADER);
    EXPECT_TRUE(reachability.isInternetReachable());  // within the cache time: the answer of the start
}

}  // namespace
}  // namespace orbavel::testing
