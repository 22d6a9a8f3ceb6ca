/*
 * Holds the GLSL of the scene's passes as pairs of vertex and fragment source, and builds programs
 * from them with shared defines. Spheres are written as opaque colour; points, glows and ribbons
 * put their strength into the colour and leave alpha at 1, ready for additive blending. The ribbon
 * scatter pair fills the point texture that the ribbon pair reads, the lens pair resamples a copy
 * of the scene, and the bloom and tone map pairs turn the result into display colours. Attribute
 * locations, texel layouts and the lens block are agreements with the code that fills them, so
 * both sides have to change together.
 */
#include "desktop/SceneShaders.h"

#include <string>

namespace orbavel::desktop::SceneShaders {

// Puts one block of defines in front of both stages and compiles the result. The text in defines
// is joined to the source as it stands, so each define in it has to end with a newline: the point
// vertex source starts directly with a layout line, and "#define LENS_SIDES" without a newline
// would run into it and define some other name. GLSL accepts a #version line only before all other
// code, so neither the pairs nor the defines may contain one, as it would land behind the head.
GlProgram program(std::string_view name, const Shaders::Pair& shaders, GlslDialect dialect, std::string_view defines) {
    // The array sizes come from the C++ constants, so a shader cannot be built for a different
    // number of lights or lenses than the code that fills its arrays. For the lens block the
    // number also fixes the layout: under std140 the count takes 16 bytes with its padding, and
    // each of the three vec4 arrays takes 16 bytes per lens. With 4 lenses that makes 16 + 3 * 64
    // = 208 bytes, and uLensCircle starts at byte 80. A C++ struct with another count would shift
    // the later arrays and feed them wrong values.
    const std::string head = "#define MAX_LIGHTS " + std::to_string(MAX_LIGHTS) + "\n#define MAX_LENSES " +
                             std::to_string(MAX_LENSES) + "\n" + std::string(defines);
    // Both stages need the same head, because LENS_SIDES changes their interface. With it the
    // ribbon's vertex stage writes vWorld and vNearHole and its fragment stage reads them; defined
    // for the fragment stage alone, the program would read inputs that nothing writes and fail to
    // link. The uniforms that both stages of a lens-side ribbon declare, such as uLensSide and
    // uEye, are then one uniform per program, so setting each once serves both stages.
    GlProgram built(name, head + std::string(shaders.vertex), head + std::string(shaders.fragment), dialect);
    // The binding belongs to the linked program, so it is set after each build. One binding point
    // for all programs lets a single buffer of holes, filled once a frame, serve points, ribbons
    // and the lens pass alike. Programs without the block come through here too: the sphere pair
    // needs MAX_LIGHTS but declares no Lenses, and points or ribbons built without LENS_SIDES
    // leave it out, so bindBlock has to accept a name the program does not know.
    built.bindBlock("Lenses", LENS_BLOCK_BINDING);
    return built;
}

namespace {
// Instance attributes shared by spheres and points (SphereInstance in SphereBatch.h).
#define ORBAVEL_INSTANCE_ATTRIBUTES                                                                  \
    "layout(location = 3) in vec4 iPositionKind;   // world position, kind (0 lit, 1 sun, 2 black hole)\n" \
    "layout(location = 4) in vec4 iRotation;       // quaternion x, y, z, w\n"                          \
    "layout(location = 5) in vec4 iScaleEmission;  // scale, emission\n"                                \
    "layout(location = 6) in vec4 iBaseColor;\n"                                                      \
    "layout(location = 7) in vec4 iOverlayColor;   // alpha 0: no second material\n"                   \
    "layout(location = 8) in vec4 iLayers;         // base picture, overlay picture (-1 none), atmosphere, glow\n"

// Round bodies everywhere on screen: a wide perspective stretches spheres near the edges into
// ovals. Each body is drawn as the camera would see it looking straight at it, then moved to
// where the perspective puts its centre: same place and apparent size, always round.
#define ORBAVEL_ROUND_PROJECTION                                                                      \
    "uniform mat4 uView;\n"                                                                         \
    "uniform vec4 uProjection;   // P[0][0], P[1][1], P[2][2], P[3][2]\n"                            \
    "vec4 roundProjection(vec3 centerWorld, vec3 world) {\n"                                        \
    "    vec3 c = (uView * vec4(centerWorld, 1.0)).xyz;\n"                                          \
    "    vec3 o = (uView * vec4(world, 1.0)).xyz - c;\n"                                            \
    "    float dist = max(length(c), 1e-6);\n"                                                      \
    "    vec3 z = -c / dist;\n"                                                                     \
    "    vec3 x = cross(vec3(0.0, 1.0, 0.0), z);\n"                                                 \
    "    x = dot(x, x) > 1e-8 ? normalize(x) : vec3(1.0, 0.0, 0.0);\n"                              \
    "    vec3 y = cross(z, x);\n"                                                                   \
    "    vec3 q = vec3(dot(o, x), dot(o, y), dot(o, z));\n"                                         \
    "    float w = max(dist - q.z, 1e-6);\n"                                                        \
    "    vec2 centre = -c.z > 1e-6 ? vec2(uProjection.x * c.x, uProjection.y * c.y) / -c.z : vec2(4.0);\n" \
    "    vec2 ndc = centre + vec2(uProjection.x * q.x, uProjection.y * q.y) / w;\n"                 \
    "    return vec4(ndc * w, uProjection.z * -w + uProjection.w, w);\n"                           \
    "}\n"                                                                                            \
    "vec4 roundBillboard(vec3 centerWorld, vec2 offset) {\n"                                       \
    "    vec3 c = (uView * vec4(centerWorld, 1.0)).xyz;\n"                                         \
    "    float w = max(length(c), 1e-6);\n"                                                        \
    "    vec2 centre = -c.z > 1e-6 ? vec2(uProjection.x * c.x, uProjection.y * c.y) / -c.z : vec2(4.0);\n" \
    "    vec2 ndc = centre + vec2(uProjection.x * offset.x, uProjection.y * offset.y) / w;\n"     \
    "    return vec4(ndc * w, uProjection.z * -w + uProjection.w, w);\n"                           \
    "}\n"
// The black holes in view, laid out once a frame (LensBlock in LensMask.h).
#define ORBAVEL_LENS_BLOCK                                                                            \
    "layout(std140) uniform Lenses {\n"                                                              \
    "    int uLensCount;\n"                                                                           \
    "    vec4 uLensHole[MAX_LENSES];    // centre, reach (pixels), distance of the centre from the eye\n" \
    "    vec4 uLensCircle[MAX_LENSES];  // centre (pixels), dark disc radius, Einstein radius (pixels)\n" \
    "    vec4 uLensReach[MAX_LENSES];   // reach (pixels), window depth of the centre\n"            \
    "};\n"
// Trails and points are drawn in two passes while a black hole is in view: what lies behind or
// beside the holes before their light is bent, what lies in front of them after. The programs for
// those passes are built with LENS_SIDES (LensMask); without it the shaders pay nothing for it.
#define ORBAVEL_LENS_SIDE                                                                             \
    "#ifdef LENS_SIDES\n"                                                                            \
    "uniform int uLensSide;        // 1 behind or beside the holes in view, 2 in front of them\n"    \
    ORBAVEL_LENS_BLOCK                                                                                \
    "uniform vec3 uEye;\n"                                                                           \
    "bool inFrontOfHoles(vec2 pixel, float distance) {\n"                                            \
    "    bool seen = false;\n"                                                                       \
    "    for (int i = 0; i < uLensCount; ++i) {\n"                                                   \
    "        if (length(pixel - uLensHole[i].xy) >= uLensHole[i].z) continue;\n"                     \
    "        if (distance >= uLensHole[i].w) return false;\n"                                       \
    "        seen = true;\n"                                                                         \
    "    }\n"                                                                                        \
    "    return seen;\n"                                                                             \
    "}\n"                                                                                            \
    "bool onLensSide(vec2 pixel, vec3 world) {\n"                                                    \
    "    return inFrontOfHoles(pixel, length(world - uEye)) == (uLensSide == 2);\n"                  \
    "}\n"                                                                                            \
    "#endif\n"
// Passes over the whole image: a unit quad, with texture coordinates.
constexpr const char* FULL_SCREEN = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
    vUv = aCorner * 0.5 + 0.5;
    gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";
// Both bloom steps average four taps of the step before, offset in its texels.
#define ORBAVEL_BLOOM_SOURCE                                                                                 \
    "in vec2 vUv;\n"                                                                                 \
    "uniform sampler2D uSource;\n"                                                                   \
    "uniform vec2 uTexel;        // one texel of the source\n"                                        \
    "out vec4 fragColor;\n"                                                                          \
    "vec3 averageOf(vec2 a, vec2 b, vec2 c, vec2 d) {\n"                                             \
    "    return 0.25 * (texture(uSource, vUv + uTexel * a).rgb + texture(uSource, vUv + uTexel * b).rgb +\n" \
    "                   texture(uSource, vUv + uTexel * c).rgb + texture(uSource, vUv + uTexel * d).rgb);\n" \
    "}\n"
}  // namespace

// The kind arrives as a float, so the fragment stage tests it halfway between values: above 1.5 is
// a hole, above 0.5 a sun, the rest is lit. Holes and suns return before the light loop, so no
// light changes them. Sunlight is 1 / (1 + d * d) with d in units of 24 sun radii: half strength
// at 24 radii, a tenth at 72. The diffuse term reaches zero only at a dot product of -0.08, which
// softens the line between day and night. Dividing the normal by the scale needs the floor of
// 1e-6, or a flat body would divide by zero.
const Shaders::Pair sphere{"sphere", ORBAVEL_INSTANCE_ATTRIBUTES ORBAVEL_ROUND_PROJECTION R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vBase;
flat out vec4 vOverlay;
flat out vec4 vLayers;
flat out vec2 vKindEmission;
vec3 rotate(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
void main() {
    vec3 scale = max(abs(iScaleEmission.xyz), vec3(1e-6));
    vWorld = iPositionKind.xyz + rotate(iRotation, aPosition * iScaleEmission.xyz);
    vNormal = rotate(iRotation, aNormal / scale);   // the inverse transpose of a scaled rotation
    vUv = aUv;
    vBase = iBaseColor;
    vOverlay = iOverlayColor;
    vLayers = iLayers;
    vKindEmission = vec2(iPositionKind.w, iScaleEmission.w);
    gl_Position = roundProjection(iPositionKind.xyz, vWorld);
}
)",
                          R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vBase;
flat in vec4 vOverlay;
flat in vec4 vLayers;
flat in vec2 vKindEmission;
uniform sampler2DArray uLooks;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uKeyDirection;     // towards the key light
uniform vec3 uKeyColor;         // black when suns light the scene
uniform int uLightCount;
uniform vec4 uLightPositionRadius[MAX_LIGHTS];
uniform vec3 uLightColor[MAX_LIGHTS];
uniform float uTime;            // real seconds: suns boil on while the game is paused
out vec4 fragColor;

vec4 look(float layer, vec2 uv) {
    return layer < 0.0 ? vec4(1.0) : texture(uLooks, vec3(uv, layer));
}

// Light of one sun at this point: full within a few of its radii, then falling with the square of
// the distance, softly, so the far planets of a system are still lit.
float sunFalloff(vec4 light, vec3 p) {
    float d = length(light.xyz - p) / (light.w * 24.0);
    return 1.0 / (1.0 + d * d);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorld);
    float facing = max(dot(n, v), 0.0);
    float kind = vKindEmission.x;
    if (kind > 1.5) {
        // A black hole: no light leaves it; a thin photon ring burns at its edge.
        float rim = pow(1.0 - facing, 6.0);
        fragColor = vec4(vec3(1.0, 0.62, 0.3) * rim * 2.5, 1.0);
        return;
    }
    vec3 albedo = vBase.rgb;
    if (kind > 0.5) {
        // A sun: its surface drifts, darker and redder at the limb, white-hot where it faces us.
        vec2 drift = vec2(uTime * 0.004, 0.0);
        float cells = 0.5 * (look(vLayers.x, vUv + drift).r + look(vLayers.x, vUv * 1.7 - drift).r);
        vec3 surface = albedo * (0.55 + 0.6 * cells);
        float limb = 0.35 + 0.65 * pow(facing, 0.6);
        vec3 hot = surface * limb * (1.6 + 1.4 * vKindEmission.y) + vec3(1.0, 0.95, 0.85) * pow(facing, 4.0) * 1.2;
        fragColor = vec4(hot, 1.0);
        return;
    }
    albedo *= look(vLayers.x, vUv).rgb;
    vec4 cover = vec4(0.0);
    if (vOverlay.a > 0.0) {
        cover = vOverlay * look(vLayers.y, vUv);
        albedo = mix(albedo, cover.rgb, cover.a);
    }
    vec3 light = uAmbient * (0.6 + 0.4 * facing);
    vec3 rimLight = uAmbient;
    vec3 key = uKeyColor;
    vec3 toKey = uKeyDirection;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l = normalize(uLightPositionRadius[i].xyz - vWorld);
        vec3 c = uLightColor[i] * sunFalloff(uLightPositionRadius[i], vWorld);
        float diffuse = clamp((dot(n, l) + 0.08) / 1.08, 0.0, 1.0);
        float specular = pow(max(dot(n, normalize(l + v)), 0.0), 32.0) * 0.18;
        light += c * (diffuse + specular);
        rimLight += c * clamp(dot(n, l) + 0.35, 0.0, 1.0);
    }
    if (dot(key, key) > 0.0) {
        float diffuse = clamp((dot(n, toKey) + 0.08) / 1.08, 0.0, 1.0);
        light += key * (diffuse + pow(max(dot(n, normalize(toKey + v)), 0.0), 32.0) * 0.12);
        rimLight += key * clamp(dot(n, toKey) + 0.35, 0.0, 1.0);
    }
    vec3 color = albedo * light;
    // Atmosphere: a thin bright rim on the lit side, tinted towards sky blue.
    float rim = pow(1.0 - facing, 3.0) * vLayers.z;
    vec3 air = mix(vec3(0.35, 0.62, 1.0), albedo + vec3(0.2), 0.35);
    color += air * rim * rimLight * 0.9;
    // Glowing looks (lava): the second material shines a little by itself.
    color += cover.rgb * cover.a * vLayers.w;
    fragColor = vec4(color, 1.0);
}
)"};

