/*
 * Draws the interface list with one shader and one vertex buffer, gathering neighbouring items
 * into a batch while they can share a texture and a clip. For each item, joinBatch first flushes
 * what cannot be shared, then the item's triangles are appended; flush uploads and draws them.
 * Items are never reordered, because blending depends on the painter's order. Colour, rectangle
 * and mode travel with each vertex, so flat quads can share a batch with pictures or glyphs.
 */
#include "desktop/UiRenderer.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "desktop/Shaders.h"

namespace orbavel::desktop {

namespace {

using Vertex = UiRenderer::Vertex;

// The vertices of one item: its look (colour, quad, style) at each corner.
class ItemVertices {
public:
    // Colour, rectangle and style are set once per item; add changes only position and uv before
    // storing a copy.
    ItemVertices(std::vector<Vertex>& batch, glm::vec4 color, glm::vec4 rect, float mode, float cornerRadius)
        : out(batch), look{{}, {}, color, rect, {mode, cornerRadius}} {}
    void add(glm::vec2 position, glm::vec2 uv) {
        look.position = position;
        look.uv = uv;
        out.push_back(look);
    }

private:
    std::vector<Vertex>& out;
    Vertex look;
};

void appendQuad(ItemVertices& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) {
    out.add(min, uvMin);
    out.add({max.x, min.y}, {uvMax.x, uvMin.y});
    out.add(max, uvMax);
    out.add(min, uvMin);
    out.add(max, uvMax);
    out.add({min.x, max.y}, {uvMin.x, uvMax.y});
}

// A quad by its corners (start of the bottom edge, up, along the top, down), with the picture's
// columns from uStart to uEnd along it and its top row at the top.
void appendTurnedQuad(ItemVertices& out, const std::array<glm::vec2, 4>& c, float uStart, float uEnd) {
    // Pictures are stored top row first, so the bottom edge takes v = 1 and the top edge v = 0.
    out.add(c[0], {uStart, 1.0f});
    out.add(c[3], {uEnd, 1.0f});
    out.add(c[2], {uEnd, 0.0f});
    out.add(c[0], {uStart, 1.0f});
    out.add(c[2], {uEnd, 0.0f});
    out.add(c[1], {uStart, 0.0f});
}

// Drawn longer than its picture, only the middle stretches: the ends keep their proportions,
// and share what length there is when the quad is too short for both.
void appendStretched(ItemVertices& out, const std::array<glm::vec2, 4>& c, const StretchEnds& ends) {
    // The length runs along the bottom edge and the height up the first side, so this also works
    // for a turned quad.
    const float length = glm::distance(c[0], c[3]), height = glm::distance(c[0], c[1]);
    if (length <= 0.0f) return;
    // The ends are shares of the picture's width, which is aspect * height at this quad's height:
    // a share of 0.2 with aspect 2 and height 50 takes 20 pixels.
    float start = ends.start * ends.aspect * height, end = ends.end * ends.aspect * height;
    // Ends of 30 and 30 on a length of 40 shrink to 20 each, leaving the middle piece empty.
    if (start + end > length) {
        const float shrink = length / (start + end);
        start *= shrink;
        end *= shrink;
    }
    // Cuts a slice across the quad between two distances along it, with its corners in the same
    // order as the whole.
    const auto cut = [&](float from, float to) {
        const float a = from / length, b = to / length;
        return std::array<glm::vec2, 4>{glm::mix(c[0], c[3], a), glm::mix(c[1], c[2], a), glm::mix(c[1], c[2], b),
                                        glm::mix(c[0], c[3], b)};
    };
    // Neighbouring pieces meet at the same position and the same u, so the picture runs on across
    // the cuts.
    appendTurnedQuad(out, cut(0.0f, start), 0.0f, ends.start);
    appendTurnedQuad(out, cut(start, length - end), ends.start, 1.0f - ends.end);
    appendTurnedQuad(out, cut(length - end, length), 1.0f - ends.end, 1.0f);
}

constexpr float MODE_FLAT = 0.0f, MODE_GLYPHS = 1.0f, MODE_PICTURE = 2.0f;

}  // namespace

// Records the vertex layout in the vertex array. The buffer must be bound before the attributes
// are described, since each takes the current buffer and a byte offset into Vertex. The font may
// be null.
UiRenderer::UiRenderer(GlslDialect dialect, GlTextures& textureCache, FontAtlas* fontAtlas)
    : textures(textureCache), font(fontAtlas), program(Shaders::ui.name, Shaders::ui.vertex, Shaders::ui.fragment, dialect) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 4, offsetof(Vertex, rect));
    attribute(4, 2, offsetof(Vertex, style));
    glBindVertexArray(0);
}

