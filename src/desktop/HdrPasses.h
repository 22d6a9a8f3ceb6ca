#pragma once
// The scene is drawn into a floating-point target, so light brighter than white survives. Edges
// are smoothed by multisampling that target, or, where multisampling costs too much (the software
// renderer of headless runs), by an edge-smoothing step in the tone map: screenshots look like the
// game either way. finish() resolves it, spreads the brightest light into a bloom through a chain of halved
// images, and tone maps both onto the window's framebuffer, under the UI. Needs a current GL context.
#include <epoxy/gl.h>

#include <vector>

#include "desktop/GlProgram.h"

namespace orbavel::desktop {

class HdrPasses {
public:
    static constexpr int SAMPLES = 4;
    static constexpr int BLOOM_LEVELS = 5;

    // `multisamples` 0: edges smoothed in the tone map instead.
    HdrPasses(GlslDialect dialect, int multisamples);
    ~HdrPasses();
    HdrPasses(const HdrPasses&) = delete;
    HdrPasses& operator=(const HdrPasses&) = delete;

    // Binds the scene target for a frame of this size (made or remade as needed) and clears it.
    void begin(int width, int height, const float clearColor[3]);
    // Draws the tone-mapped scene into framebuffer 0.
    void finish();

    // The scene drawn so far, for a pass that reads it while drawing over it: colour and window
    // depth of the whole frame's size, valid inside the region copied (multisamples resolved).
    // Made on first use. The scene target stays bound.
    struct SceneCopy {
        GLuint color = 0, depth = 0;
        bool resolved = false;   // from multisamples: edge pixels' colour and depth may disagree
    };
    SceneCopy copyScene(int x, int y, int regionWidth, int regionHeight);

private:
    struct Level {
        GLuint texture = 0, fbo = 0;
        int width = 0, height = 0;
    };
    static Level makeLevel(int width, int height);
    void resize(int width, int height);
    void makeMultisampled(int width, int height);
    void makeBloomChain(int width, int height);
    void makeCopy();
    void release();
    void drawQuad() const;

    GlProgram downProgram, upProgram, toneProgram;
    GLuint quadVao = 0, quadVbo = 0;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    Level resolved;
    Level copy;
    GLuint copyDepth = 0;
    std::vector<Level> bloom;
    int width = 0, height = 0;
    int samples = 0;
};

}  // namespace orbavel::desktop
