#include "desktop/Shaders.h"

namespace orbavel::desktop {

const Shaders::Pair Shaders::skybox{"skybox", R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uRotationProjection;
out vec3 vDirection;
void main() {
    vDirection = aPosition;
    vec4 clip = uRotationProjection * vec4(aPosition, 1.0);
    gl_Position = clip.xyww;   // on the far plane, behind everything
}
)", R"(
in vec3 vDirection;
uniform samplerCube uSky;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uSky, vDirection).rgb, 1.0);
}
)"};

const Shaders::Pair Shaders::ui{"ui", R"(
layout(location = 0) in vec2 aPosition;   // screen pixels, bottom-left origin
layout(location = 1) in vec2 aUv;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec2 vPixel;
void main() {
    vUv = aUv;
    vPixel = aPosition;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)", R"(
in vec2 vUv;
in vec2 vPixel;
uniform int uMode;                 // 0 flat, 1 glyphs (coverage in red), 2 picture
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec4 uRect;                // x, y, width, height of the quad in pixels
uniform float uCornerRadius;
out vec4 fragColor;
void main() {
    vec4 color = uColor;
    if (uMode == 1) color.a *= texture(uTexture, vUv).r;
    if (uMode == 2) color *= texture(uTexture, vUv);
    if (uCornerRadius > 0.0) {
        vec2 halfSize = uRect.zw * 0.5;
        vec2 q = abs(vPixel - (uRect.xy + halfSize)) - (halfSize - vec2(uCornerRadius));
        float outside = length(max(q, 0.0)) - uCornerRadius;
        color.a *= clamp(0.5 - outside, 0.0, 1.0);
    }
    fragColor = color;
}
)"};

}  // namespace orbavel::desktop
