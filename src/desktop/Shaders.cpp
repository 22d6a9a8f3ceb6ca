#include "desktop/Shaders.h"

namespace orbavel::desktop {

const Shaders::Pair Shaders::sphere{"sphere", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)", R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uBaseColor;
uniform int uBaseTextured;
uniform sampler2D uBaseTexture;
uniform int uOverlayMode;          // 0 none, 1 colour only, 2 colour times picture
uniform vec4 uOverlayColor;
uniform sampler2D uOverlayTexture;
uniform float uEmission;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uLightCount;
uniform vec3 uLightPosition[8];
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
out vec4 fragColor;
void main() {
    vec3 albedo = uBaseColor.rgb;
    if (uBaseTextured == 1) albedo *= texture(uBaseTexture, vUv).rgb;
    if (uOverlayMode != 0) {
        vec4 cover = uOverlayColor;
        if (uOverlayMode == 2) cover *= texture(uOverlayTexture, vUv);
        albedo = mix(albedo, cover.rgb, cover.a);
    }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    float facing = max(dot(n, v), 0.0);
    // A soft light from the viewer keeps the shape of bodies far from any sun.
    vec3 light = uAmbient + vec3(0.22) * facing;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPosition[i] - vWorldPosition;
        float d = length(toLight);
        if (d >= uLightRange[i]) continue;
        vec3 l = toLight / max(d, 0.0001);
        float falloff = 1.0 - d / uLightRange[i];
        falloff *= falloff;
        float diffuse = max(dot(n, l), 0.0);
        float specular = pow(max(dot(n, normalize(l + v)), 0.0), 24.0) * 0.3;
        light += uLightColor[i] * falloff * (diffuse + specular);
    }
    vec3 lit = albedo * light;
    // Shining bodies: darker and deeper in colour towards the limb, a white-hot core in the middle.
    vec3 shining = albedo * (0.55 + 0.4 * facing) + vec3(0.3) * facing * facing * facing;
    fragColor = vec4(min(mix(lit, shining, uEmission), vec3(1.0)), 1.0);
}
)"};

const Shaders::Pair Shaders::glow{"glow", R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uCenter;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uRadius;
out vec2 vCorner;
void main() {
    vCorner = aCorner;
    vec3 world = uCenter + (uRight * aCorner.x + uUp * aCorner.y) * uRadius;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)", R"(
in vec2 vCorner;
uniform vec3 uColor;
uniform float uInner;              // share of the radius the body itself covers
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    float t = clamp((r - uInner) / (1.0 - uInner), 0.0, 1.0);
    float strength = pow(1.0 - t, 2.5) * 0.65;
    fragColor = vec4(uColor * strength, 1.0);
}
)"};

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

const Shaders::Pair Shaders::trail{"trail", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)", R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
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
