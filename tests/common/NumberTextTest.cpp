#include "common/NumberText.h"

#include <cmath>

#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

TEST(NumberText, FormatsGeneralSevenDigits) {
    struct Row { float value; const char* text; };
    const Row rows[] = {{753572.1f, "753572.1"}, {-0.08985431f, "-0.08985431"}, {0.0001272412f, "0.0001272412"},
                        {1.875e8f, "1.875E+08"}, {1e-5f, "1E-05"}, {0.95f, "0.95"}, {15.0f, "15"}, {0.5f, "0.5"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(NumberText::formatFloat(row.value), row.text);
    }
}

TEST(NumberText, ParsesInvariantTextAndRejectsOthers) {
    EXPECT_EQ(NumberText::parseFloat(" 2.5 "), 2.5f);
    EXPECT_EQ(NumberText::parseFloat("1.875E+08"), 1.875e8f);
    EXPECT_TRUE(std::isnan(*NumberText::parseFloat("NaN")));
    EXPECT_FALSE(NumberText::parseFloat("").has_value());
    EXPECT_FALSE(NumberText::parseFloat("1.5x").has_value());
    EXPECT_EQ(NumberText::parseInt("42"), 42);
    EXPECT_FALSE(NumberText::parseInt("4.2").has_value());
}

}  // namespace
}  // namespace orbavel
