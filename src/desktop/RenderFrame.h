#pragma once
// What one frame shows, gathered from the scene before any GL call: plain data, so gathering is
// tested without a window and the GL side only draws.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace orbavel::desktop {

// One material of a sphere: a colour multiplying a picture (by look id, empty for none).
struct SurfaceLayer {
    glm::vec4 color{1.0f};
    std::string pictureId;
};

struct SphereDraw {
    glm::mat4 model{1.0f};                 // unit sphere of radius 0.5 to world
    SurfaceLayer base;                     // first material
    std::optional<SurfaceLayer> overlay;   // second material, laid over the first by its alpha
    float emission = 0.0f;                 // 0 lit by lights, 1 shines by itself (suns)
};

struct LightDraw {
    glm::vec3 position{0.0f};
    glm::vec3 color{1.0f};
    float range = 0.0f;       // world units; no light beyond it
    float intensity = 1.0f;
};

// A ribbon through world points, oldest first, each with its width and opacity.
struct TrailDraw {
    std::vector<glm::vec3> points;
    std::vector<float> widths;
    std::vector<float> opacities;
    glm::vec4 color{1.0f};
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
    std::vector<SphereDraw> spheres;
    std::vector<LightDraw> lights;
    std::vector<TrailDraw> trails;
};

}  // namespace orbavel::desktop
