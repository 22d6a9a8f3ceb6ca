/*
 * Feeds streams in the .NET binary serialization format (NRBF) to ProfileCodec::decode and checks
 * what comes back or which fault is reported. Stream assembles the records by hand through chained
 * calls, and decodeError turns a refusal into its message, so that a test can look for a part of
 * it. Bad input comes as broken records, as small streams that claim huge contents, as deep
 * nesting, and as a real profile that is cut short or has bytes changed. The encoder takes part
 * where a list's capacity must survive being written again.
 */
#include "profile/nrbf/Reader.h"

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "profile/ProfileCodec.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileTestSupport.h"

namespace orbavel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Hand-built streams, for the record kinds and faults no fixture holds.
struct Stream {
    Bytes bytes;
    Stream& u8(int v) { bytes.push_back(static_cast<std::uint8_t>(v)); return *this; }
    // Little-endian, low byte first: 1000 is 0x3E8 and goes out as E8 03 00 00. The cast to
    // unsigned comes before the shift so that negative values, such as the -1 in the header, shift
    // in zeros.
    Stream& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The format stores a length in groups of seven bits, with the high bit meaning that another
    // length byte follows. A single byte therefore works up to 127 characters.
    Stream& text(const std::string& s) {
        u8(static_cast<int>(s.size()));  // short texts only
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Record type 0 holds the root object's id, the header id and then format version 1.0. The
    // tests give the GameData object id 1 to match the default root.
    Stream& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Stream& library(std::int32_t id, const std::string& name) { return u8(12).i32(id).text(name); }
    // ClassWithMembers (no member types): every value is a record.
    Stream& untypedClass(std::int32_t id, const std::string& name, std::vector<std::string> members, std::int32_t library) {
        // Writes the class record without its values: the caller must append one record per
        // member, in the order of the names. The library id comes last and refers to an earlier
        // library() record.
        u8(3).i32(id).text(name).i32(static_cast<std::int32_t>(members.size()));
        for (const auto& m : members) text(m);
        return i32(library);
    }
    // Record type 2 is for system classes and so carries no library id; otherwise it is laid out
    // like untypedClass.
    Stream& systemUntyped(std::int32_t id, const std::string& name, std::vector<std::string> members) {
        u8(2).i32(id).text(name).i32(static_cast<std::int32_t>(members.size()));
        for (const auto& m : members) text(m);
        return *this;
    }
    Stream& int32Value(std::int32_t v) { return u8(8).u8(8).i32(v); }  // MemberPrimitiveTyped Int32
    Stream& string(std::int32_t id, const std::string& s) { return u8(6).i32(id).text(s); }
    // May point forward to an object that is defined later in the stream, which the tests below
    // rely on.
    Stream& reference(std::int32_t id) { return u8(9).i32(id); }
    Stream& end() { return u8(11); }
};

// An empty result means that the bytes decoded. An exception of another type is not caught here,
// so it fails the test that asked.
std::string decodeError(const Bytes& bytes) {
    try {
        ProfileCodec::decode(bytes);
    } catch (const nrbf::FormatError& error) {
        return error.what();
    }
    return "";
}

TEST(NrbfReader, ReadsRecordsWithoutTypesInlineArraysAndUnknownMembers) {
    // GameData without member types: an unknown member, the inventory as a List whose backing array
    // is an inline object array, and a stored object of a class the game does not know.
    Stream s;
    s.header().library(2, "SomeOtherLibrary, Version=9.9.9.9, Culture=neutral, PublicKeyToken=null");
    s.untypedClass(1, "GameData", {"notAMemberAnyMore", "inventoryItems", "gameSpecificData"}, 2);
    // The first value belongs to the unknown member, and the second points ahead to list 3, which
    // follows at the top level. The third member's value is the Legacy.Settings object, written in
    // place.
    s.int32Value(42).reference(3);
    s.untypedClass(4, "Legacy.Settings", {"x"}, 2).int32Value(7);
    s.systemUntyped(3, "System.Collections.Generic.List`1[[System.String]]", {"_items", "_size", "_version"});
    // Four slots: the string, a reference back to that same string, and a run of two nulls. With
    // _size at 2, just the first two slots count, which gives the same text twice.
    s.u8(16).i32(5).i32(4).string(6, "texture_premium_9").reference(6).u8(13).u8(2);  // ArraySingleObject
    s.int32Value(2).int32Value(2);
    s.end();

    const auto decoded = ProfileCodec::decode(s.bytes);
    EXPECT_EQ(decoded.libraryName, "SomeOtherLibrary, Version=9.9.9.9, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(decoded.data.inventoryItems, (std::vector<std::string>{"texture_premium_9", "texture_premium_9"}));
    EXPECT_FALSE(decoded.data.gameSpecificData.has_value());
    EXPECT_EQ(decoded.data.playerStatistics.size(), 4u);  // missing members keep the defaults
}

TEST(NrbfReader, MalformedStreamsAreRefusedWithTheirFault) {
    struct Row { const char* name; Stream stream; const char* fault; };
    // Takes the stream by value and declares the root object with one member, so each row goes on
    // by appending the value of inventoryItems.
    const auto gameData = [](Stream s) {
        return s.untypedClass(1, "GameData", {"inventoryItems"}, 2);
    };
    // Each row breaks one rule and names a part of the message it must cause. The sparse array,
    // for example, claims 0x10000 times 0x10000, or 2^32, slots, and the null run puts three nulls
    // into an array of two.
    Row rows[] = {
        {"empty", Stream{}, "empty stream"},
        {"no header", Stream{}.u8(5).i32(1), "not a serialized stream"},
        {"no end", Stream{}.header().library(2, "L"), "truncated"},
        {"unknown record", Stream{}.header().u8(99), "unexpected record type 99"},
        {"remoting message", Stream{}.header().u8(21), "remoting"},
        {"string past the end", Stream{}.header().u8(6).i32(1).u8(0x7F), "truncated"},
        {"member count past the end", Stream{}.header().u8(2).i32(1).text("X").i32(1000000), "member count"},
        {"huge primitive array", Stream{}.header().u8(15).i32(1).i32(0x7FFFFFFF).u8(8), "array length"},
        {"huge sparse array", Stream{}.header().u8(7).i32(1).u8(2).i32(2).i32(0x10000).i32(0x10000).u8(2),
         "more than 2^31"},
        {"null run past the end", Stream{}.header().u8(17).i32(1).i32(2).u8(13).u8(3), "past the array's end"},
        {"zero-byte member values", Stream{}.header().u8(4).i32(1).text("X").i32(1).text("a").u8(0).u8(17), "Null or String"},
        {"duplicate id", Stream{}.header().string(1, "a").string(1, "b").end(), "defined twice"},
        {"missing root", Stream{}.header(7).string(1, "a").end(), "root object 7"},
        {"dangling reference", gameData(Stream{}.header().library(2, "L")).reference(9).end(), "never defines"},
        {"root of another class", Stream{}.header().library(2, "L").untypedClass(1, "Other", {}, 2).end(), "not a GameData"},
        {"list that is its own array",
         gameData(Stream{}.header().library(2, "L")).reference(3)
             .systemUntyped(3, "List", {"_items", "_size"}).reference(3).int32Value(0).end(),
         "expected an array"},
        {"reference cycle",
         gameData(Stream{}.header().library(2, "L")).reference(1).end(), "reference cycle"},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        // If the stream decodes after all, the message is empty, the fault is not found in it, and
        // the row fails.
        EXPECT_NE(decodeError(row.stream.bytes).find(row.fault), std::string::npos) << decodeError(row.stream.bytes);
    }
}

TEST(NrbfReader, RecordsSharedOverAndOverAreRefused) {
    // 2000 inventory lists all backed by one array of 2000 strings would read as 4 million items.
    Stream s;
    // All 2000 achievement slots refer to object 5, whose Objectives lead to array 7 with 2000
    // references to pair 8. Read out in full, that makes 2000 times 2000, or 4 million, pairs from
    // 20,000 bytes of references.
    s.header().library(2, "L").untypedClass(1, "GameData", {"achievements"}, 2).reference(3);
    s.systemUntyped(3, "List", {"_items", "_size"}).reference(4).int32Value(2000);
    s.u8(16).i32(4).i32(2000);
    for (int i = 0; i < 2000; ++i) s.reference(5);
    s.untypedClass(5, "GameAchievement", {"Objectives"}, 2).reference(6);
    s.systemUntyped(6, "Dictionary", {"KeyValuePairs"}).reference(7);
    s.u8(16).i32(7).i32(2000);
    for (int i = 0; i < 2000; ++i) s.reference(8);
    s.systemUntyped(8, "KeyValuePair", {"key", "value"}).string(9, "PLAYER_STAT_PLANETS_ADDED").int32Value(1);
    s.end();
    EXPECT_NE(decodeError(s.bytes).find("shared far more often"), std::string::npos) << decodeError(s.bytes);
}

TEST(NrbfReader, ListCapacitiesAreBoundedSoAFewBytesCannotClaimGigabytes) {
    // A list whose backing array states `length` slots, all of them one run of nulls: nine bytes.
    const auto listOfNulls = [](std::int32_t length) {
        Stream s;
        s.header().library(2, "L").untypedClass(1, "GameData", {"achievements"}, 2).reference(3);
        // The list's _size is 0, so it has no items and the length of its backing array counts as
        // capacity alone.
        s.systemUntyped(3, "List", {"_items", "_size", "_version"}).reference(4).int32Value(0).int32Value(0);
        s.u8(7).i32(4).u8(0).i32(1).i32(length).u8(2).u8(14).i32(length);  // BinaryArray of objects, ObjectNullMultiple
        return s.end().bytes;
    };
    EXPECT_NE(decodeError(listOfNulls(0x7FFFFFFF)).find("slots a profile can hold"), std::string::npos)
        << decodeError(listOfNulls(0x7FFFFFFF));
    // Within the bound, the capacity is kept and written back as one run of nulls.
    const auto decoded = ProfileCodec::decode(listOfNulls(1000000));
    EXPECT_EQ(decoded.data.achievementsShape.capacity, 1000000);
    const Bytes written = ProfileCodec::encode(decoded.data, decoded.libraryName);
    // A million slots written one by one would take at least a byte each, so staying below 65,536
    // bytes shows that the nulls were written as a run.
    EXPECT_LT(written.size(), 64u * 1024);
    EXPECT_EQ(ProfileCodec::decode(written).data.achievementsShape.capacity, 1000000);
}

TEST(NrbfReader, DeepNestingIsRefusedBeforeTheStackRunsOut) {
    Stream s;
    s.header();
    // Each object's only member value is the next object, so every record opens one more level.
    // The stream also stops without an end record, yet the fault must be the nesting, which shows
    // that the depth limit acts before the input runs out.
    for (int depth = 0; depth < 100000; ++depth) s.systemUntyped(depth + 1, "N", {"next"});
    EXPECT_NE(decodeError(s.bytes).find("nested"), std::string::npos);
}

TEST(NrbfReader, DamagedProfilesFailCleanlyOrDecode) {
    const Bytes original = ProfileFile::readAll(testing::profileFixture("with-system.bin"));
    // Every cut of the first part, then cuts spread over the rest.
    for (std::size_t length = 0; length < original.size(); length += length < 600 ? 1 : 211) {
        const Bytes cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_NE(decodeError(cut), "") << "a cut at " << length << " decoded";
    }
    // A fixed seed repeats the same damage on every run, so a trial number in a failure message
    // can be reproduced.
    Random::seed(7);
    for (int trial = 0; trial < 1500; ++trial) {
        Bytes damaged = original;
        // The XOR mask starts at 1, since 0 would leave the byte as it was.
        for (int flip = 0; flip < 4; ++flip)
            damaged[Random::range(0, static_cast<int>(damaged.size()))] ^= static_cast<std::uint8_t>(Random::range(1, 256));
        // Changed bytes may hit a plain value and still decode, so success is accepted as well as
        // FormatError. Another exception means that damage got past the reader's own checks.
        try {
            ProfileCodec::decode(damaged);
        } catch (const nrbf::FormatError&) {
        } catch (const std::exception& other) {
            ADD_FAILURE() << "trial " << trial << " failed with another error: " << other.what();
        }
    }
}

}  // namespace
}  // namespace orbavel
