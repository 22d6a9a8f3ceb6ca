// orbavel profile dump FILE | rewrite IN OUT | new FILE
#include <cstdio>
#include <exception>
#include <string>

#include "app/Tools.h"
#include "profile/GameData.h"
#include "profile/ProfileCodec.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"

namespace orbavel::app {

namespace {
constexpr const char* USAGE =
    "usage: orbavel profile dump FILE\n"
    "       orbavel profile rewrite IN OUT\n"
    "       orbavel profile new FILE\n";

// The JSON is written by its length and without an added newline, so the output is exactly what
// toJson returned.
int dump(const std::string& file) {
    const auto decoded = ProfileCodec::decode(ProfileFile::readAll(file));
    const std::string json = ProfileJson::toJson(decoded.data);
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}

// Keeps the input's library name and string sharing, so a file the .NET serializer wrote comes
// out with the same bytes.
int rewrite(const std::string& in, const std::string& out) {
    // The input is read and decoded in full before anything is written, so IN and OUT may name the
    // same file, and input that fails to decode leaves OUT untouched.
    const auto decoded = ProfileCodec::decode(ProfileFile::readAll(in));
    ProfileFile::writeAtomically(out, ProfileCodec::encode(decoded.data, decoded.libraryName, &decoded.stringOrigins));
    return 0;
}

int create(const std::string& file) {
    GameData data;
    data.initDefaultValues();
    // A new profile has no earlier file to match, so it takes the default library name and passes
    // no string origins.
    ProfileFile::writeAtomically(file, ProfileCodec::encode(data, ProfileCodec::DEFAULT_LIBRARY_NAME));
    return 0;
}
}  // namespace

// A command runs only with its exact argument count: "dump a b" falls through to the usage text
// and status 2. An exception from a command that did run gives status 1.
int runProfileTool(const Arguments& arguments) {
    const std::string command = arguments.empty() ? "" : arguments[0];
    try {
        if (command == "dump" && arguments.size() == 2) return dump(arguments[1]);
        if (command == "rewrite" && arguments.size() == 3) return rewrite(arguments[1], arguments[2]);
        if (command == "new" && arguments.size() == 2) return create(arguments[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orbavel profile %s: %s\n", command.c_str(), error.what());
        return 1;
    }
    std::fputs(USAGE, stderr);
    return 2;
}

}  // namespace orbavel::app
