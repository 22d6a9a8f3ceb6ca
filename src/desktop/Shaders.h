#pragma once
// Bodies of every shader the renderer uses, written in the GLSL subset that 3.30 core and ES 3.00
// share (explicit attribute locations, in/out, texture()); shaderSource() adds the version line.
// The scene's passes have theirs in SceneShaders.h.
#include <string_view>

namespace orbavel::desktop::Shaders {

struct Pair {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

extern const Pair skybox;   // the cube-mapped sky behind everything
extern const Pair ui;       // flat, rounded, picture and glyph quads in screen pixels

}  // namespace orbavel::desktop::Shaders
