/*
 * Turns the argument list into a CommandLine and then runs the chosen mode. parseCommandLine only
 * checks and records, touching no files, and reports bad input by throwing std::invalid_argument;
 * runCommandLine then prepares the data directory and serves, prints the configuration or makes a
 * backup. Serving blocks the calling thread until SIGTERM or SIGINT arrives, then stops the server
 * and waits for it.
 */
#include "store/CommandLine.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <limits>
#include <stdexcept>

#include "store/Credentials.h"
#include "store/StoreServer.h"

namespace orbavel::store {

const char* const USAGE =
    "usage: orbavel-store --data DIR [--listen ADDR:PORT] [--tls-cert FILE --tls-key FILE]\n"
    "                     [--public-url URL] [--max-body-bytes N] [--rate-limit N] [--rate-burst N]\n"
    "                     [--token-lifetime SECONDS] [--max-connections N]\n"
    "                     [--max-connections-per-address N] [--access-log FILE]\n"
    "       orbavel-store --data DIR --print-config [--listen ADDR:PORT | --public-url URL]\n"
    "       orbavel-store --data DIR --backup FILE\n";

namespace {

// Longest access-token life accepted: 30 days. Far beyond it, expiry times in milliseconds overflow.
constexpr long long MAX_TOKEN_LIFETIME_SECONDS = 30LL * 24 * 3600;

// Converts the whole text or throws. stoll stops at the first character it can't use, so "12x"
// sets used to 2 against a size of 3 and is refused; a number too large for long long throws
// inside stoll and reaches the same error through used = 0. The upper bound appears in the message
// only when the caller gave one.
long long number(const std::string& option, const std::string& text, long long minimum,
                 long long maximum = std::numeric_limits<long long>::max()) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < minimum || value > maximum) {
        throw std::invalid_argument(option + " needs a whole number of at least " + std::to_string(minimum) +
                                    (maximum == std::numeric_limits<long long>::max()
                                         ? std::string()
                                         : " and at most " + std::to_string(maximum)));
    }
    return value;
}

// ADDR:PORT, with IPv6 addresses in brackets ([::1]:8080).
void parseListen(const std::string& text, StoreSettings& settings) {
    // The last colon separates the port, since an IPv6 address has colons of its own: "[::1]:8080"
    // splits into "[::1]" and "8080", and the brackets are then removed to leave "::1".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) throw std::invalid_argument("--listen needs ADDR:PORT");
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    settings.host = host;
    // The minimum of 0 lets port 0 through; printConfig treats that port as no address to print.
    settings.port = static_cast<int>(number("--listen", text.substr(colon + 1), 0));
    if (settings.port > 65535) throw std::invalid_argument("--listen port must be at most 65535");
}

std::filesystem::path prepareDataDir(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    // Replaces the permissions rather than adding to them, so a directory that already existed
    // with wider access is also cut down to its owner alone.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    return dir;
}

int serve(const CommandLine& command) {
    // SIGTERM and SIGINT are taken by one thread with sigwait, so the handler may do real work.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // Must come before the server starts: new threads inherit the signal mask, and a thread with
    // these signals unblocked could take one and end the process before sigwait sees it. A signal
    // that arrives during startup stays pending until sigwait collects it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A player who hangs up mid-answer must cost one failed write, not the whole store.
    std::signal(SIGPIPE, SIG_IGN);

    StoreServer server(command.settings);
    server.start();
    // std::endl flushes, so a program reading this output through a pipe sees the address at once.
    std::cout << "orbavel-store: listening on " << server.origin() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    std::cout << "orbavel-store: stopping" << std::endl;
    server.stop();
    server.wait();
    return 0;
}

