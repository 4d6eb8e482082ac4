#pragma once
// The triangles of a run of mesh renderers for one camera, gathered, sorted far to near and
// handed out as draw commands: a stretch of consecutive triangles of one renderer goes in
// commands of up to 64 triangles, labelled with its object's name. Its buffers are kept, so a
// warm frame allocates nothing.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/sprites/Renderer2D.h"

namespace eng {

class MeshRenderer;

class MeshBatch final : public RenderBatch {
public:
    // The batch every mesh renderer joins (drawing is single-threaded, one run at a time).
    static MeshBatch& Shared();

    void Add(Renderer2D& renderer, const RenderView& view) override;
    void AddMesh(const MeshRenderer& renderer, const RenderView& view);
    void Flush(const RenderView& view, DrawList& out) override;

    size_t pendingTriangles() const { return tris_.size(); }

    static constexpr size_t kCommandVertices = 64 * 3;

private:
    struct Tri {
        glm::vec2 screen[3];
        Color color;
        float farDepth;  // sort key: the farthest corner, so a ground triangle goes before what stands on it
        float midDepth;
        std::uint32_t owner;  // index into owners_
        std::uint32_t seq;
    };
    struct Corner {
        glm::vec4 clip;
        float depth;
    };
    void AddPolygon(const Corner* corners, int count, const Color& color, std::uint32_t owner, const RenderView& view);

    std::vector<Tri> tris_;
    std::vector<std::uint32_t> order_;
    std::vector<const MeshRenderer*> owners_;
    std::vector<Corner> corners_;     // the current mesh's vertices, projected
    std::vector<glm::vec3> world_;    // and in world space
};

}  // namespace eng
