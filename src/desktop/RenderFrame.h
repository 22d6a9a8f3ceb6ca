#pragma once
// What one frame shows, gathered from the scene before any GL call: flat arrays of plain data,
// so gathering is tested without a window and the GL side only uploads and draws. The arrays are
// kept from frame to frame (SceneGatherer refills them), so a steady scene does not allocate.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace orbavel {
class TrailRenderer;
class LineRenderer;
}

namespace orbavel::desktop {

// How a sphere is shaded.
enum class SphereKind : std::uint8_t { Lit, Sun, BlackHole };

// One body's sphere: radius 0.5 in local units, placed by position, rotation and scale.
struct SphereDraw {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    SphereKind kind = SphereKind::Lit;
    float emission = 0.0f;          // 0 lit by lights, 1 shines by itself (suns)
    glm::vec4 baseColor{1.0f};      // first material: colour times its picture
    glm::vec4 overlayColor{0.0f};   // second material, laid over the first by its alpha; alpha 0: none
    int basePicture = -1;           // look layers of the renderer's picture set; -1: colour only
    int overlayPicture = -1;
    float radius() const { return 0.5f * glm::max(glm::max(scale.x, scale.y), scale.z); }
};

// A light that shines on the bodies: a sun, taken from the shining spheres once per frame.
struct LightDraw {
    glm::vec3 position{0.0f};
    glm::vec3 color{1.0f};
    float radius = 1.0f;       // of the shining body: the light falls off in units of it
    float intensity = 1.0f;
};

// A short bright glow, such as a merge flash: a light whose range is above its resting range.
struct FlashDraw {
    glm::vec3 position{0.0f};
    glm::vec3 color{1.0f};
    float radius = 0.0f;       // world units
    float strength = 0.0f;     // 0 none .. 1 the flash at its start
};

// A trail or line for the ribbon batch. The renderer keeps each one's points on the GPU and
// uploads only what changed, so the gatherer passes the component itself, not its points.
struct RibbonDraw {
    std::uint64_t id = 0;                   // the component's object id: a GPU copy's identity
    const TrailRenderer* trail = nullptr;   // exactly one of trail and line is set
    const LineRenderer* line = nullptr;
    glm::vec3 head{0.0f};                   // trails: the ribbon runs on to the object itself
    bool hasHead = false;
};

struct CameraDraw {
    glm::vec3 position{0.0f, 0.0f, -10.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // looks along its local +z, up is local +y
    float verticalFovDegrees = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
};

struct RenderFrame {
    CameraDraw camera;
    std::string skyboxId;   // empty: no skybox, the clear colour shows
    glm::vec3 clearColor{0.0f};
    glm::vec3 ambient{0.08f};
    float now = 0.0f;        // game time in seconds, the clock trail points are stamped with
    float realTime = 0.0f;   // unscaled seconds, for motion that runs while the game is paused
    std::vector<SphereDraw> spheres;
    std::vector<LightDraw> lights;
    std::vector<FlashDraw> flashes;
    std::vector<RibbonDraw> ribbons;
    std::vector<std::string> pictures;  // look ids by layer, as SphereDraw's picture fields count them
};

}  // namespace orbavel::desktop
