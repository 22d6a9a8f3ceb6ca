#pragma once
// The unit body mesh: a latitude-longitude sphere of radius 0.5 (the size of a contact volume of
// scale 1), with normals and equirectangular texture coordinates (v = 0 at the south pole).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace orbavel::desktop {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

MeshData makeSphereMesh(int stacks, int slices);

}  // namespace orbavel::desktop
