#pragma once
// The command line of `orbavel simulate IN.ssi --steps N [--out OUT.ssi]`.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orbavel {

class SimulateCommand {
public:
    SimulateCommand() = delete;

    static constexpr const char* USAGE = "usage: orbavel simulate IN.ssi --steps N [--out OUT.ssi]";

    struct Options {
        std::filesystem::path in;
        std::int64_t steps = 0;
        std::filesystem::path out;  // IN when not given
    };
    // Nothing, with the reason in `error`, when the arguments do not fit the usage.
    static std::optional<Options> parse(const std::vector<std::string>& arguments, std::string& error);

    // Exit status: 0 done, 1 a file could not be read or written, 2 wrong arguments. Errors and
    // the progress of long runs go to `messages`.
    static int run(const std::vector<std::string>& arguments, std::ostream& messages);
};

}  // namespace orbavel
