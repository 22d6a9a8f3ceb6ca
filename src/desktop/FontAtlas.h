#pragma once
// A TrueType font baked into coverage atlases with stb_truetype, one atlas per pixel size, and
// laid out into glyph quads. Pure CPU work: the GL side uploads the atlases it is given.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace orbavel::desktop {

struct GlyphQuad {
    glm::vec2 min, max;      // screen pixels, bottom-left origin
    glm::vec2 uvMin, uvMax;  // in the atlas
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextBox {
    glm::vec2 origin{0.0f};  // bottom-left corner of the box, screen pixels
    glm::vec2 size{0.0f};    // a width of 0 never wraps
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
};

class FontAtlas {
public:
    struct Baked;  // one pixel size: its atlas and glyph metrics

    // The font file, or none with a log line when it is missing or not a font.
    static std::unique_ptr<FontAtlas> load(const std::filesystem::path& file);
    // The game's font: $ORBAVEL_FONT, else DejaVu Sans from the system's data folders.
    static std::unique_ptr<FontAtlas> loadDefault();
    ~FontAtlas();

    // Glyph quads of `text` (UTF-8, "\n" breaks lines, words wrap at the box width). Characters the
    // atlas lacks are drawn as '?'. Quads refer to atlas(pixelSize).
    std::vector<GlyphQuad> layout(std::string_view text, int pixelSize, const TextBox& box);
    // Width in pixels of one line of text at a size.
    float lineWidth(std::string_view text, int pixelSize);

    int atlasSize() const;
    // The coverage bitmap for a size (atlasSize() squared bytes), baked on first use.
    const std::vector<std::uint8_t>& atlas(int pixelSize);

private:
    explicit FontAtlas(std::vector<std::uint8_t> fontBytes);
    Baked& baked(int pixelSize);

    std::vector<std::uint8_t> fontBytes;
    std::map<int, std::unique_ptr<Baked>> sizes;
};

// Unicode code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace orbavel::desktop
