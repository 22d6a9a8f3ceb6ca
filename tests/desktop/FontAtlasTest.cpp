/*
 * Checks text layout with a real font, the UTF-8 decoder and the loading of a missing font. The
 * layout tests turn a string and a box into glyph quads, reduce these to one bounding extent and
 * compare it with the box, so they measure drawn glyphs and not nominal line heights.
 */
#include "desktop/FontAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class FontAtlasTest : public orbavel::testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        font = FontAtlas::loadDefault();
        // A fatal failure here keeps the test body from running, so the tests use the font without
        // a null check.
        ASSERT_NE(font, nullptr) << "the DejaVu font (fonts-dejavu-core) is needed";
    }
    std::unique_ptr<FontAtlas> font;
};

struct Extent {
    float minX, maxX, minY, maxY;
};

Extent extentOf(const std::vector<GlyphQuad>& quads) {
    // Starts inside out so that the first quad sets all four edges. With no quads it stays that
    // way, and the height comes out negative.
    Extent e{1e9f, -1e9f, 1e9f, -1e9f};
    for (const auto& q : quads) {
        e.minX = std::min(e.minX, q.min.x);
        e.maxX = std::max(e.maxX, q.max.x);
        e.minY = std::min(e.minY, q.min.y);
        e.maxY = std::max(e.maxY, q.max.y);
    }
    return e;
}

TEST_F(FontAtlasTest, LinesBreakAtNewlinesAndWrapAtTheBoxWidth) {
    const TextBox wide{{0.0f, 0.0f}, {1000.0f, 200.0f}, TextAlign::Left, TextVerticalAlign::Top};
    const float oneLine = extentOf(font->layout("Orbit", 20, wide)).maxY - extentOf(font->layout("Orbit", 20, wide)).minY;
    const Extent broken = extentOf(font->layout("Orbit\nOrbit", 20, wide));
    // Two lines are as tall as one line plus the step between lines, so this holds once the step
    // exceeds 0.8 of a line's drawn height.
    EXPECT_GT(broken.maxY - broken.minY, oneLine * 1.8f);

    const float word = font->lineWidth("Orbit ", 20);
    // Two words with their spaces take 2.0 of the 2.5 word widths and a third does not fit, so the
    // four words need a second line.
    const TextBox narrow{{0.0f, 0.0f}, {word * 2.5f, 200.0f}, TextAlign::Left, TextVerticalAlign::Top};
    const Extent wrapped = extentOf(font->layout("Orbit Orbit Orbit Orbit", 20, narrow));
    EXPECT_LE(wrapped.maxX, narrow.size.x);
    EXPECT_GT(wrapped.maxY - wrapped.minY, oneLine * 1.8f) << "four words in a box for two and a half wrap";
}

TEST_F(FontAtlasTest, AlignmentPlacesTextInsideTheBox) {
    struct Row {
        TextAlign align;
        TextVerticalAlign vertical;
        float expectedLeft, expectedBottom;  // of the text's extent, within a few pixels
    };
    const float width = font->lineWidth("Menu", 30);
    // The box spans 100 to 400 across and 50 to 150 up. Right-aligned text therefore starts at 400
    // minus its width, and centred text starts half its width left of 250.
    const Row rows[] = {
        {TextAlign::Left, TextVerticalAlign::Bottom, 100.0f, 50.0f},
        {TextAlign::Right, TextVerticalAlign::Bottom, 400.0f - width, 50.0f},
        {TextAlign::Center, TextVerticalAlign::Middle, 250.0f - width / 2.0f, 75.0f},
    };
    for (const Row& row : rows) {
        // Tens give the horizontal alignment and units the vertical one.
        SCOPED_TRACE(static_cast<int>(row.align) * 10 + static_cast<int>(row.vertical));
        const TextBox box{{100.0f, 50.0f}, {300.0f, 100.0f}, row.align, row.vertical};
        const Extent e = extentOf(font->layout("Menu", 30, box));
        EXPECT_NEAR(e.minX, row.expectedLeft, 5.0f);
        EXPECT_GE(e.minY, 50.0f - 1.0f);
        EXPECT_LE(e.maxY, 150.0f + 1.0f);
        if (row.vertical == TextVerticalAlign::Middle) {
            EXPECT_NEAR((e.minY + e.maxY) / 2.0f, 100.0f, 6.0f);
        }
    }
}

TEST(Utf8Decoding, DecodesCodePointsAndReplacesMalformedBytes) {
    // C3 A9 carries the bits 00011 and 101001, which join to E9.
    EXPECT_EQ(decodeUtf8("A\xC3\xA9"), (std::vector<char32_t>{U'A', U'\u00E9'}));
    EXPECT_EQ(decodeUtf8("\xE2\x82\xAC"), (std::vector<char32_t>{U'\u20AC'}));
    EXPECT_EQ(decodeUtf8("\xC3"), (std::vector<char32_t>{0xFFFD}));          // cut short
    // The byte after C3 is no continuation byte, so only C3 is replaced and decoding resumes at
    // the bracket.
    EXPECT_EQ(decodeUtf8("\xC3(x"), (std::vector<char32_t>{0xFFFD, U'(', U'x'}));
    EXPECT_EQ(decodeUtf8("\xFF"), (std::vector<char32_t>{0xFFFD}));
}

TEST(FontAtlasLoading, MissingFontYieldsNone) {
    EXPECT_EQ(FontAtlas::load("no-such-font.ttf"), nullptr);
}

}  // namespace
}  // namespace orbavel::desktop
