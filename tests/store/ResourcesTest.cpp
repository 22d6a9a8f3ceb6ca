// The JSON the store writes by hand: times without the C library, strings escaped, bytes that are not
// UTF-8 replaced.
#include <ctime>
#include <nlohmann/json.hpp>

#include "store/JsonWriter.h"
#include "store/Resources.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

TEST(Resources, TimesMatchTheCalendarAtEveryEdge) {
    const std::int64_t DAY = 86400000;
    std::vector<std::int64_t> times = {0, 1, 999, DAY - 1, -1, -DAY, 951782400000 /* 2000-02-29 */,
                                       4107542400000 /* 2100-03-01 */, 253402300799999 /* 9999-12-31 */};
    // Covers nearly 400 years either side of 1970. Each step is 37 days plus 1 h 2 min 3.004 s, so
    // the time of day and the milliseconds shift along with the date.
    for (std::int64_t t = -400LL * 365 * DAY; t < 400LL * 365 * DAY; t += 37 * DAY + 3723004) times.push_back(t);
    for (const std::int64_t unixMs : times) {
        SCOPED_TRACE(unixMs);
        std::int64_t seconds = unixMs / 1000;
        std::int64_t millis = unixMs % 1000;
        // Division truncates toward zero, so -1 gives 0 seconds and -1 ms. Borrowing a second
        // makes it -1 s and 999 ms, which is 1969-12-31T23:59:59.999Z.
        if (millis < 0) {
            millis += 1000;
            --seconds;
        }
        const std::time_t asTime = static_cast<std::time_t>(seconds);
        std::tm utc{};
        // The C library serves as the independent reference for the calendar arithmetic.
        gmtime_r(&asTime, &utc);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                      utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
        EXPECT_EQ(store::rfc3339(unixMs), expected);
    }
}

TEST(Resources, StringsAreEscapedAndBytesThatAreNotUtf8Replaced) {
    struct Row {
        std::string text;
        std::string json;
    };
    // Each byte that is part of no valid character gets its own replacement, so the three bytes of
    // a surrogate give three. 0x7f stays as it is, because JSON requires escapes only below 0x20.
    // Some literals are split in two since \x takes in every hex digit that follows: joined, \xa9
    // and 89abcdef would be read as one escape.
    const Row rows[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
        {std::string("\0", 1), "\"\\u0000\""},
        {"é€😀", "\"é€😀\""},
        {"\xff", "\"\xEF\xBF\xBD\""},
        {"a\xc3", "\"a\xEF\xBF\xBD\""},                 // cut short
        {"\xed\xa0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
        {"\xc0\xaf", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},    // overlong
        // Runs of plain bytes are passed eight at a time: what needs escaping at any place in a word.
        {"Sdevice12--System 123.ssi", "\"Sdevice12--System 123.ssi\""},
        {"01234567\"9abcdef", "\"01234567\\\"9abcdef\""},
        {"0123456789abcde\\", "\"0123456789abcde\\\\\""},
        {"0123456789abc\x1f", "\"0123456789abc\\u001f\""},
        {"01234567\xc3\xa9" "89abcdef", "\"01234567\xc3\xa9" "89abcdef\""},
        {"0123456\xff" "89abcdef", "\"0123456\xEF\xBF\xBD" "89abcdef\""},
        {"~~~~~~~~ !#$%&'()*+,-./[]^_`{|}", "\"~~~~~~~~ !#$%&'()*+,-./[]^_`{|}\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::string out;
        store::appendJsonString(out, row.text);
        EXPECT_EQ(out, row.json);
        // With exceptions turned off, parse returns a discarded value for bad JSON. This checks
        // the output apart from the expected text in the row.
        EXPECT_FALSE(nlohmann::json::parse(out, nullptr, false).is_discarded());
    }
}

TEST(Resources, EveryAsciiByteAtEveryPlaceOfALongStringReadsBackAsItself) {
    for (int byte = 0; byte < 0x80; ++byte) {
        // Seventeen letters plus the inserted byte make 18, two eight-byte words and a rest of
        // two, so the byte lands at every place in both words and in the rest.
        for (std::size_t at = 0; at <= 17; ++at) {
            std::string text = "abcdefghijklmnopq";
            text.insert(at, 1, static_cast<char>(byte));
            std::string out;
            store::appendJsonString(out, text);
            ASSERT_EQ(nlohmann::json::parse(out).get<std::string>(), text) << "byte " << byte << " at " << at;
        }
    }
}

TEST(Resources, AFileSelectionWritesOnlyItsMembers) {
    const store::FileRecord file{7, "id1", "Sa--x.ssi", "text/plain", 12, "md5", 0, 1000, 3};
    std::string all;
    store::writeFile(all, file.view(), nullptr);
    const auto whole = nlohmann::json::parse(all);
    // The count is exact, so a member added to or dropped from the full output fails here.
    EXPECT_EQ(whole.size(), 12u);
    // Size and version are numbers in the record but strings in the JSON.
    EXPECT_EQ(whole["size"], "12");
    EXPECT_EQ(whole["version"], "3");
    EXPECT_EQ(whole["modifiedTime"], "1970-01-01T00:00:01.000Z");
    EXPECT_EQ(whole["parents"], nlohmann::json::array());
    const store::FieldSelection selection = store::parseFields("name,id");
    std::string some;
    store::writeFile(some, file.view(), &selection);
    // The mask names name first, yet id comes out first: the writer keeps its own order. Comparing
    // the raw text also shows that skipped members leave no stray commas.
    EXPECT_EQ(some, "{\"id\":\"id1\",\"name\":\"Sa--x.ssi\"}");
}

}  // namespace orbavel::testing
