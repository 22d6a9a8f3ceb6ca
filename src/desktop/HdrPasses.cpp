/*
 * Owns the off-screen images a frame passes through on its way to the window. A frame runs from
 * begin(), which makes the targets fit and binds the scene, through the caller's drawing and any
 * copyScene() calls, to finish(), which resolves, blooms and tone maps. With multisampling the
 * scene is drawn into renderbuffers and resolved afterwards; without it the resolved image is the
 * scene target itself. The helpers that create images rely on the framebuffer left bound by the
 * step before, so their order matters.
 */
#include "desktop/HdrPasses.h"

#include <algorithm>

#include "desktop/GlObjects.h"
#include "desktop/SceneShaders.h"

namespace orbavel::desktop {

namespace {

constexpr float BLOOM_STRENGTH = 0.9f;

GLuint halfFloatTexture(int w, int h) { return makeTexture2D(GL_RGBA16F, w, h, GL_RGBA, GL_HALF_FLOAT, nullptr); }

// Leaves the new framebuffer bound, which lets callers attach a depth buffer straight after.
GLuint framebufferFor(GLuint texture) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return fbo;
}

// A renderbuffer attached to the bound framebuffer; 0 samples makes a plain one.
GLuint attachedRenderbuffer(GLenum attachment, int samples, GLenum format, int w, int h) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

}  // namespace

HdrPasses::HdrPasses(GlslDialect dialect, int multisamples)
    : downProgram(SceneShaders::bloomDown.name, SceneShaders::bloomDown.vertex, SceneShaders::bloomDown.fragment, dialect),
      upProgram(SceneShaders::bloomUp.name, SceneShaders::bloomUp.vertex, SceneShaders::bloomUp.fragment, dialect),
      toneProgram(SceneShaders::toneMap.name, SceneShaders::toneMap.vertex, SceneShaders::toneMap.fragment, dialect) {
    quadVao = makeUnitQuad(quadVbo);
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The context's limit caps the wish: asking for 4 where it allows 2 gives 2. A result of 0
    // selects the path without multisampling throughout the class.
    samples = std::clamp(most, 0, multisamples);
}

HdrPasses::~HdrPasses() {
    release();
    glDeleteVertexArrays(1, &quadVao);
    glDeleteBuffers(1, &quadVbo);
}

// Can run on a fresh or already released object, as the ids are set back to 0. Clearing copy is
// also what makes copyScene() build a new one at the new size.
void HdrPasses::release() {
    if (msaaFbo != 0) glDeleteFramebuffers(1, &msaaFbo);
    const GLuint buffers[] = {msaaColor, msaaDepth};
    glDeleteRenderbuffers(2, buffers);
    auto drop = [](Level& level) {
        if (level.fbo != 0) glDeleteFramebuffers(1, &level.fbo);
        if (level.texture != 0) glDeleteTextures(1, &level.texture);
        level = Level{};
    };
    drop(resolved);
    drop(copy);
    if (copyDepth != 0) glDeleteTextures(1, &copyDepth);
    copyDepth = 0;
    for (Level& level : bloom) drop(level);
    bloom.clear();
    msaaFbo = msaaColor = msaaDepth = 0;
}

