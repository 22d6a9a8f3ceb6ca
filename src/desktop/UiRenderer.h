#pragma once
// Draws a UiDrawList over the scene: rounded quads, pictures and text in the game's font.
// Without a font, text is skipped (one log line at start-up) and everything else still draws.
// Items in a row that share a picture (or need none) and a clip go out as one draw: a software
// driver spends more on a draw call than on the few pixels of a bar of the frame graph.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/FontAtlas.h"
#include "desktop/GlProgram.h"
#include "desktop/GlTextures.h"
#include "desktop/UiDrawList.h"

namespace orbavel::desktop {

class UiRenderer {
public:
    UiRenderer(GlslDialect dialect, GlTextures& textures, FontAtlas* font);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void draw(const UiDrawList& items, int width, int height);

    struct Vertex {
        glm::vec2 position;  // screen pixels
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 rect;      // the item's quad: rounded corners are measured from it
        glm::vec2 style;     // mode (0 flat, 1 glyphs, 2 picture), corner radius in pixels
    };

private:
    void addQuad(const UiQuad& quad);
    void addText(const UiText& text);
    // Starts a new draw when this item cannot join the one being built; 0: needs no picture.
    void joinBatch(GLuint texture, const std::optional<glm::vec4>& clip);
    void flush();
    GLuint glyphTexture(int pixelSize);

    GlTextures& textures;
    FontAtlas* font;  // owned by the caller, outlives this renderer; null: no text
    GlProgram program;
    GLuint vao = 0, vbo = 0;
    std::map<int, GLuint> glyphTextures;  // by pixel size
    std::vector<Vertex> batch;            // kept between frames, so a steady interface allocates nothing
    GLuint batchTexture = 0;
    std::optional<glm::vec4> batchClip;
};

}  // namespace orbavel::desktop
