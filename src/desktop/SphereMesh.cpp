/*
 * Builds the sphere as a grid of (stacks + 1) rows by (slices + 1) columns, from the south pole
 * up, then joins each pair of neighbouring rows with two triangles per cell.
 */
#include "desktop/SphereMesh.h"

#include <cmath>

namespace orbavel::desktop {

MeshData makeSphereMesh(int stacks, int slices) {
    MeshData mesh;
    const float pi = 3.14159265f;
    // The seam column is doubled so u runs 0..1 across it without wrapping back.
    for (int i = 0; i <= stacks; ++i) {
        const float v = static_cast<float>(i) / stacks;
        const float latitude = (v - 0.5f) * pi;
        for (int j = 0; j <= slices; ++j) {
            const float u = static_cast<float>(j) / slices;
            const float longitude = u * 2.0f * pi;
            const glm::vec3 n(std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                              std::cos(latitude) * std::sin(longitude));
            mesh.vertices.push_back({n * 0.5f, n, {u, v}});
        }
    }
    // One more than slices, for the doubled seam. With 4 slices, cell i = 1, j = 2 has a = 7 and b
    // = 12: triangles 7, 12, 8 and 8, 12, 13, counter-clockwise from outside.
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (int i = 0; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            const std::uint32_t a = static_cast<std::uint32_t>(i) * row + j;
            const std::uint32_t b = a + row;
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return mesh;
}

}  // namespace orbavel::desktop
