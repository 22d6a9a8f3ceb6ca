#pragma once
// Shaders are written once in the subset GLSL 3.30 core and GLSL ES 3.00 share; only the first
// lines differ, so the renderer ports to phones by swapping them at load.
#include <string>
#include <string_view>

namespace orbavel::desktop {

enum class GlslDialect { Gl33Core, Gles3 };

// The version line (and, for ES, default precisions) followed by the shared body.
std::string shaderSource(GlslDialect dialect, std::string_view body);

}  // namespace orbavel::desktop
