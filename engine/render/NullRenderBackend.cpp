/*
 * Keeps draw commands in memory instead of drawing them: BeginFrame resets the count, Draw fills
 * the recording, EndFrame swaps it with the last finished frame.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/core/Screen.h"

namespace eng {

glm::ivec2 NullRenderBackend::OutputSize() const { return Screen::size(); }

void NullRenderBackend::BeginFrame(const Color& clear) {
    recorded_ = 0;
    clear_ = clear;
}

void NullRenderBackend::Draw(const DrawCommand& command) {
    // Copied over last time's commands, so their storage is reused.
    if (recorded_ < recording_.size())
        recording_[recorded_] = command;
    else
        recording_.push_back(command);
    ++recorded_;
}

void NullRenderBackend::EndFrame() {
    // Drops leftovers of a longer frame: 5 stored and 3 drawn leaves 3.
    recording_.resize(recorded_);
    recording_.swap(last_);
    lastClear_ = clear_;
    ++framesEnded_;
}

bool NullRenderBackend::ReadPixels(std::vector<std::uint8_t>&, int& width, int& height) {
    width = height = 0;
    return false;
}

}  // namespace eng
