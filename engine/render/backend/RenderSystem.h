#pragma once
// Draws the world once a frame, after LateUpdate: for every enabled camera in depth order, the
// active renderers on the layers it draws (Camera::cullingMask) sorted by (sorting layer,
// sortingOrder, distance from the camera with the farther first, creation order), with sprite
// masks applied; then every active screen-space drawer (the UI) by screenDrawOrder, equal
// orders in creation order. The frame goes to the back end: cleared with the first camera's
// background colour (black with no camera), drawn, ended. Without a back end nothing is built.
//
//   world.GetSystem<RenderSystem>().SetBackend(SdlRenderBackend::Offscreen());
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/scene/World.h"
#include "engine/render/backend/DrawList.h"
#include "engine/render/backend/RenderBackend.h"

namespace eng {

class Camera;
class Renderer2D;
class ScreenSpaceDrawer;
class SpriteMask;
struct RenderView;

class RenderSystem final : public WorldSystem {
public:
    RenderSystem() = default;
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* backend() const { return backend_.get(); }

    void AfterLateUpdate() override { RenderFrame(); }
    // Builds and submits a frame now; what AfterLateUpdate does every frame.
    void RenderFrame();

    // Room for one more drawer of many quads (a particle emitter): kept while it lives.
    void KeepRoomyDraws(size_t quads) { frame_.KeepRoomy(quads); }
    void DropRoomyDraws() { frame_.DropRoomy(); }

    // Every command of the last submitted frame, in drawing order, vertices in screen pixels.
    const DrawList& lastFrame() const { return frame_; }
    long long framesRendered() const { return framesRendered_; }

    // Writes the back end's last frame as a PNG (through a temp file, so a failed write leaves
    // no broken picture). False with a log line when the back end has no pixels or the write fails.
    bool SaveScreenshot(const std::filesystem::path& path);

private:
    struct Item {
        Renderer2D* renderer;
        int layer;
        int order;
        float depth;
        std::uint64_t id;
    };

    void SortItems();
    void BuildMaskPieces(const RenderView& view);
    void ApplyMask(size_t first, bool inside);

    std::unique_ptr<RenderBackend> backend_;
    DrawList frame_;
    long long framesRendered_ = 0;
    // Kept between frames for their storage.
    std::vector<Camera*> cameras_;
    std::vector<Renderer2D*> renderers_;
    std::vector<Item> items_, placed_, newcomers_;
    std::vector<char> taken_;
    size_t lastSorted_ = 0;  // how many renderers the last sort ranked
    std::vector<SpriteMask*> masks_;
    std::vector<ScreenSpaceDrawer*> screenDrawers_;
    std::vector<ClipRect> inside_, outside_, scratch_, fragments_;
};

}  // namespace eng
