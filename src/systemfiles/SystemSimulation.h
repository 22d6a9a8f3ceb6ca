#pragma once
// Running a saved system headless: the file is read as the local systems screen reads it, built as
// the simulation scene starts, stepped once per frame with contacts and merges, and the running
// system written as the save dialog writes it. What `orbavel simulate` does.
#include <cstdint>
#include <filesystem>
#include <functional>

namespace orbavel {

class SystemSimulation {
public:
    SystemSimulation() = delete;

    // Steps done so far and in all; called now and then on long runs.
    using Progress = std::function<void(std::int64_t done, std::int64_t total)>;

    // Throws SystemFileError "cannot read IN: ..." or "cannot write OUT: ..."; `out` is then as it was. Settings are the defaults of a new profile (the player's own profile is not read
    // or changed), with every frame stepping; random looks are drawn from a fixed seed, so a file
    // stepped twice gives the same bytes.
    static void run(const std::filesystem::path& in, std::int64_t steps, const std::filesystem::path& out,
                    const Progress& progress = nullptr);
};

}  // namespace orbavel
