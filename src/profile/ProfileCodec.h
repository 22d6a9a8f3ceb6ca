#pragma once
// The profile record in the profile file: GameData and the records inside it, mapped onto the
// MS-NRBF graph with the class and member names, member types and collection layouts of the
// .NET serializer the game's files were always written with.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "profile/GameData.h"

namespace orbavel::ProfileCodec {

// The library the profile classes are recorded under in files the game writes from scratch.
inline constexpr std::string_view DEFAULT_LIBRARY_NAME =
    "GravityGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Where a string of a decoded profile came from, by its place in the record
// ("inventoryItems[2]", "userData{playerSkin}"), so that writing the profile again shares string
// objects exactly as the file did.
struct StringOrigin {
    std::int32_t objectId = 0;
    std::string value;
};
using StringOrigins = std::unordered_map<std::string, StringOrigin>;

struct DecodedProfile {
    GameData data;
    std::string libraryName;  // the library the profile classes were recorded under
    StringOrigins stringOrigins;
};

// Members a stream lacks keep the records' defaults; classes and members it does not know are
// skipped, whatever library they name. Throws nrbf::FormatError for a stream that is not a profile.
DecodedProfile decode(std::span<const std::uint8_t> bytes);

// Same-valued strings share one object unless `origins` says how the decoded file shared them.
std::vector<std::uint8_t> encode(const GameData& data, std::string_view libraryName,
                                 const StringOrigins* origins = nullptr);

}  // namespace orbavel::ProfileCodec