// The glyph textures were made here and are deleted here; the shared texture cache is only
// referenced.
UiRenderer::~UiRenderer() {
    for (auto& [size, id] : glyphTextures) glDeleteTextures(1, &id);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

void UiRenderer::draw(const UiDrawList& items, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.use();
    program.set("uScreenSize", glm::vec2(width, height));
    program.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    // The vertex array does not restore this binding, and flush uploads to whatever buffer is
    // bound.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    for (const UiItem& item : items) {
        if (const auto* quad = std::get_if<UiQuad>(&item)) addQuad(*quad);
        else addText(std::get<UiText>(item));
    }
    // Draws the last batch, which no later item would push out.
    flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void UiRenderer::addQuad(const UiQuad& quad) {
    const GLuint picture = textures.sprite(quad.sprite);
    // Must come before vertices are added: a flush after that would draw this quad with the
    // previous batch's texture and clip.
    joinBatch(picture, quad.clip);
    ItemVertices out(batch, quad.color, quad.rect, picture != 0 ? MODE_PICTURE : MODE_FLAT, quad.cornerRadius);
    const glm::vec2 low{quad.rect.x, quad.rect.y}, high = low + glm::vec2(quad.rect.z, quad.rect.w);
    // An unturned quad gets its corners in the order UiQuad describes, so both kinds share the
    // code below.
    const std::array<glm::vec2, 4> corners = quad.corners.value_or(std::array<glm::vec2, 4>{low, {low.x, high.y}, high, {high.x, low.y}});
    if (const auto ends = picture != 0 ? textures.stretchEnds(quad.sprite) : std::nullopt) appendStretched(out, corners, *ends);
    else appendTurnedQuad(out, corners, 0.0f, 1.0f);
}

void UiRenderer::addText(const UiText& text) {
    // Without a font, texts are skipped and the rest of the interface still draws.
    if (font == nullptr || text.text.empty() || text.color.a <= 0.0f) return;
    const std::vector<GlyphQuad> glyphs = font->layout(text.text, text.pixelSize, text.box);
    if (glyphs.empty()) return;
    joinBatch(glyphTexture(text.pixelSize), text.clip);
    ItemVertices out(batch, text.color, glm::vec4(0.0f), MODE_GLYPHS, 0.0f);
    for (const GlyphQuad& g : glyphs) appendQuad(out, g.min, g.max, g.uvMin, g.uvMax);
}

void UiRenderer::joinBatch(GLuint texture, const std::optional<glm::vec4>& clip) {
    // Texture 0 means that none is needed, so a flat quad fits any batch with its clip. Flat,
    // picture 5, flat go out in one draw; a following picture 7 starts another.
    const bool otherPicture = texture != 0 && batchTexture != 0 && texture != batchTexture;
    if (!batch.empty() && (otherPicture || clip != batchClip)) flush();
    // A batch begun by flat quads takes on the first real texture that joins.
    if (texture != 0) batchTexture = texture;
    batchClip = clip;
}

void UiRenderer::flush() {
    if (!batch.empty()) {
        if (batchClip) {
            glEnable(GL_SCISSOR_TEST);
            // Clips have a bottom-left origin, as glScissor does, so y needs no flip. A clip of
            // zero size hides the whole batch.
            glScissor(static_cast<GLint>(std::floor(batchClip->x)), static_cast<GLint>(std::floor(batchClip->y)),
                      static_cast<GLsizei>(std::ceil(batchClip->z)), static_cast<GLsizei>(std::ceil(batchClip->w)));
        }
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Vertex)), batch.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        // Left on, the scissor would also cut the next batch that has no clip.
        if (batchClip) glDisable(GL_SCISSOR_TEST);
    }
    batch.clear();
    batchTexture = 0;
    batchClip.reset();
}

// Makes one texture per pixel size on first use and keeps it for the renderer's lifetime. Requires
// a font, which addText has checked.
GLuint UiRenderer::glyphTexture(int pixelSize) {
    auto found = glyphTextures.find(pixelSize);
    if (found != glyphTextures.end()) return found->second;
    const GLuint id = GlTextures::uploadCoverage(font->atlasSize(), font->atlasSize(), font->atlas(pixelSize).data());
    glyphTextures.emplace(pixelSize, id);
    return id;
}

}  // namespace orbavel::desktop
