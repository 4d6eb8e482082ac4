#pragma once
// Where a frame's draw commands go: the SDL renderer (window or offscreen) or the null back
// end that records them for tests.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/backend/DrawList.h"

namespace eng {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual glm::ivec2 OutputSize() const = 0;
    virtual void BeginFrame(const Color& clear) = 0;
    virtual void Draw(const DrawCommand& command) = 0;
    // A whole frame's commands at once, in order. The caller leaves them untouched until its
    // next frame begins, so a back end may keep referring to them instead of copying.
    virtual void DrawAll(const std::vector<DrawCommand>& commands) {
        for (const DrawCommand& command : commands) Draw(command);
    }
    virtual void EndFrame() = 0;
    // The last finished frame as RGBA bytes, top row first; false when the back end has no pixels.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace eng
