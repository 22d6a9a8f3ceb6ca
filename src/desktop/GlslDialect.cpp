/*
 * Builds a complete shader source by putting the dialect's opening lines before a shared body.
 */
#include "desktop/GlslDialect.h"

namespace orbavel::desktop {

std::string shaderSource(GlslDialect dialect, std::string_view body) {
    // GLSL wants #version ahead of all other statements, so the body must not bring its own.
    std::string source = dialect == GlslDialect::Gles3
                             ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                               "precision highp sampler2D;\nprecision mediump samplerCube;\nprecision mediump sampler2DArray;\n"
                             : "#version 330 core\n";
    source.append(body);
    return source;
}

}  // namespace orbavel::desktop
