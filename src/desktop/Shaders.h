#pragma once
// Bodies of every shader the renderer uses, written in the GLSL subset that 3.30 core and ES 3.00
// share (explicit attribute locations, in/out, texture()); shaderSource() adds the version line.
#include <string_view>

namespace orbavel::desktop::Shaders {

struct Pair {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

extern const Pair sphere;   // lit spheres: two materials, pictures, point lights, self-lit suns
extern const Pair glow;     // additive halo billboards around shining bodies
extern const Pair skybox;   // the cube-mapped sky behind everything
extern const Pair trail;    // additive trail ribbons
extern const Pair ui;       // flat, rounded, picture and glyph quads in screen pixels

inline constexpr int MAX_LIGHTS = 8;  // lights beyond the nearest eight to the camera are dropped

}  // namespace orbavel::desktop::Shaders
