/*
 * Turns text into textured quads. load() checks the font and keeps its bytes; baked() rasterises
 * them into one atlas per pixel size the first time that size is asked for and keeps the result in
 * `sizes`. layout(), lineWidth() and atlas() all go through baked(), so quads, widths and bitmap
 * for a size come from the same glyph data. Text is decoded from UTF-8 to code points before any
 * glyph is looked up.
 */
#include "desktop/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/Utils.h"
#include "desktop/StbTrueType.h"

namespace orbavel::desktop {

namespace {

constexpr int ATLAS_SIZE = 1024;
// Two ranges, because 127 to 159 are control codes. They hold 95 and 96 characters, both ends
// included.
constexpr char32_t FIRST_ASCII = 32, LAST_ASCII = 126;
constexpr char32_t FIRST_LATIN1 = 160, LAST_LATIN1 = 255;
constexpr int ASCII_COUNT = LAST_ASCII - FIRST_ASCII + 1;
constexpr int LATIN1_COUNT = LAST_LATIN1 - FIRST_LATIN1 + 1;

std::vector<std::filesystem::path> systemDataFolders() {
    const char* configured = std::getenv("XDG_DATA_DIRS");
    // The XDG base-directory default when the variable is unset.
    std::string folders = configured != nullptr && *configured != '\0' ? configured : "/usr/local/share:/usr/share";
    std::vector<std::filesystem::path> result;
    std::stringstream list(folders);
    for (std::string folder; std::getline(list, folder, ':');)
        if (!folder.empty()) result.emplace_back(folder);
    return result;
}

}  // namespace

struct FontAtlas::Baked {
    std::vector<std::uint8_t> bitmap = std::vector<std::uint8_t>(static_cast<std::size_t>(ATLAS_SIZE) * ATLAS_SIZE);
    stbtt_packedchar ascii[ASCII_COUNT];
    stbtt_packedchar latin1[LATIN1_COUNT];
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // pixels at this size

    // Never returns null, so callers use the result directly. Anything outside both ranges,
    // including the U+FFFD of malformed text, gets the '?' glyph.
    const stbtt_packedchar* glyph(char32_t c) const {
        if (c >= FIRST_ASCII && c <= LAST_ASCII) return &ascii[c - FIRST_ASCII];
        if (c >= FIRST_LATIN1 && c <= LAST_LATIN1) return &latin1[c - FIRST_LATIN1];
        return &ascii['?' - FIRST_ASCII];
    }
    // stb gives descent as a negative number, so subtracting it adds the depth below the baseline:
    // ascent 15, descent -4 and gap 2 make 21.
    float lineHeight() const { return ascent - descent + lineGap; }
};

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // The last continuation byte sits at i + extra, so that index must lie inside the text
        // before the loop below reads it.
        const bool truncated = extra > 0 && i + static_cast<std::size_t>(extra) >= text.size();
        if (extra < 0 || truncated) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shifted mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // extra bytes. For C3 A9, C3 leaves 3, and (3 << 6) | 0x29 is 0xE9, "é".
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            // Moves on by one byte, not the whole sequence, so a good character right after a
            // broken lead byte is still decoded.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::unique_ptr<FontAtlas> FontAtlas::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Utils::debugLog("DESKTOP: font not found: " + file.string());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (bytes.empty() || stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)) == 0) {
        Utils::debugLog("DESKTOP: not a TrueType font: " + file.string());
        return nullptr;
    }
    return std::unique_ptr<FontAtlas>(new FontAtlas(std::move(bytes)));
}

std::unique_ptr<FontAtlas> FontAtlas::loadDefault() {
    // A font chosen this way is final: if it fails to load, the result is null and the system
    // folders are not tried.
    if (const char* chosen = std::getenv("ORBAVEL_FONT"); chosen != nullptr && *chosen != '\0') return load(chosen);
    for (const auto& folder : systemDataFolders()) {
        const auto file = folder / "fonts/truetype/dejavu/DejaVuSans.ttf";
        std::error_code ignored;
        if (std::filesystem::exists(file, ignored)) return load(file);
    }
    Utils::debugLog("DESKTOP: DejaVuSans.ttf is in none of the system data folders; text is not drawn");
    return nullptr;
}

FontAtlas::FontAtlas(std::vector<std::uint8_t> bytes) : fontBytes(std::move(bytes)) {}
FontAtlas::~FontAtlas() = default;

int FontAtlas::atlasSize() const { return ATLAS_SIZE; }