// The sprite's size and brightness are set apart, so tiny bodies neither vanish nor flicker. A
// body of scale 2 at depth 4000, with 1000 pixels per unit at depth 1, covers 0.5 pixels: its
// sprite is 0.5 + 1.5 = 2 pixels wide and its coverage 0.5. At depth 20000 it covers 0.1, but
// coverage stops at 0.35, so it stays visible. The sprite never exceeds 6 pixels, however near the
// body is. A point on the wrong side of the holes moves to (2, 2, 2), outside the clip volume,
// where GL drops it.
const Shaders::Pair point{"point", ORBAVEL_INSTANCE_ATTRIBUTES ORBAVEL_LENS_SIDE R"(
uniform mat4 uViewProjection;
uniform float uPixelsPerUnitAtDepth1;  // viewport height / (2 tan(fov / 2))
uniform vec2 uViewport;
out vec3 vColor;
out float vCoverage;
void main() {
    vec4 clip = uViewProjection * vec4(iPositionKind.xyz, 1.0);
    gl_Position = clip;
    // A point is a few pixels: it lies on one side of the holes as a whole, by its centre.
#ifdef LENS_SIDES
    if (clip.w <= 1e-3 || !onLensSide((clip.xy / clip.w * 0.5 + 0.5) * uViewport, iPositionKind.xyz)) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        vColor = vec3(0.0); vCoverage = 0.0;
        return;
    }
#endif
    float radius = 0.5 * max(max(iScaleEmission.x, iScaleEmission.y), iScaleEmission.z);
    float size = 2.0 * radius * uPixelsPerUnitAtDepth1 / max(clip.w, 1e-3);
    gl_PointSize = clamp(size + 1.5, 2.0, 6.0);
    // A body smaller than a pixel lights that pixel by its share of it.
    vCoverage = clamp(size, 0.35, 1.0);
    float shine = iPositionKind.w > 0.5 && iPositionKind.w < 1.5 ? 3.0 : 1.0;
    vColor = (iPositionKind.w > 1.5 ? vec3(1.0, 0.62, 0.3) : iBaseColor.rgb) * shine;
}
)",
                         R"(
