#include "desktop/UiRenderer.h"

#include <array>
#include <cmath>
#include <vector>

#include "desktop/Shaders.h"

namespace orbavel::desktop {

namespace {

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
};

void appendQuad(std::vector<UiVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) {
    out.insert(out.end(), {{min, uvMin},
                           {{max.x, min.y}, {uvMax.x, uvMin.y}},
                           {max, uvMax},
                           {min, uvMin},
                           {max, uvMax},
                           {{min.x, max.y}, {uvMin.x, uvMax.y}}});
}

// A quad by its corners (start of the bottom edge, up, along the top, down), with the picture's
// columns from uStart to uEnd along it and its top row at the top.
void appendTurnedQuad(std::vector<UiVertex>& out, const std::array<glm::vec2, 4>& c, float uStart, float uEnd) {
    out.insert(out.end(), {{c[0], {uStart, 1.0f}},
                           {c[3], {uEnd, 1.0f}},
                           {c[2], {uEnd, 0.0f}},
                           {c[0], {uStart, 1.0f}},
                           {c[2], {uEnd, 0.0f}},
                           {c[1], {uStart, 0.0f}}});
}

// Drawn longer than its picture, only the middle stretches: the ends keep their proportions,
// and share what length there is when the quad is too short for both.
void appendStretched(std::vector<UiVertex>& out, const std::array<glm::vec2, 4>& c, const StretchEnds& ends) {
    const float length = glm::distance(c[0], c[3]), height = glm::distance(c[0], c[1]);
    if (length <= 0.0f) return;
    float start = ends.start * ends.aspect * height, end = ends.end * ends.aspect * height;
    if (start + end > length) {
        const float shrink = length / (start + end);
        start *= shrink;
        end *= shrink;
    }
    const auto cut = [&](float from, float to) {
        const float a = from / length, b = to / length;
        return std::array<glm::vec2, 4>{glm::mix(c[0], c[3], a), glm::mix(c[1], c[2], a), glm::mix(c[1], c[2], b),
                                        glm::mix(c[0], c[3], b)};
    };
    appendTurnedQuad(out, cut(0.0f, start), 0.0f, ends.start);
    appendTurnedQuad(out, cut(start, length - end), ends.start, 1.0f - ends.end);
    appendTurnedQuad(out, cut(length - end, length), 1.0f - ends.end, 1.0f);
}

}  // namespace

UiRenderer::UiRenderer(GlslDialect dialect, GlTextures& textureCache, FontAtlas* fontAtlas)
    : textures(textureCache), font(fontAtlas), program(Shaders::ui.name, Shaders::ui.vertex, Shaders::ui.fragment, dialect) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(sizeof(glm::vec2)));
    glBindVertexArray(0);
}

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
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.use();
    program.set("uScreenSize", glm::vec2(width, height));
    program.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    for (const UiItem& item : items) {
        const std::optional<glm::vec4>& clip = std::visit([](const auto& i) -> const std::optional<glm::vec4>& { return i.clip; }, item);
        if (clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(clip->x)), static_cast<GLint>(std::floor(clip->y)),
                      static_cast<GLsizei>(std::ceil(clip->z)), static_cast<GLsizei>(std::ceil(clip->w)));
        }
        if (const auto* quad = std::get_if<UiQuad>(&item)) drawQuad(*quad);
        else drawText(std::get<UiText>(item));
        if (clip) glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void UiRenderer::drawQuad(const UiQuad& quad) {
    const GLuint picture = textures.sprite(quad.sprite);
    std::vector<UiVertex> vertices;
    const glm::vec2 low{quad.rect.x, quad.rect.y}, high = low + glm::vec2(quad.rect.z, quad.rect.w);
    const std::array<glm::vec2, 4> corners = quad.corners.value_or(std::array<glm::vec2, 4>{low, {low.x, high.y}, high, {high.x, low.y}});
    if (const auto ends = picture != 0 ? textures.stretchEnds(quad.sprite) : std::nullopt) appendStretched(vertices, corners, *ends);
    else appendTurnedQuad(vertices, corners, 0.0f, 1.0f);
    program.set("uMode", picture != 0 ? 2 : 0);
    program.set("uColor", quad.color);
    program.set("uRect", quad.rect);
    program.set("uCornerRadius", quad.cornerRadius);
    glBindTexture(GL_TEXTURE_2D, picture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void UiRenderer::drawText(const UiText& text) {
    if (font == nullptr || text.text.empty() || text.color.a <= 0.0f) return;
    const std::vector<GlyphQuad> glyphs = font->layout(text.text, text.pixelSize, text.box);
    if (glyphs.empty()) return;
    std::vector<UiVertex> vertices;
    vertices.reserve(glyphs.size() * 6);
    for (const GlyphQuad& g : glyphs) appendQuad(vertices, g.min, g.max, g.uvMin, g.uvMax);
    program.set("uMode", 1);
    program.set("uColor", text.color);
    program.set("uCornerRadius", 0.0f);
    glBindTexture(GL_TEXTURE_2D, glyphTexture(text.pixelSize));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

GLuint UiRenderer::glyphTexture(int pixelSize) {
    auto found = glyphTextures.find(pixelSize);
    if (found != glyphTextures.end()) return found->second;
    const GLuint id = GlTextures::uploadCoverage(font->atlasSize(), font->atlasSize(), font->atlas(pixelSize).data());
    glyphTextures.emplace(pixelSize, id);
    return id;
}

}  // namespace orbavel::desktop
