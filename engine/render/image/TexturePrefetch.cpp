#include "engine/render/image/TexturePrefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

#include "engine/render/image/Texture.h"

namespace eng {
namespace {

// Each thread sees its own innermost prefetch: a worker never takes from one.
thread_local TexturePrefetch* tActive = nullptr;

constexpr unsigned kMaxWorkers = 8;

}  // namespace

TexturePrefetch::TexturePrefetch(std::vector<std::filesystem::path> files) : outer_(tActive) {
    slots_.reserve(files.size());
    for (std::filesystem::path& file : files) {
        std::string key = Texture::FileKey(file);
        bool listed = std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.key == key; });
        for (TexturePrefetch* p = outer_; p && !listed; p = p->outer_) listed = p->Holds(key);
        if (!listed) slots_.push_back({std::move(file), std::move(key), State::Waiting, nullptr, {}});
    }
    tActive = this;
    if (slots_.empty()) return;
    // The decoder's own set-up is not made for several threads at once: done here first.
    IMG_Init(IMG_INIT_PNG);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto count = std::min<size_t>({slots_.size(), std::max(1u, cores - 1), kMaxWorkers});
    try {
        for (size_t i = 0; i < count; ++i)
            workers_.emplace_back([this] {
                Work();
                // SDL keeps a failed decode's error text per thread; a thread SDL did not make
                // must hand it back itself.
                SDL_TLSCleanup();
            });
    } catch (const std::system_error&) {
        // Fewer threads than asked for: the loading thread decodes what no worker took.
    }
}

TexturePrefetch::~TexturePrefetch() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    for (std::thread& worker : workers_) worker.join();
    if (tActive == this) {
        tActive = outer_;
        return;
    }
    for (TexturePrefetch* p = tActive; p; p = p->outer_)
        if (p->outer_ == this) {
            p->outer_ = outer_;
            return;
        }
}

bool TexturePrefetch::Holds(const std::string& key) {
    std::lock_guard lock(mutex_);
    return std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.key == key && s.state != State::Taken; });
}

void TexturePrefetch::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        auto next = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.state == State::Waiting; });
        if (stopping_ || next == slots_.end()) return;
        next->state = State::Decoding;
        const std::filesystem::path file = next->file;
        lock.unlock();
        std::string error;
        std::shared_ptr<Texture> texture;
        try {
            texture = Texture::Decode(file, error);
        } catch (const std::exception& e) {  // out of memory for a large picture: that one fails
            error = "Texture :: cannot load :: " + file.string() + " :: " + e.what();
        }
        lock.lock();
        next->texture = std::move(texture);
        next->error = std::move(error);
        next->state = State::Done;
        done_.notify_all();
    }
}

bool TexturePrefetch::TakeOwn(const std::string& key, std::shared_ptr<Texture>& texture, std::string& error) {
    std::unique_lock lock(mutex_);
    auto slot = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.key == key; });
    if (slot == slots_.end() || slot->state == State::Taken) return false;
    if (slot->state == State::Waiting) {
        // No worker has it yet: quicker to decode it here than to wait for one.
        slot->state = State::Taken;
        const std::filesystem::path file = slot->file;
        lock.unlock();
        texture = Texture::Decode(file, error);
        return true;
    }
    done_.wait(lock, [&] { return slot->state == State::Done; });
    slot->state = State::Taken;
    texture = std::move(slot->texture);
    error = std::move(slot->error);
    return true;
}

bool TexturePrefetch::Take(const std::filesystem::path& file, std::shared_ptr<Texture>& texture, std::string& error) {
    if (!tActive) return false;
    const std::string key = Texture::FileKey(file);
    for (TexturePrefetch* p = tActive; p; p = p->outer_)
        if (p->TakeOwn(key, texture, error)) return true;
    return false;
}

}  // namespace eng