in vec3 vColor;
in float vCoverage;
out vec4 fragColor;
void main() {
    vec2 p = gl_PointCoord * 2.0 - 1.0;
    float fall = 1.0 - smoothstep(0.2, 1.0, length(p));
    fragColor = vec4(vColor * fall * vCoverage, 1.0);
}
)"};

// Halos and discs share one instance layout, so iNormalInner.x is a fill strength for a halo and
// part of the normal for a disc; vFill is therefore zeroed for discs. A disc needs a normal other
// than zero, and the inner share must stay below 1, since 1 - vInner is a divisor. With an inner
// share of 0.5, a halo pixel at r = 0.75 has t = 0.5 and strength exp(-2) * 0.5, about 0.07; at r
// = 1 it is zero, so no rim shows. The factor on angle must stay a whole number, or the bands
// would break where atan jumps from pi to -pi.
const Shaders::Pair glow{"glow", ORBAVEL_ROUND_PROJECTION R"(
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec4 iCenterRadius;
layout(location = 4) in vec4 iColorKind;      // rgb, kind (0 halo facing the viewer, 1 disc in a plane)
layout(location = 5) in vec4 iNormalInner;    // disc normal (halos: x fills the inside), inner share of the radius
out vec2 vCorner;
flat out vec4 vColorKind;
flat out float vInner;
flat out float vFill;
void main() {
    vCorner = aCorner;
    vColorKind = iColorKind;
    vInner = iNormalInner.w;
    vFill = iColorKind.w > 0.5 ? 0.0 : iNormalInner.x;
    if (iColorKind.w < 0.5) {
        gl_Position = roundBillboard(iCenterRadius.xyz, aCorner * iCenterRadius.w);  // facing the viewer
        return;
    }
    vec3 n = normalize(iNormalInner.xyz);
    vec3 right = normalize(cross(n, abs(n.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 up = cross(n, right);
    vec3 world = iCenterRadius.xyz + (right * aCorner.x + up * aCorner.y) * iCenterRadius.w;
    gl_Position = roundProjection(iCenterRadius.xyz, world);
}
)",
                        R"(
in vec2 vCorner;
flat in vec4 vColorKind;
flat in float vInner;
flat in float vFill;
uniform float uTime;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    float strength;
    if (vColorKind.w > 0.5) {
        // Accretion disc: hottest at its inner edge, banded, turning.
        if (r < vInner) discard;
        float t = (r - vInner) / (1.0 - vInner);
        float angle = atan(vCorner.y, vCorner.x);
        float bands = 0.75 + 0.25 * sin(r * 60.0 - uTime * 2.0 + angle * 3.0);
        strength = pow(1.0 - t, 2.2) * bands * smoothstep(0.0, 0.08, t) * 2.2;
    } else {
        // A halo: from its inner edge outwards; inside it the body shows (coronas) or the glow fills it (flashes).
        float t = clamp((r - vInner) / (1.0 - vInner), 0.0, 1.0);
        strength = r < vInner ? vFill : exp(-t * 4.0) * (1.0 - t);
    }
    fragColor = vec4(vColorKind.rgb * strength, 1.0);
}
)"};

// Points of every trail and line sit in one float texture, a row of ring slots per ribbon; a
// second texture holds each ribbon's style. One draw covers every ribbon: the vertex id names the
// ribbon (its first vertex is ribbon * STRIDE), the segment and the corner of the segment's quad.
const Shaders::Pair ribbon{"ribbon", ORBAVEL_LENS_SIDE R"(
uniform sampler2D uPoints;      // x: ring slot, y: ribbon; xyz position, w time stamp or share
uniform sampler2D uStyles;      // x: 0..3 texels per ribbon, y: ribbon
uniform mat4 uViewProjection;
uniform vec2 uViewport;         // pixels
uniform float uPixelsPerUnitAtDepth1;
uniform int uStride;            // vertices reserved per ribbon
uniform int uRing;              // slots per ring
out float vEdge;                // pixels from the centre line, signed
out float vHalfWidth;           // pixels
flat out vec4 vColor;
#ifdef LENS_SIDES
out vec3 vWorld;                // on the centre line: the fragment's distance from the eye is exact
flat out int vNearHole;         // 1: some pixel of the segment may lie in front of a hole
#endif

vec4 fetchPoint(int ribbon, int index, int start, int count, vec4 head, int hasHead) {
    if (index >= count) {
        if (hasHead == 1) return head;
        index = count - 1;
    }
    index = clamp(index, 0, count - 1);
    return texelFetch(uPoints, ivec2((start + index) % uRing, ribbon), 0);
}

#ifdef LENS_SIDES
float toSegment(vec3 p, vec3 a, vec3 b) {
    vec3 ab = b - a;
    float t = dot(ab, ab) > 1e-8 ? clamp(dot(p - a, ab) / dot(ab, ab), 0.0, 1.0) : 0.0;
    return length(p - a - ab * t);
}

// Whether any pixel of a segment's quad (within `pad` pixels of it on screen) can be in front of a
// hole, the segment's nearest point being `nearer` from the eye.
bool mayPassInFront(vec2 a, vec2 b, float nearer, float pad) {
    for (int i = 0; i < uLensCount; ++i) {
        if (nearer < uLensHole[i].w && toSegment(vec3(uLensHole[i].xy, 0.0), vec3(a, 0.0), vec3(b, 0.0)) < uLensHole[i].z + pad)
            return true;
    }
    return false;
}
#endif

vec3 catmullRom(vec3 p0, vec3 p1, vec3 p2, vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5 * ((2.0 * p1) + (-p0 + p2) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t2 +
                  (-p0 + 3.0 * p1 - 3.0 * p2 + p3) * t3);
}

void main() {
    int ribbon = gl_VertexID / uStride;
    int local = gl_VertexID - ribbon * uStride;
    vec4 color = texelFetch(uStyles, ivec2(0, ribbon), 0);
    vec4 widths = texelFetch(uStyles, ivec2(1, ribbon), 0);     // start, end width, start, end opacity
    vec4 ring = texelFetch(uStyles, ivec2(2, ribbon), 0);       // start slot, count, subdivisions, step
    vec4 clock = texelFetch(uStyles, ivec2(3, ribbon), 0);      // now, 1 / life, has head, fade power
    vec4 head = texelFetch(uStyles, ivec2(4, ribbon), 0);       // the object, stamped now
    int start = int(ring.x), count = int(ring.y), sub = int(ring.z), step = int(ring.w);
    int hasHead = int(clock.z);
    int quad = local / 6, corner = local - quad * 6;
    int segment = quad / sub, part = quad - segment * sub;
    int last = count - 1 + hasHead;                              // index of the newest point drawn
    int i1 = min(segment * step, last), i2 = min(segment * step + step, last);
    vec4 p0 = fetchPoint(ribbon, max(i1 - step, 0), start, count, head, hasHead);
    vec4 p1 = fetchPoint(ribbon, i1, start, count, head, hasHead);
    vec4 p2 = fetchPoint(ribbon, i2, start, count, head, hasHead);
    vec4 p3 = fetchPoint(ribbon, min(i2 + step, last), start, count, head, hasHead);
    bool far = corner == 1 || corner == 2 || corner == 4;
    float side = (corner == 2 || corner == 4 || corner == 5) ? 1.0 : -1.0;
    float ta = float(part) / float(sub), tb = float(part + 1) / float(sub);
    vec3 a = sub > 1 ? catmullRom(p0.xyz, p1.xyz, p2.xyz, p3.xyz, ta) : p1.xyz;
    vec3 b = sub > 1 ? catmullRom(p0.xyz, p1.xyz, p2.xyz, p3.xyz, tb) : p2.xyz;
    float stamp = mix(p1.w, p2.w, far ? tb : ta);
    // 0 at the head, 1 at the end of life (a line: at its last point, which is still drawn).
    float age = (clock.x - stamp) * clock.y;
    float share = clamp(age, 0.0, 1.0);
    vec4 ca = uViewProjection * vec4(a, 1.0), cb = uViewProjection * vec4(b, 1.0);
    vec4 here = far ? cb : ca;
    vec2 sa = ca.xy / max(ca.w, 1e-3) * uViewport * 0.5, sb = cb.xy / max(cb.w, 1e-3) * uViewport * 0.5;
    bool skipped = ca.w <= 1e-3 || cb.w <= 1e-3 || age > 1.0;   // behind the eye or faded out
#ifdef LENS_SIDES
    // Only the few segments near a hole ask of each pixel which side it is on; the pass in front of
    // the holes draws nothing else.
    float pad = max(max(widths.x, widths.y) * uPixelsPerUnitAtDepth1 / max(min(ca.w, cb.w), 1e-3), 1.2) * 0.5 + 2.0;
    bool near = !skipped && mayPassInFront(sa + uViewport * 0.5, sb + uViewport * 0.5, toSegment(uEye, a, b), pad);
    skipped = skipped || (uLensSide == 2 && !near);
    vNearHole = near ? 1 : 0;
    vWorld = far ? b : a;
#endif
    if (skipped) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        vEdge = 0.0; vHalfWidth = 1.0; vColor = vec4(0.0);
        return;
    }
    vec2 along = sb - sa;
    along = dot(along, along) > 1e-8 ? normalize(along) : vec2(1.0, 0.0);
    vec2 normal = vec2(-along.y, along.x);
    float worldWidth = mix(widths.x, widths.y, share);
    float pixels = worldWidth * uPixelsPerUnitAtDepth1 / here.w;
    // Never thinner than about a pixel on screen: a thinner ribbon is drawn at that width, fainter.
    float core = max(pixels, 1.2);
    float outer = core * 0.5 + 1.0;                              // a pixel of feather for smooth edges
    vHalfWidth = core * 0.5;
    vEdge = side * outer;
    float opacity = mix(widths.z, widths.w, share);
    opacity = pow(max(opacity, 0.0), clock.w) * clamp(pixels / 1.2, 0.5, 1.0);
    vColor = vec4(color.rgb * color.a * opacity, 1.0);
    vec2 offset = normal * side * outer / (uViewport * 0.5) * here.w;
    gl_Position = here + vec4(offset, 0.0, 0.0);
}
)",
                          ORBAVEL_LENS_SIDE R"(
