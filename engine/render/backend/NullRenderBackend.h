#pragma once
// A back end that draws nothing and remembers the last frame's commands, for tests and headless
// runs. It has no pixels.
#include <vector>

#include "engine/render/backend/RenderBackend.h"

namespace eng {

class NullRenderBackend final : public RenderBackend {
public:
    glm::ivec2 OutputSize() const override;  // Screen::size()
    void BeginFrame(const Color& clear) override;
    void Draw(const DrawCommand& command) override;
    // Refers to the caller's commands rather than copying them.
    void DrawAll(const std::vector<DrawCommand>& commands) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    // The commands of the last finished frame, in order.
    const std::vector<DrawCommand>& commands() const { return *shown_; }
    const Color& clearColor() const { return lastClear_; }
    long long framesEnded() const { return framesEnded_; }

private:
    std::vector<DrawCommand> recording_;
    std::vector<DrawCommand> last_;
    std::vector<DrawCommand> spare_;  // commands past a shorter frame, kept for their buffers
    size_t recorded_ = 0;
    const std::vector<DrawCommand>* handed_ = nullptr;  // this frame's, from DrawAll
    const std::vector<DrawCommand>* shown_ = &last_;
    Color clear_{0.f}, lastClear_{0.f};
    long long framesEnded_ = 0;
};

}  // namespace eng
