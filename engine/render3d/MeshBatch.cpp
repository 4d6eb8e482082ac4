/*
 * Collects the triangles of many mesh renderers, then draws them far to near, since the order of
 * the commands decides what covers what. AddMesh transforms, culls, lights and near-clips each
 * triangle; AddPolygon projects the result to pixels and stores it with its sort depths. Flush
 * sorts everything gathered since the previous Flush, so triangles of different renderers can
 * interleave, writes the draw commands and empties the batch. Renderers are held by plain pointer
 * in between, so they must stay alive until Flush has read their names.
 */
#include "engine/render3d/MeshBatch.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/core/scene/World.h"
#include "engine/render3d/Lighting.h"
#include "engine/render3d/MeshRenderer.h"

namespace eng {

MeshBatch& MeshBatch::Shared() {
    static MeshBatch batch;
    return batch;
}

// The cast is unchecked: only a MeshRenderer may be passed in.
void MeshBatch::Add(Renderer2D& renderer, const RenderView& view) {
    AddMesh(static_cast<const MeshRenderer&>(renderer), view);
}

void MeshBatch::AddMesh(const MeshRenderer& renderer, const RenderView& view) {
    const Mesh* mesh = renderer.mesh.get();
    if (!mesh || mesh->indices.size() < 3 || mesh->vertices.empty()) return;
    const Color base = renderer.material ? renderer.material->drawColor() : Colors::White;
    if (base.a <= 0.f) return;

    const glm::mat4 model = renderer.transform().localToWorldMatrix();
    const float nearClip = view.nearClip;
    // Without a camera the far limit is simply a very large distance.
    const float farClip = view.camera ? view.camera->farClipPlane : 1e9f;

    // Nothing of it in front of the near plane or before the far one: no triangle can show.
    {
        const Bounds local = mesh->bounds();
        float lo = INFINITY, hi = -INFINITY;
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the signs: i 5 is +x, -y, +z.
            const glm::vec3 corner = local.center + local.extents * glm::vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f,
                                                                              i & 4 ? 1.f : -1.f);
            const float d = view.Depth(glm::vec3(model * glm::vec4(corner, 1.f)));
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        if (hi < nearClip || lo > farClip) return;
    }

    // Each vertex is transformed once here, however many triangles share it. The buffers are
    // scratch space for the current mesh, overwritten by the next one.
    corners_.resize(mesh->vertices.size());
    world_.resize(mesh->vertices.size());
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const glm::vec3 world = glm::vec3(model * glm::vec4(mesh->vertices[i].position, 1.f));
        world_[i] = world;
        corners_[i] = {view.worldToClip * glm::vec4(world, 1.f), view.Depth(world)};
    }
    // Normals by the inverse transpose, so a scaled box keeps its faces' normals square to them.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    const Lighting& lighting = World::Current().GetSystem<Lighting>();
    // Triangles carry this index rather than the pointer; Flush uses it to find the name and to
    // see where the renderer changes.
    const auto owner = static_cast<std::uint32_t>(owners_.size());
    owners_.push_back(&renderer);

    const size_t vertexCount = mesh->vertices.size();
    const auto& idx = mesh->indices;
    // One or two leftover indices at the end are ignored, and a triangle with an index past the
    // vertices is skipped.
    for (size_t t = 0; t + 3 <= idx.size(); t += 3) {
        const std::uint32_t ia = idx[t], ib = idx[t + 1], ic = idx[t + 2];
        if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
        const Corner tri[3] = {corners_[ia], corners_[ib], corners_[ic]};
        if (tri[0].depth < nearClip && tri[1].depth < nearClip && tri[2].depth < nearClip) continue;
        // A triangle that straddles the far plane is kept whole; only the near plane cuts.
        if (tri[0].depth > farClip && tri[1].depth > farClip && tri[2].depth > farClip) continue;

        const MeshVertex& va = mesh->vertices[ia];
        const MeshVertex& vb = mesh->vertices[ib];
        const MeshVertex& vc = mesh->vertices[ic];
        // The sum needs no division by three, as it is normalised below.
        glm::vec3 n = normalMatrix * (va.normal + vb.normal + vc.normal);
        const glm::vec3& pa = world_[ia];
        if (glm::dot(n, n) < 1e-12f) {
            // No usable normals: the winding's.
            n = glm::cross(world_[ib] - pa, world_[ic] - pa);
            if (glm::dot(n, n) < 1e-12f) continue;
        }
        n = glm::normalize(n);
        // Orthographic rays are parallel, so one direction serves all triangles; in perspective it
        // depends on where the triangle is.
        const glm::vec3 toCamera = view.orthographic ? -view.forward : view.position - pa;
        const float facing = glm::dot(n, toCamera);
        if (facing == 0.f) continue;  // edge on: no area on screen
        if (facing < 0.f) {
            if (mesh->closed) continue;
            n = -n;  // an open surface seen from behind shows its other side
        }
        // Shaded after the flip, so the back of an open surface is lit by the side being seen.
        const Color color = renderer.lit ? lighting.Shade(base, n) : base;

        // Cut at the near plane: the part in front is a triangle or a quad.
        Corner poly[4];
        int count = 0;
        // Walks the edges, keeping corners in front and adding a point wherever an edge crosses.
        // With the near plane at 1 and depths 3, 0, 2, it keeps corner 0, cuts the first edge at s
        // 2/3 and the second at s 1/2, then keeps corner 2: four points, the most a triangle can
        // give.
        for (int i = 0; i < 3; ++i) {
            const Corner& p = tri[i];
            const Corner& q = tri[(i + 1) % 3];
            const bool pin = p.depth >= nearClip, qin = q.depth >= nearClip;
            if (pin) poly[count++] = p;
            if (pin != qin) {
                // The ends lie on different sides of the plane, so their depths differ and the
                // divisor is not zero.
                const float s = (nearClip - p.depth) / (q.depth - p.depth);
                poly[count++] = {p.clip + (q.clip - p.clip) * s, nearClip};
            }
        }
        AddPolygon(poly, count, color, owner, view);
    }
}

