/*
 * Gives a mesh renderer its world box and its sorting keys, and sends its drawing through the
 * shared MeshBatch. Both the box and the depth come from the eight corners of the mesh's local box
 * taken through the object's matrix.
 */
#include "engine/render3d/MeshRenderer.h"

#include <algorithm>
#include <limits>

#include "engine/core/scene/Transform.h"
#include "engine/render3d/MeshBatch.h"

namespace eng {

Bounds MeshRenderer::bounds() const {
    const glm::mat4 m = transform().localToWorldMatrix();
    // With no vertices the box shrinks to a point at the object's position, the matrix's
    // translation column.
    if (!mesh || mesh->vertices.empty()) return Bounds{glm::vec3(m[3]), glm::vec3(0.f)};
    const Bounds local = mesh->bounds();
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 (binary 101) gives +x, -y, +z.
        const glm::vec3 c =
            local.center + local.extents * glm::vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
        const glm::vec3 w = glm::vec3(m * glm::vec4(c, 1.f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds::FromMinMax(lo, hi);
}

glm::vec3 MeshRenderer::sortPoint() const { return bounds().center; }

float MeshRenderer::SortDepth(const RenderView& view) const {
    const glm::mat4 m = transform().localToWorldMatrix();
    if (!mesh || mesh->vertices.empty()) return view.Depth(glm::vec3(m[3]));
    const Bounds local = mesh->bounds();
    float farthest = std::numeric_limits<float>::lowest();
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 c =
            local.center + local.extents * glm::vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
        // Measures the turned box itself; the corners of bounds() can lie farther out once the
        // object is rotated.
        farthest = std::max(farthest, view.Depth(glm::vec3(m * glm::vec4(c, 1.f))));
    }
    return farthest;
}

RenderBatch* MeshRenderer::batch() { return &MeshBatch::Shared(); }

void MeshRenderer::EmitDraws(const RenderView& view, DrawList& out) {
    MeshBatch& batch = MeshBatch::Shared();
    // The batch is shared, so the mesh is added and flushed in one go.
    batch.AddMesh(*this, view);
    batch.Flush(view, out);
}

}  // namespace eng
