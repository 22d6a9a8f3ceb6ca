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

}  // namespace orbavel::testing
