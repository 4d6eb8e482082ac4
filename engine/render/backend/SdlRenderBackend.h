#pragma once
// Draws with SDL's 2D renderer: into a window, or offscreen into a surface with the software
// renderer. The offscreen form needs no window and no video subsystem (headless runs, tests and
// reference pictures), and its pixels are the same on every machine.
//
// Triangles go through SDL_RenderGeometry with alpha blending; y is flipped here, since SDL's
// origin is the top-left. Textures are uploaded on first use and again when their version
// changes; the upload is cached in Texture::backendData.
#include <memory>
#include <vector>

#include "engine/render/backend/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace eng {

class SdlRenderBackend final : public RenderBackend {
public:
    // On a window the app owns (and keeps until this back end is gone): an accelerated
    // renderer, else the software one. Null with a log line when neither can be made.
    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window* window, bool vsync = false);
    // Into a surface of Screen::size() (followed when the screen size changes), software renderer.
    static std::unique_ptr<SdlRenderBackend> Offscreen();

    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    glm::ivec2 OutputSize() const override;
    void BeginFrame(const Color& clear) override;
    void Draw(const DrawCommand& command) override;
    void EndFrame() override;
    // Offscreen: the surface. On a window: the copy kept by SetKeepFrames, else false (a shown
    // window's back buffer cannot be read back reliably).
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    // On a window, read every frame back before showing it, so ReadPixels (and screenshots)
    // work there too. Costs a read-back per frame.
    void SetKeepFrames(bool keep) { keepFrames_ = keep; }
    bool offscreen() const { return surface_ != nullptr; }
    bool software() const { return software_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    SdlRenderBackend() = default;
    bool MakeOffscreen(int width, int height);
    void DestroyRenderer();
    SDL_Texture* Upload(const Texture& texture);
    // Draws the quad of six indices as a rectangle copy when it is an upright, one-coloured,
    // unwarped one; false (nothing drawn) otherwise.
    bool CopyQuad(const DrawCommand& command, SDL_Texture* tex, const int* six);
    void FlushPending(const DrawCommand& command, SDL_Texture* tex);
    void AddSoftwareTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const Texture* texture);
    bool ReadBack(std::vector<std::uint8_t>& rgba, int& width, int& height);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool keepFrames_ = false;
    bool framed_ = false;  // a frame was finished since the renderer was made
    bool opaquePlain_ = false;  // the command being drawn is untextured with every vertex opaque
    // Uploaded textures point at this; it is swapped when the renderer goes, so stale uploads
    // are neither used nor destroyed twice.
    std::shared_ptr<bool> token_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> pending_;  // indices waiting for one SDL_RenderGeometry call
    std::vector<SDL_Vertex> softwareTriangles_;  // clipped (and split) triangles for the software renderer
    std::vector<std::uint8_t> kept_;
    int keptWidth_ = 0, keptHeight_ = 0;
};

}  // namespace eng
