/*
 * Holds the GLSL bodies of the sky and the interface quads as constant vertex and fragment pairs.
 */
#include "desktop/Shaders.h"

namespace orbavel::desktop {

// The cube's own position serves as the lookup direction. Writing w as z gives a depth of exactly
// 1 after the divide, so a depth test against a buffer cleared to 1 must accept equal values.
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

// Corners are cut by distance to a rounded box, with alpha fading over one pixel. For a 100 by 40
// quad with radius 10, the middle of a side gives q.x = 10 and outside = 0, so alpha is halved;
// the very corner gives about 4.1 and vanishes.
const Shaders::Pair Shaders::ui{"ui", R"(
layout(location = 0) in vec2 aPosition;   // screen pixels, bottom-left origin
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aRect;       // x, y, width, height of the item's quad in pixels
layout(location = 4) in vec2 aStyle;      // mode (0 flat, 1 glyphs with coverage in red, 2 picture), corner radius
uniform vec2 uScreenSize;
out vec2 vUv;
out vec2 vPixel;
flat out vec4 vColor;
flat out vec4 vRect;
flat out vec2 vStyle;
void main() {
    vUv = aUv;
    vPixel = aPosition;
    vColor = aColor;
    vRect = aRect;
    vStyle = aStyle;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)", R"(
in vec2 vUv;
in vec2 vPixel;
flat in vec4 vColor;
flat in vec4 vRect;
flat in vec2 vStyle;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    // Sampled in uniform control flow: items of several modes share one draw.
    vec4 picture = texture(uTexture, vUv);
    vec4 color = vColor;
    if (vStyle.x == 1.0) color.a *= picture.r;
    if (vStyle.x == 2.0) color *= picture;
    float cornerRadius = vStyle.y;
    if (cornerRadius > 0.0) {
        vec2 halfSize = vRect.zw * 0.5;
        vec2 q = abs(vPixel - (vRect.xy + halfSize)) - (halfSize - vec2(cornerRadius));
        float outside = length(max(q, 0.0)) - cornerRadius;
        color.a *= clamp(0.5 - outside, 0.0, 1.0);
    }
    fragColor = color;
}
)"};

}  // namespace orbavel::desktop