in float vEdge;
in float vHalfWidth;
flat in vec4 vColor;
#ifdef LENS_SIDES
in vec3 vWorld;
flat in int vNearHole;
#endif
out vec4 fragColor;
void main() {
    float coverage = clamp(vHalfWidth + 0.5 - abs(vEdge), 0.0, 1.0);
#ifdef LENS_SIDES
    // Light adds up: a pixel of the other side adds nothing (cheaper than discarding it).
    if (vNearHole == 1 && !onLensSide(gl_FragCoord.xy, vWorld)) coverage = 0.0;
#endif
    fragColor = vec4(vColor.rgb * coverage, 1.0);
}
)"};

// Writes single points into the point texture by drawing each as a one-pixel point, so new points
// can be added without sending whole rows again. The viewport has to match uSize: in a texture 4
// wide, slot 1 becomes 1.5 / 4 * 2 - 1 = -0.25, which the viewport maps back to 1.5, the centre of
// texel 1. Without the half the point would sit on the border of two texels. Blending has to be
// off, as positions and stamps must replace the old values, not add to them. The ribbon pair reads
// the slots modulo the ring: start 250, index 10 in a ring of 256 is slot 4.
const Shaders::Pair ribbonScatter{"ribbon scatter", R"(
layout(location = 0) in vec2 aSlot;     // ring slot, ribbon
layout(location = 1) in vec4 aPoint;    // position, stamp
uniform vec2 uSize;                     // of the point texture
out vec4 vPoint;
void main() {
    vPoint = aPoint;
    gl_Position = vec4((aSlot + 0.5) / uSize * 2.0 - 1.0, 0.0, 1.0);
    gl_PointSize = 1.0;
}
)",
                                 R"(
