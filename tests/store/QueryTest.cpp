// The search language: what parses, what is refused, and that operands never reach the SQL text.
#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "store/NameMatch.h"
#include "store/Query.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

using store::parseQuery;
using store::QueryError;
using store::toSql;

TEST(NameMatch, EveryOperandWordMustBeginAWordOfTheName) {
    struct Row {
        const char* name;
        const char* operand;
        bool match;
    };
    // Words are runs of letters and digits, compared without case. "Sabc--My Sun.ssi" holds sabc,
    // my, sun and ssi, so "my sabc" matches in spite of its order and "un" does not, as it begins
    // none of them. An operand without words, such as "--", matches every name.
    const Row rows[] = {
        {"HelloWorld", "Hello", true},
        {"HelloWorld", "World", false},
        {"Sabc--My Sun.ssi", "sun", true},
        {"Sabc--My Sun.ssi", "un", false},
        {"Sabc--My Sun.ssi", "my sabc", true},
        {"Sabc--My Sun.ssi", "Sabc--", true},
        {"Sabc--My Sun.ssi", "Sabcd", false},
        {"anything", "", true},
        {"anything", "--", true},
        {"Planète.ssi", "planète", true},
        {"Red", "Red dwarf", false},
        {"xsun.ssi Sun", "sun", true},  // not where the letters first stand, but at a later word
        {"SUNNY", "sun", true},
        {"Sun", "sunny", false},
        {"su", "sun", false},
        {"Asun-bsun", "SUN", false},
        {"a1 b2", "2", false},
        {"a1 b 2x", "2X", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " contains " + row.operand);
        EXPECT_EQ(store::NameMatch::contains(row.name, row.operand), row.match);
    }
}

// The matcher looks only where an operand word's first letter stands; against the rule written
// plainly (split both into words, compare each pair) it must agree on every name and operand.
TEST(NameMatch, AgreesWithThePlainRuleOnRandomNames) {
    const auto words = [](const std::string& text) {
        std::vector<std::string> out;
        std::string word;
        for (const char c : text) {
            // The cast matters: std::isalnum is undefined for a negative char. Bytes from 0x80 up
            // count as letters, which keeps a UTF-8 character inside its word.
            const auto u = static_cast<unsigned char>(c);
            if (std::isalnum(u) || u >= 0x80) {
                word.push_back(static_cast<char>(std::tolower(u)));
            } else if (!word.empty()) {
                out.push_back(word);
                word.clear();
            }
        }
        // A word that runs to the end of the text has no separator after it to push it.
        if (!word.empty()) out.push_back(word);
        return out;
    };
    // Every wanted word needs some name word that starts with it, and one name word may serve
    // several. An operand without words skips the loop and matches.
    const auto plainRule = [&](const std::string& name, const std::string& operand) {
        const auto nameWords = words(name);
        for (const std::string& wanted : words(operand)) {
            const auto begins = [&](const std::string& word) { return word.starts_with(wanted); };
            if (std::none_of(nameWords.begin(), nameWords.end(), begins)) return false;
        }
        return true;
    };
    // So few characters make matches common. The last two are the bytes of é drawn separately, so
    // broken UTF-8 is compared too.
    const std::string alphabet = "aAbBs1 -.\xc3\xa9";
    // The fixed seed gives the same names on each run, so a failure can be repeated.
    std::mt19937 random(7);
    const auto text = [&](std::size_t longest) {
        // The length runs from 0 to longest inclusive, so empty names and operands occur as well.
        std::string out(random() % (longest + 1), ' ');
        for (char& c : out) c = alphabet[random() % alphabet.size()];
        return out;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string name = text(12);
        const std::string operand = text(4);
        ASSERT_EQ(store::NameMatch::contains(name, operand), plainRule(name, operand))
            << name << " contains " << operand;
    }
}

