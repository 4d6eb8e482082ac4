/*
 * A worker decodes the file and publishes the clip under mutex_, where isDone() and clip() read
 * it; without a worker the first clip() call decodes.
 */
#include "engine/audio/AudioClipLoad.h"

#include <SDL.h>

#include <system_error>
#include <utility>

#include "engine/audio/AudioClip.h"

namespace eng {

std::shared_ptr<AudioClipLoad> AudioClipLoad::Start(std::filesystem::path file) {
    std::shared_ptr<AudioClipLoad> load(new AudioClipLoad(std::move(file)));
    // A raw pointer, since a shared_ptr held by the worker would keep the destructor from running,
    // and so from stopping the decode, until it had ended.
    AudioClipLoad* self = load.get();
    try {
        load->worker_ = std::jthread([self](std::stop_token stop) {
            std::shared_ptr<AudioClip> clip = AudioClip::LoadFile(self->file_, stop);
            {
                std::lock_guard lock(self->mutex_);
                self->clip_ = std::move(clip);
                self->isDone_ = true;
                self->done_.notify_all();
            }
            // SDL keeps an error text per thread (the resampler's); this thread is not SDL's.
            SDL_TLSCleanup();
        });
    } catch (const std::system_error&) {
        // No thread to be had: clip() decodes.
    }
    return load;
}

AudioClipLoad::~AudioClipLoad() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

bool AudioClipLoad::isDone() const {
    std::lock_guard lock(mutex_);
    // With no worker this is true before anything is decoded, so a polling caller still reaches
    // clip().
    return isDone_ || !worker_.joinable();
}

std::shared_ptr<AudioClip> AudioClipLoad::clip() {
    std::unique_lock lock(mutex_);
    // isDone_ keeps a failed decode's null as the result, so later calls don't decode again.
    if (!worker_.joinable() && !isDone_) {
        clip_ = AudioClip::LoadFile(file_);
        isDone_ = true;
    }
    done_.wait(lock, [this] { return isDone_; });
    return clip_;
}

}  // namespace eng