void MeshBatch::AddPolygon(const Corner* corners, int count, const Color& color, std::uint32_t owner,
                           const RenderView& view) {
    if (count < 3) return;
    glm::vec2 screen[4];
    float farDepth = -INFINITY, sumDepth = 0.f;
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (int i = 0; i < count; ++i) {
        const glm::vec4& c = corners[i].clip;
        // An orthographic w is 1; a perspective one is the depth, at least the near plane here.
        const float w = c.w > 1e-6f ? c.w : 1e-6f;
        // Clip space -1..1 becomes 0..screenSize: x 0 on an 800 pixel wide screen lands at 400.
        screen[i] = (glm::vec2(c) / w * 0.5f + 0.5f) * view.screenSize;
        lo = glm::min(lo, screen[i]);
        hi = glm::max(hi, screen[i]);
        farDepth = std::max(farDepth, corners[i].depth);
        sumDepth += corners[i].depth;
    }
    // Drops only polygons whose box lies wholly off one side; those partly on screen stay uncut.
    if (hi.x < 0.f || hi.y < 0.f || lo.x > view.screenSize.x || lo.y > view.screenSize.y) return;
    const float midDepth = sumDepth / static_cast<float>(count);
    // A fan from corner 0: a quad becomes 0-1-2 and 0-2-3. Both halves share the polygon's depths:
    // corners at 1, 1, 2 and 3 give a far depth of 3 and a mid depth of 1.75.
    for (int k = 1; k + 1 < count; ++k) {
        tris_.push_back({{screen[0], screen[k], screen[k + 1]}, color, farDepth, midDepth, owner,
                         static_cast<std::uint32_t>(tris_.size())});
    }
}

void MeshBatch::Flush(const RenderView& /*view*/, DrawList& out) {
    order_.resize(tris_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
    // Sorts indices instead of moving the larger triangles. Farthest corner first, then the
    // average depth; seq settles ties by submission order, which std::sort alone would not
    // preserve and which could otherwise flicker between frames.
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Tri& x = tris_[a];
        const Tri& y = tris_[b];
        if (x.farDepth != y.farDepth) return x.farDepth > y.farDepth;
        if (x.midDepth != y.midDepth) return x.midDepth > y.midDepth;
        return x.seq < y.seq;
    });

    DrawCommand* cmd = nullptr;
    std::uint32_t current = UINT32_MAX;
    for (const std::uint32_t i : order_) {
        const Tri& t = tris_[i];
        // A new command starts when the renderer changes or the current one is full, so one
        // renderer can end up with several commands when others sort between its triangles.
        if (!cmd || t.owner != current || cmd->vertices.size() >= kCommandVertices) {
            current = t.owner;
            cmd = &out.AddCommand(nullptr, owners_[current]->gameObject()->name());
            // Commands of one size: the list hands these buffers to whatever command stands
            // here next frame, and once each has grown to it no frame allocates again.
            cmd->vertices.reserve(kCommandVertices);
            cmd->indices.reserve(kCommandVertices);
        }
        // Indices count from the start of their own command, not of the batch.
        const int first = static_cast<int>(cmd->vertices.size());
        for (const glm::vec2& p : t.screen) cmd->vertices.push_back({p, t.color, {0.f, 0.f}});
        cmd->indices.push_back(first);
        cmd->indices.push_back(first + 1);
        cmd->indices.push_back(first + 2);
    }
    // Both lists go together, because the owner numbers in the triangles are positions in owners_.
    tris_.clear();
    owners_.clear();
}

}  // namespace eng