// Prints the configuration without starting a server. The origin comes from the first source that
// has one: --public-url, then the address given with --listen, then lastOrigin from the database.
// If none does, the message goes to standard error and the exit status is 1, so standard output
// holds either the configuration or nothing.
int printConfig(const CommandLine& command) {
    Database db(command.settings.databaseFile());
    PooledConnection connection = db.connect();
    const Credentials credentials = loadOrCreateCredentials(*connection);
    std::string origin = command.settings.publicOrigin;
    if (origin.empty() && command.listenGiven && command.settings.port != 0) {
        const std::string scheme = command.settings.tlsCert ? "https" : "http";
        origin = scheme + "://" + command.settings.host + ":" + std::to_string(command.settings.port);
    }
    if (origin.empty()) origin = lastOrigin(*connection).value_or("");
    if (origin.empty()) {
        std::cerr << "orbavel-store: the store has not listened yet; pass --listen ADDR:PORT or --public-url URL\n";
        return 1;
    }
    std::cout << configText(credentials, origin);
    return 0;
}

}  // namespace

// Reads options from left to right, so a repeated option or a second mode replaces the earlier
// one. The checks that involve several options wait until after the loop, which lets options come
// in any order.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine command;
    StoreSettings& settings = command.settings;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Takes the next argument as the option's value and moves i past it, so the loop doesn't
        // read it as an option. The reference option still names the original argument, which
        // keeps later error messages right.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(option + " needs a value");
            return arguments[++i];
        };
        if (option == "--help" || option == "-h") {
            command.mode = CommandLine::Mode::Help;
        } else if (option == "--data") {
            settings.dataDir = value();
        } else if (option == "--listen") {
            parseListen(value(), settings);
            command.listenGiven = true;
        } else if (option == "--tls-cert") {
            settings.tlsCert = value();
        } else if (option == "--tls-key") {
            settings.tlsKey = value();
        } else if (option == "--public-url") {
            settings.publicOrigin = value();
            while (settings.publicOrigin.ends_with('/')) settings.publicOrigin.pop_back();
        } else if (option == "--max-body-bytes") {
            settings.http.maxBodyBytes = static_cast<std::size_t>(number(option, value(), 1024));
        } else if (option == "--rate-limit") {
            settings.requestsPerSecond = static_cast<double>(number(option, value(), 1));
        } else if (option == "--rate-burst") {
            settings.requestBurst = static_cast<double>(number(option, value(), 1));
        } else if (option == "--token-lifetime") {
            settings.tokenLifetimeSeconds = number(option, value(), 1, MAX_TOKEN_LIFETIME_SECONDS);
        } else if (option == "--max-connections") {
            // The maximum of 1 << 20, or 1048576, keeps the value well inside int for the cast.
            settings.http.maxConnections = static_cast<int>(number(option, value(), 1, 1 << 20));
        } else if (option == "--max-connections-per-address") {
            settings.http.maxConnectionsPerAddress = static_cast<int>(number(option, value(), 1, 1 << 20));
        } else if (option == "--access-log") {
            settings.accessLog = value();
        } else if (option == "--print-config") {
            command.mode = CommandLine::Mode::PrintConfig;
        } else if (option == "--backup") {
            command.mode = CommandLine::Mode::Backup;
            command.backupFile = value();
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    // Help is exempt, so --help works without a data directory.
    if (command.mode != CommandLine::Mode::Help && settings.dataDir.empty()) {
        throw std::invalid_argument("--data DIR is required");
    }
    // Either file alone is refused; both or neither pass.
    if (settings.tlsCert.has_value() != settings.tlsKey.has_value()) {
        throw std::invalid_argument("--tls-cert and --tls-key go together");
    }
    return command;
}

int runCommandLine(const CommandLine& command) {
    if (command.mode == CommandLine::Mode::Help) {
        std::cout << USAGE;
        return 0;
    }
    // Comes before the switch because each remaining mode works in the data directory, which may
    // not exist on a first run.
    prepareDataDir(command.settings.dataDir);
    switch (command.mode) {
        case CommandLine::Mode::PrintConfig:
            return printConfig(command);
        case CommandLine::Mode::Backup: {
            Database db(command.settings.databaseFile());
            db.backupTo(command.backupFile);
            std::cout << "orbavel-store: backup written to " << command.backupFile.string() << std::endl;
            return 0;
        }
        // Only Serve arrives here, since Help has returned above.
        default:
            return serve(command);
    }
}

}  // namespace orbavel::store