in vec4 vPoint;
out vec4 fragColor;
void main() { fragColor = vPoint; }
)"};

// A point lens: light seen at distance r from a black hole's centre comes from a source nearer
// the centre by ring^2 / r (ring: the Einstein radius). Seen inside the ring the source lies
// across the centre (a mirrored inner image); at the ring, the sky right behind the hole is smeared
// into a circle. The bend fades out towards the lens's reach, so its edge never shows. Only what
// lies behind the hole is bent; a source the hole or a body in front of it covers in the copy
// is taken from the sky itself.
const Shaders::Pair lens{"lens", R"(
layout(location = 0) in vec2 aCorner;  // of a polygon around the unit circle
uniform vec3 uCircle;           // pixels: centre, radius
uniform vec2 uViewport;
out vec2 vPixel;
void main() {
    vPixel = uCircle.xy + aCorner * uCircle.z;
    gl_Position = vec4(vPixel / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)",
                        ORBAVEL_LENS_BLOCK R"(
in vec2 vPixel;
uniform sampler2D uScene;       // the copy: colour
uniform sampler2D uDepth;       // and window depth, both read by texel
uniform vec4 uCopied;           // pixels copied: x0, y0, x1, y1
uniform int uResolved;          // 1: the copy was resolved from multisamples
uniform vec2 uViewport;
uniform samplerCube uSky;
uniform int uHasSky;
uniform mat4 uClipToSky;        // inverse of the sky pass's rotation and projection
uniform vec3 uClearColor;       // shown where there is no sky
out vec4 fragColor;
ivec2 copied(ivec2 at) { return clamp(at, ivec2(uCopied.xy), ivec2(uCopied.zw) - 1); }
float depthAt(ivec2 at) { return texelFetch(uDepth, copied(at), 0).r; }
void main() {
    bool inReach = false;
    for (int i = 0; i < uLensCount; ++i) {
        float r = length(vPixel - uLensCircle[i].xy);
        if (r <= uLensCircle[i].z + 0.5) discard;      // the dark disc itself, as drawn
        inReach = inReach || r < uLensReach[i].x;
    }
    if (!inReach) discard;
    ivec2 here = ivec2(vPixel);
    float depthHere = depthAt(here);
    if (uResolved == 1) {
        // The nearest depth around the pixel: a body's multisampled edge (its resolved colour
        // part sky, its depth from one sample) keeps its place and its smoothing.
        depthHere = min(depthHere, min(min(depthAt(here + ivec2(1, 0)), depthAt(here - ivec2(1, 0))),
                                       min(depthAt(here + ivec2(0, 1)), depthAt(here - ivec2(0, 1)))));
    }
    vec2 bend = vec2(0.0);
    float nearest = 1.0;
    for (int i = 0; i < uLensCount; ++i) {
        vec2 d = vPixel - uLensCircle[i].xy;
        float r = length(d);
        float reach = uLensReach[i].x;
        if (r >= reach || depthHere <= uLensReach[i].y) continue;
        float ring = uLensCircle[i].w;
        bend += d / r * (ring * ring / r) * (1.0 - smoothstep(0.45 * reach, reach, r));
        nearest = min(nearest, uLensReach[i].y);
    }
    if (dot(bend, bend) < 1e-6) discard;
    vec2 source = clamp(vPixel - bend, uCopied.xy + 0.5, uCopied.zw - 0.5);
    vec2 p = source - 0.5;
    ivec2 base = ivec2(floor(p));
    vec4 depths = vec4(depthAt(base), depthAt(base + ivec2(1, 0)), depthAt(base + ivec2(0, 1)), depthAt(base + ivec2(1, 1)));
    if (all(greaterThan(depths, vec4(nearest)))) {
        fragColor = vec4(texture(uScene, source / uViewport).rgb, 1.0);
        return;
    }
    // Filtered by hand: of the four texels around the source, only those behind the hole count,
    // so an occluder's edge never bleeds into the bent image; the sky makes up the rest.
    vec2 f = p - floor(p);
    vec3 color = vec3(0.0);
    float seen = 0.0;
    for (int k = 0; k < 4; ++k) {
        ivec2 o = ivec2(k & 1, k >> 1);
        if (depths[k] <= nearest) continue;
        float w = (o.x == 1 ? f.x : 1.0 - f.x) * (o.y == 1 ? f.y : 1.0 - f.y);
        color += w * texelFetch(uScene, copied(base + o), 0).rgb;
        seen += w;
    }
    vec4 ray = uClipToSky * vec4(source / uViewport * 2.0 - 1.0, 1.0, 1.0);
    color += (1.0 - seen) * (uHasSky == 1 ? texture(uSky, ray.xyz / ray.w).rgb : uClearColor);
    fragColor = vec4(color, 1.0);
}
)"};

const Shaders::Pair bloomDown{"bloom down", FULL_SCREEN, ORBAVEL_BLOOM_SOURCE R"(
uniform int uFirst;         // the first step keeps only what is brighter than white
void main() {
    vec3 c = averageOf(vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
    if (uFirst == 1) {
        float bright = max(max(c.r, c.g), c.b);
        c *= smoothstep(0.75, 1.6, bright);
    }
    fragColor = vec4(c, 1.0);
}
)"};

// Widens a bloom step with four taps in a cross; the middle itself is not sampled, so a single
// bright texel spreads into its neighbours. uTexel is a texel of the image being read, not of the
// target, so it has to be set anew whenever the source changes size. The weight goes into the
// colour while alpha stays 1, so blending by source alpha would not see it. Taps of 2, 2, 0 and 0
// average to 1, and a weight of 0.5 writes 0.5.
const Shaders::Pair bloomUp{"bloom up", FULL_SCREEN, ORBAVEL_BLOOM_SOURCE R"(
uniform float uWeight;
void main() {
    vec3 c = averageOf(vec2(-1.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, -1.0));
    fragColor = vec4(c * uWeight, 1.0);
}
)"};

const Shaders::Pair toneMap{"tone map", FULL_SCREEN,
                           R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomStrength;
uniform int uSmoothEdges;       // without multisampling: blend across edges found in the image
uniform vec2 uTexel;
out vec4 fragColor;
// Display colours pass unchanged up to 0.8; brighter light bends softly towards white.
vec3 shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    vec3 bent = min(c, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
    float excess = max(max(c.r, c.g), c.b) - 1.0;
    return mix(bent, vec3(1.0), clamp(excess * 0.12, 0.0, 0.6));
}
float luma(vec3 c) { return dot(min(c, vec3(1.0)), vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uSmoothEdges == 1) {
        // An edge runs across the steepest change of brightness: average along the edge instead.
        float n = luma(texture(uScene, vUv + vec2(0.0, uTexel.y)).rgb), s = luma(texture(uScene, vUv - vec2(0.0, uTexel.y)).rgb);
        float e = luma(texture(uScene, vUv + vec2(uTexel.x, 0.0)).rgb), w = luma(texture(uScene, vUv - vec2(uTexel.x, 0.0)).rgb);
        vec2 across = vec2(e - w, n - s);
        float contrast = max(abs(across.x), abs(across.y));
        if (contrast > 0.08) {
            vec2 along = normalize(vec2(-across.y, across.x)) * uTexel;
            vec3 blended = 0.5 * (texture(uScene, vUv + along * 0.75).rgb + texture(uScene, vUv - along * 0.75).rgb);
            c = mix(c, blended, clamp(contrast * 3.0, 0.0, 0.75));
        }
    }
    c += texture(uBloom, vUv).rgb * uBloomStrength;
    fragColor = vec4(shoulder(c), 1.0);
}
)"};

}  // namespace orbavel::desktop::SceneShaders
