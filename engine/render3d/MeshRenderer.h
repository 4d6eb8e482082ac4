#pragma once
// Draws a mesh at its object's transform through the camera: every triangle projected, cut at
// the camera's near plane (so a long track under the camera still shows the part in front),
// flat-lit by the world's Lighting from its normal, and painted with the material's colour.
// Mesh renderers next to each other in the drawing order (same sorting layer and order) are
// drawn as one batch, their triangles sorted far to near, so meshes overlap as they stand in
// depth whatever their sizes. Closed meshes skip the faces turned away from the camera.
#include <memory>

#include "engine/render/camera/Bounds.h"
#include "engine/render/sprites/Renderer2D.h"
#include "engine/render3d/Material.h"
#include "engine/render3d/Mesh.h"

namespace eng {

class MeshRenderer : public Renderer2D {
public:
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;  // white when null
    bool lit = true;                      // false: the material colour as it is

    // The mesh's box in world space (at the object's position with no mesh).
    Bounds bounds() const;

    // Alone (with a mask interaction): its own triangles sorted far to near.
    void EmitDraws(const RenderView& view, DrawList& out) override;
    RenderBatch* batch() override;
    // The middle of its world box.
    glm::vec3 sortPoint() const override;
    // The depth of its farthest corner, as its triangles sort: a long track is behind what
    // stands on it, sprites (a note's icon) included.
    float SortDepth(const RenderView& view) const override;
};

}  // namespace eng