void HdrPasses::resize(int w, int h) {
    release();
    width = w;
    height = h;
    // Must come just before the depth buffer below: without multisampling that buffer attaches to
    // the framebuffer this call leaves bound.
    resolved = makeLevel(w, h);
    if (samples == 0) {
        // Drawn straight into the resolved image, with its own depth buffer.
        msaaDepth = attachedRenderbuffer(GL_DEPTH_ATTACHMENT, 0, GL_DEPTH_COMPONENT24, w, h);
    } else {
        makeMultisampled(w, h);
    }
    makeBloomChain(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void HdrPasses::makeMultisampled(int w, int h) {
    glGenFramebuffers(1, &msaaFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
    msaaColor = attachedRenderbuffer(GL_COLOR_ATTACHMENT0, samples, GL_RGBA16F, w, h);
    msaaDepth = attachedRenderbuffer(GL_DEPTH_ATTACHMENT, samples, GL_DEPTH_COMPONENT24, w, h);
}

// An image of its own size, with its framebuffer left bound.
HdrPasses::Level HdrPasses::makeLevel(int w, int h) {
    const GLuint texture = halfFloatTexture(w, h);
    return {texture, framebufferFor(texture), w, h};
}

void HdrPasses::makeBloomChain(int w, int h) {
    int bw = w, bh = h;
    for (int i = 0; i < BLOOM_LEVELS; ++i) {
        // Halves with rounding down and stops at one pixel, since a side of 0 cannot be drawn
        // into. A 1280 by 720 frame gives 640x360, 320x180, 160x90, 80x45 and 40x22.
        bw = std::max(bw / 2, 1);
        bh = std::max(bh / 2, 1);
        bloom.push_back(makeLevel(bw, bh));
    }
}

void HdrPasses::makeCopy() {
    copy = makeLevel(width, height);
    // Same depth format as the scene target's: blitting depth needs them to match.
    copyDepth = makeTexture2D(GL_DEPTH_COMPONENT24, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr, GL_NEAREST);
    // Attaches to the copy's framebuffer, still bound from makeLevel().
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, copyDepth, 0);
}

// Needs begin() to have run, as the copy takes its size from the current frame. The region is in
// pixels from the lower left.
HdrPasses::SceneCopy HdrPasses::copyScene(int x, int y, int regionWidth, int regionHeight) {
    if (copy.fbo == 0) makeCopy();
    const GLuint scene = samples > 0 ? msaaFbo : resolved.fbo;
    const int x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
    // The far edge is summed from the uncut x, so cutting the near edge does not shift it: x = -20
    // with width 100 copies 0 to 80.
    const int x1 = std::clamp(x + regionWidth, 0, width), y1 = std::clamp(y + regionHeight, 0, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.fbo);
    // Source and target rectangles are equal because a multisample resolve cannot scale, and depth
    // may only be blitted with GL_NEAREST.
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, scene);
    return {copy.texture, copyDepth, samples > 0};
}

void HdrPasses::begin(int w, int h, const float clearColor[3]) {
    // The check on the framebuffer covers the first frame, when nothing has been made yet.
    if (w != width || h != height || resolved.fbo == 0) resize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, samples > 0 ? msaaFbo : resolved.fbo);
    glViewport(0, 0, w, h);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void HdrPasses::drawQuad() const {
    glBindVertexArray(quadVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void HdrPasses::finish() {
    if (samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo);
        // Only colour is resolved, as none of the passes below reads depth.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask, so leaving writes off here would keep the next begin() from
    // clearing depth.
    glDepthMask(GL_TRUE);

    downProgram.use();
    downProgram.set("uSource", 0);
    glActiveTexture(GL_TEXTURE0);
    // Each level reads the one before it, the first reading the full scene. Blending is off, so
    // last frame's bloom is overwritten, not added to.
    const Level* source = &resolved;
    for (std::size_t i = 0; i < bloom.size(); ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, bloom[i].fbo);
        glViewport(0, 0, bloom[i].width, bloom[i].height);
        glBindTexture(GL_TEXTURE_2D, source->texture);
        // Comes to one texel of the source, not of the target: 1/1280 across for a source 1280
        // wide.
        downProgram.set("uTexel", glm::vec2(0.5f / source->width, 0.5f / source->height) * 2.0f);
        downProgram.set("uFirst", i == 0 ? 1 : 0);
        drawQuad();
        source = &bloom[i];
    }
    // Back up the chain, each level adding its blurred smaller neighbour.
    upProgram.use();
    upProgram.set("uSource", 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    // Runs from the smallest level to the second, 4 down to 1 for five levels, writing into the
    // next larger one. The unsigned index must stop above 0, and the chain must not be empty, or
    // size() - 1 would wrap round.
    for (std::size_t i = bloom.size() - 1; i > 0; --i) {
        glBindFramebuffer(GL_FRAMEBUFFER, bloom[i - 1].fbo);
        glViewport(0, 0, bloom[i - 1].width, bloom[i - 1].height);
        glBindTexture(GL_TEXTURE_2D, bloom[i].texture);
        upProgram.set("uTexel", glm::vec2(1.0f / bloom[i].width, 1.0f / bloom[i].height));
        upProgram.set("uWeight", 1.0f);
        drawQuad();
    }
    // The tone map has to replace the window's pixels, so adding ends here.
    glDisable(GL_BLEND);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    toneProgram.use();
    toneProgram.set("uScene", 0);
    toneProgram.set("uBloom", 1);
    // The largest level now carries light summed from all five, so the strength is shared among
    // them: 0.9 / 5 = 0.18.
    toneProgram.set("uBloomStrength", BLOOM_STRENGTH / static_cast<float>(BLOOM_LEVELS));
    // Edges are smoothed in one place only, here when multisampling has not done it.
    toneProgram.set("uSmoothEdges", samples > 0 ? 0 : 1);
    toneProgram.set("uTexel", glm::vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resolved.texture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom.front().texture);
    glActiveTexture(GL_TEXTURE0);
    drawQuad();
    glBindVertexArray(0);
}

}  // namespace orbavel::desktop