TEST(QueryParser, BuildsSqlFromFixedFragmentsWithOperandsBound) {
    struct Row {
        const char* q;
        const char* where;
        std::vector<std::string> values;
    };
    // not binds tighter than and, and and tighter than or, which the parentheses in the output
    // make explicit. Values stand in the order of their question marks. Backslash escapes are
    // undone before binding, so it\'s is bound as it's. trashed = false becomes the constant 1 and
    // binds nothing.
    const Row rows[] = {
        {"name='a'", "name = ?", {"a"}},
        {"name contains 'it\\'s'", "name_contains(name, ?)", {"it's"}},
        {"name = 'a\\\\b'", "name = ?", {"a\\b"}},
        {"name = 'x' or name = 'y' and not name contains 'z'",
         "(name = ? OR (name = ? AND (NOT name_contains(name, ?))))",
         {"x", "y", "z"}},
        {"(name = 'x' OR name = 'y') AND trashed = false", "((name = ? OR name = ?) AND 1)", {"x", "y"}},
        {"mimeType != 'image/png'", "mime_type <> ?", {"image/png"}},
        {"name = '\" OR 1=1; DROP TABLE files; --'", "name = ?", {"\" OR 1=1; DROP TABLE files; --"}},
        {"name = ''", "name = ?", {""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.q);
        const auto filter = toSql(*parseQuery(row.q));
        EXPECT_EQ(filter.where, row.where);
        EXPECT_EQ(filter.values, row.values);
    }
}

TEST(QueryParser, RefusesWhatItCannotReadExactly) {
    // The refusals cover unfinished input, text left over after a full expression, unknown fields
    // and operators a field does not support. Field names are case-sensitive, so Name fails
    // although OR and AND are read in capitals, and \n is not an accepted escape.
    for (const std::string q :
         {"", "name", "name =", "name = 'a", "name = a", "name == 'a'", "name = 'a' or", "and name = 'a'",
          "name = 'a' name = 'b'", "(name = 'a'", "name = 'a'))", "Name = 'a'", "parents in 'root'",
          "trashed contains 'x'", "name = 'a\\n'", "name = 'a' -- comment", "name = 'a'; DROP TABLE files"}) {
        SCOPED_TRACE(q);
        EXPECT_THROW(parseQuery(q), QueryError);
    }
}

TEST(QueryParser, BoundsLengthTermsAndNesting) {
    std::string terms = "name = 'a'";
    // The count starts at 1 because the text already holds one term, so the loop ends at exactly
    // the allowed number and one more must fail.
    for (int i = 1; i < store::QUERY_MAX_TERMS; ++i) terms += " or name = 'a'";
    EXPECT_NO_THROW(parseQuery(terms));
    EXPECT_THROW(parseQuery(terms + " or name = 'a'"), QueryError);

    // QUERY_MAX_DEPTH - 1 open parentheses still parse, and one more is refused.
    const int depth = store::QUERY_MAX_DEPTH - 1;
    EXPECT_NO_THROW(parseQuery(std::string(depth, '(') + "name = 'a'" + std::string(depth, ')')));
    EXPECT_THROW(parseQuery(std::string(depth + 1, '(') + "name = 'a'" + std::string(depth + 1, ')')), QueryError);
    EXPECT_THROW(parseQuery(std::string(100000, '(')), QueryError);  // no stack overflow

    // The operand alone is as long as a whole query may be, so the text around it takes it over
    // the limit.
    EXPECT_THROW(parseQuery("name = '" + std::string(store::QUERY_MAX_LENGTH, 'a') + "'"), QueryError);
}

}  // namespace orbavel::testing

namespace orbavel::testing {

// Random text from the language's own pieces: every input either parses into SQL or is refused
// with a QueryError, never anything else.
TEST(QueryParser, RandomTextEitherParsesOrIsRefused) {
    const char* pieces[] = {"name", "mimeType", "trashed", "=", "!=", " contains ", " and ", " or ", " not ", "(",
                            ")", "'", "\\", "\\'", "'a'", "true", "x", " ", ";", "--", "\"", "%"};
    std::mt19937 random(1234);
    int parsed = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string q;
        // Zero to eleven pieces, so the empty query is tried too.
        const int length = static_cast<int>(random() % 12);
        for (int j = 0; j < length; ++j) q += pieces[random() % std::size(pieces)];
        // Only QueryError is caught below; any other exception ends the test as a failure.
        try {
            const auto filter = toSql(*parseQuery(q));
            // Each question mark needs exactly one value, or the statement would be bound wrongly.
            // No piece contains a question mark, so those counted come from the fragments.
            EXPECT_EQ(std::count(filter.where.begin(), filter.where.end(), '?'),
                      static_cast<std::ptrdiff_t>(filter.values.size()))
                << q;
            // None of these characters occurs in the fixed fragments, where != is written as <>,
            // so finding one means that query text leaked into the SQL.
            EXPECT_EQ(filter.where.find_first_of("'\";%\\-"), std::string::npos) << q;
            ++parsed;
        } catch (const QueryError&) {
        }
    }
    // If every query were refused, the checks above would never have run.
    EXPECT_GT(parsed, 0);
}

}  // namespace orbavel::testing
