#pragma once
// Draws a UiDrawList over the scene: rounded quads, pictures and text in the game's font.
// Without a font, text is skipped (one log line at start-up) and everything else still draws.
#include <epoxy/gl.h>

#include <map>
#include <memory>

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

private:
    void drawQuad(const UiQuad& quad);
    void drawText(const UiText& text);
    GLuint glyphTexture(int pixelSize);

    GlTextures& textures;
    FontAtlas* font;  // owned by the caller, outlives this renderer; null: no text
    GlProgram program;
    GLuint vao = 0, vbo = 0;
    std::map<int, GLuint> glyphTextures;  // by pixel size
};

}  // namespace orbavel::desktop
