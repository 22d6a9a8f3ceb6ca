/*
 * Checks the conversion between numbers and text in both directions. Floats are written with seven
 * significant digits and a point as decimal mark, and reading also takes a decimal comma or
 * grouped digits. The parsers return an optional that stays empty when the text is no number,
 * while a float too large or too small gives infinity or zero. Most tests walk a table of rows,
 * with SCOPED_TRACE naming the row that failed.
 */
#include "common/NumberText.h"

#include <cmath>
#include <limits>

#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

TEST(NumberText, FormatsGeneralSevenDigits) {
    struct Row { float value; const char* text; };
    // The exponent form starts where seven digits no longer reach: 9999999 is plain and 1e7
    // becomes 1E+07, while 0.0001272412 is plain and 1e-5 becomes 1E-05.
    const Row rows[] = {{753572.1f, "753572.1"}, {-0.08985431f, "-0.08985431"}, {0.0001272412f, "0.0001272412"},
                        {1.875e8f, "1.875E+08"}, {1e-5f, "1E-05"}, {0.95f, "0.95"}, {15.0f, "15"}, {0.5f, "0.5"},
                        {-1460.9246f, "-1460.925"}, {1e7f, "1E+07"}, {9999999.0f, "9999999"}, {0.0f, "0"},
                        {1e-45f, "1.401298E-45"}, {std::numeric_limits<float>::max(), "3.402823E+38"},
                        {std::nanf(""), "NaN"}, {INFINITY, "Infinity"}, {-INFINITY, "-Infinity"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(NumberText::formatFloat(row.value), row.text);
    }
}

TEST(NumberText, WrittenTextReadsBackWithinSevenDigits) {
    const float values[] = {753572.1f, -0.08985431f, 1.875e8f, 1e-5f, 1473.18f, -5823.389f, 3.14159265f, 1e-40f};
    for (const float value : values) {
        SCOPED_TRACE(value);
        const auto back = NumberText::parseFloat(NumberText::formatFloat(value));
        ASSERT_TRUE(back.has_value());
        // Rounding to seven digits is off by at most about 5e-7 of the value, so 1e-6 leaves room
        // for it. For 1e-40 the tolerance underflows to zero, so that value must come back
        // exactly.
        EXPECT_NEAR(*back, value, std::fabs(value) * 1e-6f);
    }
}

TEST(NumberText, ReadsInvariantAndCommaDecimalForms) {
    struct Row { std::string text; float value; };
    // A lone comma is the decimal mark, so 1,875E+08 is 1.875e8. Commas group digits once a point
    // follows or there are several of them, as in 1,000.5 and 1,234,567.
    const Row rows[] = {{" 2.5 ", 2.5f}, {"\t-2.5\r", -2.5f}, {"+7", 7.0f}, {"1.875E+08", 1.875e8f},
                        {"1E-05", 1e-5f}, {"1e5", 1e5f}, {".5", 0.5f}, {"5.", 5.0f}, {"-0", -0.0f},
                        // A culture with "," as decimal mark wrote these.
                        {"0,95", 0.95f}, {"-0,08985431", -0.08985431f}, {"1,875E+08", 1.875e8f}, {",5", 0.5f},
                        // The invariant form may group the integer digits.
                        {"1,000.5", 1000.5f}, {"1,234,567", 1234567.0f},
                        {"1e39", INFINITY}, {"-1e39", -INFINITY}, {"1e-50", 0.0f}, {"1e400", INFINITY},
                        // Too small even for a double, with and without an exponent: underflow is 0.
                        {"0." + std::string(400, '0') + "1", 0.0f}, {"-0." + std::string(400, '0') + "1", -0.0f},
                        {"1e-400", 0.0f}, {"0.0001e-400", 0.0f}, {"1" + std::string(400, '0'), INFINITY},
                        {"0.001e400", INFINITY},
                        {"Infinity", INFINITY}, {"-Infinity", -INFINITY}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto value = NumberText::parseFloat(row.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, row.value);
        // -0.0f equals 0.0f, so the sign of a zero needs its own check.
        EXPECT_EQ(std::signbit(*value), std::signbit(row.value));
    }
    EXPECT_TRUE(std::isnan(*NumberText::parseFloat("NaN")));
}

TEST(NumberText, RejectsTextThatIsNoNumber) {
    const char* rows[] = {"", " ", "abc", "1.5x", "1.2.3", "1,5,", "1.5,2", "1,2.3,4", "1,,2", ",", ".", "1e", "1e+",
                          "- 1", "--1", "inf", "nan", "infinity", "0x10", "1 000", "e5"};
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(NumberText::parseFloat(row).has_value());
    }
}

TEST(NumberText, ReadsIntegers) {
    EXPECT_EQ(NumberText::parseInt("42"), 42);
    EXPECT_EQ(NumberText::parseInt(" -3 "), -3);
    EXPECT_EQ(NumberText::parseInt("+5"), 5);
    EXPECT_FALSE(NumberText::parseInt("4.2").has_value());
    EXPECT_FALSE(NumberText::parseInt("").has_value());
    // The digits form an integer but exceed the 32-bit maximum of 2147483647. isIntegerText judges
    // the form alone and accepts them.
    EXPECT_FALSE(NumberText::parseInt("99999999999").has_value());
    EXPECT_TRUE(NumberText::isIntegerText("99999999999"));
    EXPECT_FALSE(NumberText::isIntegerText("1e3"));
}

}  // namespace
}  // namespace orbavel
