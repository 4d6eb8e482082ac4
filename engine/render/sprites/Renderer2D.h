#pragma once
// Base of everything a camera draws in the world (sprites, particles). The render system sorts
// renderers by sorting layer, then sortingOrder, then distance from the camera (farther first),
// then creation order, and asks each for its draw commands.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/scene/Component.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/backend/DrawList.h"

namespace eng {

// How a renderer is clipped by the sprite masks in the scene.
enum class SpriteMaskInteraction {
    None,
    VisibleInsideMask,   // only inside the masks
    VisibleOutsideMask,  // only outside them
};

class Renderer2D;

// Renderers that draw through a batch (meshes) and stand one after another in the drawing order,
// on one sorting layer and order, are drawn together: each is added, and the batch draws them
// all, sorted among themselves, where the run ends. A renderer with a mask interaction draws alone.
class RenderBatch {
public:
    virtual ~RenderBatch() = default;
    virtual void Add(Renderer2D& renderer, const RenderView& view) = 0;
    // Appends the commands of everything added since the last flush.
    virtual void Flush(const RenderView& view, DrawList& out) = 0;
};

class Renderer2D : public Component {
public:
    Renderer2D();

    // The layer's name as set; an unknown one draws on "Default" (logged once).
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(std::string name) {
        sortingLayerName_ = std::move(name);
        layerGeneration_ = 0;
    }
    int sortingLayerID() const;
    void setSortingLayerID(int id);
    // Higher orders draw later (on top) within a layer.
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // Appends this renderer's commands for one camera, vertices in screen pixels.
    virtual void EmitDraws(const RenderView& view, DrawList& out) = 0;
    // The batch this renderer joins instead of drawing alone; null for most.
    virtual RenderBatch* batch() { return nullptr; }
    // The point whose distance from the camera orders renderers of equal layer and order.
    virtual glm::vec3 sortPoint() const;
    // That distance for one camera: along its forward axis to the sort point, unless a renderer
    // with extent (a mesh) knows better.
    virtual float SortDepth(const RenderView& view) const { return view.Depth(sortPoint()); }
    // The layer's position in SortingLayers' order, looked up again only after the name or the
    // order changed.
    int sortingLayerValue() const;

private:
    friend class RenderSystem;

    std::string sortingLayerName_ = "Default";
    // Where the last sort that drew it put it: the next frame starts from that order.
    mutable std::uint32_t sortRank_ = UINT32_MAX;
    mutable int layerValue_ = 0;
    mutable unsigned layerGeneration_ = 0;  // 0: not looked up yet
};

}  // namespace eng
