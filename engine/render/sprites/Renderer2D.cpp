/*
 * Puts each renderer in a component list as it is constructed, and turns its stored layer name
 * into an id or a draw position through SortingLayers.
 */
#include "engine/render/sprites/Renderer2D.h"

#include "engine/core/scene/ComponentList.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/sprites/SortingLayers.h"

namespace eng {

Renderer2D::Renderer2D() { ListIn(ComponentListSlot<Renderer2D>()); }

int Renderer2D::sortingLayerID() const { return SortingLayers::NameToId(sortingLayerName_); }

void Renderer2D::setSortingLayerID(int id) { setSortingLayerName(SortingLayers::IdToName(id)); }

int Renderer2D::sortingLayerValue() const {
    const unsigned generation = SortingLayers::generation();
    // SortingLayers' generation is never 0, so a cached 0 forces a lookup here.
    if (layerGeneration_ != generation) {
        layerValue_ = SortingLayers::ValueOf(sortingLayerName_);
        layerGeneration_ = generation;
    }
    return layerValue_;
}

glm::vec3 Renderer2D::sortPoint() const { return transform().position(); }

}  // namespace eng
