/*
 * Command-line front of SystemSimulation: parse turns the arguments into options or an error text,
 * and run carries them out. The exit code is 2 for bad arguments, 1 when the simulation throws a
 * std::exception and 0 on success. Progress and errors go to the stream passed in.
 */
#include "systemfiles/SimulateCommand.h"

#include "common/NumberText.h"
#include "systemfiles/SystemSimulation.h"

namespace orbavel {

std::optional<SimulateCommand::Options> SimulateCommand::parse(const std::vector<std::string>& arguments,
                                                               std::string& error) {
    Options options;
    // Kept as text until the end, so a repeated --steps overrides the earlier one and only the
    // last value is checked.
    std::optional<std::string> steps;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--steps" || argument == "--out") {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            // The increment also skips the value in the loop, so it is not read as an input file;
            // a value may itself begin with dashes.
            if (argument == "--steps") steps = arguments[++i];
            else options.out = arguments[++i];
        } else if (argument.starts_with("--")) {
            error = "unknown option " + argument;
            return std::nullopt;
        } else if (options.in.empty()) {
            options.in = argument;
        } else {
            error = "more than one input file";
            return std::nullopt;
        }
    }
    if (options.in.empty()) {
        error = "no input file";
        return std::nullopt;
    }
    if (!steps) {
        error = "no --steps";
        return std::nullopt;
    }
    // Text that is not an integer never reaches parseInt; both failures end as an empty count.
    // Zero steps are accepted.
    const auto count = NumberText::isIntegerText(*steps) ? NumberText::parseInt(*steps) : std::nullopt;
    if (!count || *count < 0) {
        error = "--steps takes a whole number from 0 to 2147483647, not " + *steps;
        return std::nullopt;
    }
    options.steps = *count;
    // Without --out the input path is also the output path.
    if (options.out.empty()) options.out = options.in;
    return options;
}

int SimulateCommand::run(const std::vector<std::string>& arguments, std::ostream& messages) {
    std::string error;
    const auto options = parse(arguments, error);
    if (!options) {
        messages << "orbavel simulate: " << error << "\n" << USAGE << "\n";
        return 2;
    }
    try {
        SystemSimulation::run(options->in, options->steps, options->out, [&messages](std::int64_t done, std::int64_t total) {
            // Flushed so that each progress line shows while the run goes on.
            messages << "orbavel simulate: step " << done << " of " << total << "\n" << std::flush;
        });
    } catch (const std::exception& failure) {
        messages << "orbavel simulate: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace orbavel
