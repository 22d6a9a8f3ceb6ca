#pragma once
// Shaders of the scene passes, in the GLSL subset 3.30 core and ES 3.00 share (see Shaders.h).
// Colours are in display space; values above 1 are light the tone map compresses and bloom spreads.
#include <string_view>

#include "desktop/GlProgram.h"
#include "desktop/Shaders.h"

namespace orbavel::desktop::SceneShaders {

extern const Shaders::Pair sphere;         // instanced bodies: looks, suns as lights, atmosphere, suns, black holes
extern const Shaders::Pair point;          // bodies of a pixel or two: soft bright dots
extern const Shaders::Pair glow;           // coronas, merge flashes, accretion discs
extern const Shaders::Pair ribbon;         // trails and lines from the GPU point rings
extern const Shaders::Pair ribbonScatter;  // writes new trail points into the rings
extern const Shaders::Pair lens;           // light bent around black holes, redrawn from a copy of the scene
extern const Shaders::Pair bloomDown;      // bright parts, halved step by step
extern const Shaders::Pair bloomUp;        // and spread back up
extern const Shaders::Pair toneMap;        // HDR and bloom to the screen

inline constexpr int MAX_LIGHTS = 8;  // suns beyond the eight that light the view most are dropped
inline constexpr int MAX_LENSES = 4;  // black holes beyond the four largest on screen bend nothing
inline constexpr GLuint LENS_BLOCK_BINDING = 0;  // of the "Lenses" block (LensBlock in LensMask.h)

// A program of the scene's shaders: their arrays are sized by MAX_LIGHTS and MAX_LENSES, given to
// them as defines from the constants above, and their "Lenses" block is bound to LENS_BLOCK_BINDING.
// `defines` (whole lines) come before the body.
GlProgram program(std::string_view name, const Shaders::Pair& shaders, GlslDialect dialect, std::string_view defines = {});
inline GlProgram program(const Shaders::Pair& shaders, GlslDialect dialect) { return program(shaders.name, shaders, dialect); }

}  // namespace orbavel::desktop::SceneShaders
