#pragma once
// The orbavel-store program run as operators run it, its standard output on a pipe.
#include <sys/types.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace orbavel::testing {

class StoreProcess {
public:
    explicit StoreProcess(std::vector<std::string> arguments);
    ~StoreProcess();  // kills the program if it still runs
    StoreProcess(const StoreProcess&) = delete;
    StoreProcess& operator=(const StoreProcess&) = delete;

    std::string readLine();
    // Reads the "listening on" line the program writes once it serves; 0 when it never does.
    int listeningPort();
    std::string readAll();
    int wait();  // the exit status, -1 when killed by a signal
    void terminate() const;
    pid_t id() const { return pid; }

private:
    pid_t pid = -1;
    FILE* output = nullptr;
};

// KEY=VALUE lines, as --print-config writes them.
std::map<std::string, std::string> parseConfig(const std::string& text);
// The settings the store in `dataDir` gives games, as --print-config prints them.
std::map<std::string, std::string> storeConfig(const std::string& dataDir);
// The game's token request for the store whose settings `config` holds: parameters in the query string.
std::string tokenRequestTarget(const std::map<std::string, std::string>& config);

}  // namespace orbavel::testing
