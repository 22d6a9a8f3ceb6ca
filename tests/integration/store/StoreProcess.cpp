#include "integration/store/StoreProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <sstream>

extern char** environ;

namespace orbavel::testing {

StoreProcess::StoreProcess(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), ORBAVEL_STORE_PROGRAM);
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    output = fdopen(pipeEnds[0], "r");
}

StoreProcess::~StoreProcess() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (output) fclose(output);
}

std::string StoreProcess::readLine() {
    char line[4096];
    return fgets(line, sizeof line, output) ? std::string(line) : std::string();
}

int StoreProcess::listeningPort() {
    const std::string announced = readLine();
    std::smatch match;
    if (!std::regex_search(announced, match, std::regex(R"(listening on \S+:([0-9]+)\s*$)"))) return 0;
    return std::stoi(match[1]);
}

std::string StoreProcess::readAll() {
    std::string all;
    for (std::string line = readLine(); !line.empty(); line = readLine()) all += line;
    return all;
}

int StoreProcess::wait() {
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void StoreProcess::terminate() const {
    kill(pid, SIGTERM);
}

std::map<std::string, std::string> parseConfig(const std::string& text) {
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

std::map<std::string, std::string> storeConfig(const std::string& dataDir) {
    StoreProcess print({"--data", dataDir, "--print-config"});
    auto config = parseConfig(print.readAll());
    EXPECT_EQ(print.wait(), 0);
    return config;
}

std::string tokenRequestTarget(const std::map<std::string, std::string>& config) {
    return "/oauth2/v4/token?client_id=" + config.at("CLIENT_ID") + "&client_secret=" + config.at("CLIENT_SECRET") +
           "&refresh_token=" + config.at("REFRESH_TOKEN") + "&grant_type=refresh_token";
}

}  // namespace orbavel::testing
