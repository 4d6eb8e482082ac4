#include "engine/render/backend/NullRenderBackend.h"

#include "engine/core/scene/Screen.h"

namespace eng {

glm::ivec2 NullRenderBackend::OutputSize() const { return Screen::size(); }

void NullRenderBackend::BeginFrame(const Color& clear) {
    recorded_ = 0;
    handed_ = nullptr;
    clear_ = clear;
}

void NullRenderBackend::DrawAll(const std::vector<DrawCommand>& commands) {
    if (recorded_ == 0 && !handed_) {
        handed_ = &commands;
        return;
    }
    for (const DrawCommand& command : commands) Draw(command);  // mixed with single draws: copied
}

void NullRenderBackend::Draw(const DrawCommand& command) {
    if (handed_) {  // a single draw after a whole frame: copy that frame first, keeping the order
        const std::vector<DrawCommand>* earlier = handed_;
        handed_ = nullptr;
        for (const DrawCommand& c : *earlier) Draw(c);
    }
    // Copied over last time's commands, so their storage is reused.
    if (recorded_ >= recording_.size()) {
        if (spare_.empty()) {
            recording_.emplace_back();
        } else {
            recording_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        }
    }
    recording_[recorded_] = command;
    ++recorded_;
}

void NullRenderBackend::EndFrame() {
    // Moved aside rather than destroyed: the next longer frame copies into their storage.
    while (recording_.size() > recorded_) {
        spare_.push_back(std::move(recording_.back()));
        spare_.back().texture.reset();  // a spare must not keep a texture loaded
        recording_.pop_back();
    }
    recording_.swap(last_);
    shown_ = handed_ ? handed_ : &last_;
    handed_ = nullptr;
    lastClear_ = clear_;
    ++framesEnded_;
}

bool NullRenderBackend::ReadPixels(std::vector<std::uint8_t>&, int& width, int& height) {
    width = height = 0;
    return false;
}

}  // namespace eng