FontAtlas::Baked& FontAtlas::baked(int pixelSize) {
    // Clamped before the lookup, so sizes 3 and 6 share one entry, and atlas() and layout() agree
    // for any requested size.
    pixelSize = std::clamp(pixelSize, 6, 160);
    auto found = sizes.find(pixelSize);
    if (found != sizes.end()) return *found->second;
    auto bake = std::make_unique<Baked>();
    stbtt_pack_context pack;
    // One pixel of padding separates neighbouring glyphs, so filtered sampling at an edge does not
    // pick up the next one.
    stbtt_PackBegin(&pack, bake->bitmap.data(), ATLAS_SIZE, ATLAS_SIZE, 0, 1, nullptr);
    // Small sizes read better with horizontal oversampling.
    stbtt_PackSetOversampling(&pack, pixelSize < 40 ? 2 : 1, 1);
    stbtt_PackFontRange(&pack, fontBytes.data(), 0, static_cast<float>(pixelSize), FIRST_ASCII, ASCII_COUNT, bake->ascii);
    stbtt_PackFontRange(&pack, fontBytes.data(), 0, static_cast<float>(pixelSize), FIRST_LATIN1, LATIN1_COUNT,
                        bake->latin1);
    stbtt_PackEnd(&pack);
    stbtt_fontinfo info;
    stbtt_InitFont(&info, fontBytes.data(), stbtt_GetFontOffsetForIndex(fontBytes.data(), 0));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Font metrics come in the font's own units; this factor turns them into pixels at the baked
    // size.
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    bake->ascent = ascent * scale;
    bake->descent = descent * scale;
    bake->lineGap = gap * scale;
    return *sizes.emplace(pixelSize, std::move(bake)).first->second;
}

const std::vector<std::uint8_t>& FontAtlas::atlas(int pixelSize) { return baked(pixelSize).bitmap; }

float FontAtlas::lineWidth(std::string_view text, int pixelSize) {
    const Baked& font = baked(pixelSize);
    float width = 0.0f;
    for (char32_t c : decodeUtf8(text)) width += font.glyph(c)->xadvance;
    return width;
}

std::vector<GlyphQuad> FontAtlas::layout(std::string_view text, int pixelSize, const TextBox& box) {
    const Baked& font = baked(pixelSize);
    const std::vector<char32_t> codes = decodeUtf8(text);

    // Break into lines: at "\n", and before a word that would cross the box width.
    std::vector<std::vector<char32_t>> lines(1);
    float width = 0.0f;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const char32_t c = codes[i];
        if (c == U'\n') {
            lines.emplace_back();
            width = 0.0f;
            continue;
        }
        // At a space, the space and the word after it are measured together. In a box 100 wide
        // with 80 used, a space and word of 30 would reach 110, so a new line starts and the space
        // is dropped. Words are not split: one wider than the box runs past its edge.
        if (c == U' ' && box.size.x > 0.0f) {
            float word = font.glyph(c)->xadvance;
            for (std::size_t j = i + 1; j < codes.size() && codes[j] != U' ' && codes[j] != U'\n'; ++j)
                word += font.glyph(codes[j])->xadvance;
            // Without the width > 0 test, a space at the start of a line could break again and
            // leave an empty line.
            if (width > 0.0f && width + word > box.size.x) {
                lines.emplace_back();
                width = 0.0f;
                continue;
            }
        }
        lines.back().push_back(c);
        width += font.glyph(c)->xadvance;
    }

    const float lineHeight = font.lineHeight();
    // The gap lies between lines, so the last one's is taken off: two lines of 21 with a gap of 2
    // are 40 high.
    const float blockHeight = lineHeight * static_cast<float>(lines.size()) - font.lineGap;
    const float top = box.origin.y + box.size.y;
    float baseline = 0.0f;  // of the first line, bottom-left origin
    switch (box.verticalAlign) {
        case TextVerticalAlign::Top: baseline = top - font.ascent; break;
        case TextVerticalAlign::Middle: baseline = top - (box.size.y - blockHeight) * 0.5f - font.ascent; break;
        // Puts the last line's descent on the box's bottom edge. With ascent 15, descent -4, gap 2
        // and two lines, the baselines lie 25 and then 4 above it.
        case TextVerticalAlign::Bottom: baseline = box.origin.y + blockHeight - font.ascent; break;
    }

    std::vector<GlyphQuad> quads;
    const float inverse = 1.0f / ATLAS_SIZE;
    for (const auto& line : lines) {
        float lineSpan = 0.0f;
        for (char32_t c : line) lineSpan += font.glyph(c)->xadvance;
        float x = box.origin.x;
        // With a box width of 0, Center puts the line's middle on origin.x and Right puts its end
        // there.
        if (box.align == TextAlign::Center) x += (box.size.x - lineSpan) * 0.5f;
        if (box.align == TextAlign::Right) x += box.size.x - lineSpan;
        x = std::round(x);
        // Rounds a copy, so `baseline` keeps its fraction and rounding errors do not add up from
        // line to line.
        const float y = std::round(baseline);
        for (char32_t c : line) {
            const stbtt_packedchar* g = font.glyph(c);
            // A glyph with an empty atlas cell draws nothing but still moves x on. The quad's size
            // comes from the offsets, not from the cell, which is wider than the glyph on screen
            // when oversampled. Atlas rows run downwards, so the quad's lower edge takes y1.
            if (g->x1 > g->x0) {
                // stb's offsets grow downwards from the baseline; the screen's y grows upwards.
                quads.push_back({{x + g->xoff, y - g->yoff2}, {x + g->xoff2, y - g->yoff},
                                 {g->x0 * inverse, g->y1 * inverse}, {g->x1 * inverse, g->y0 * inverse}});
            }
            x += g->xadvance;
        }
        baseline -= lineHeight;
    }
    return quads;
}

}  // namespace orbavel::desktop
