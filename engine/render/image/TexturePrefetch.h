#pragma once
// Decodes image files on worker threads while it lives. A Texture::Load of one of its files on
// the thread that made it takes the decoded pixels instead of decoding them again (waiting for
// them if a worker is still at it, decoding them itself if no worker has started). Workers only
// decode: the texture goes to the loader on its own thread, and back ends upload on first draw
// as before. Going out of scope skips the files not started and joins the workers.
// Prefetches on one thread nest: a file an enclosing one still holds is not listed again, and
// one may be let go before a prefetch made after it (a scene's early start of its pictures).
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class Texture;

class TexturePrefetch {
public:
    explicit TexturePrefetch(std::vector<std::filesystem::path> files);
    ~TexturePrefetch();
    TexturePrefetch(const TexturePrefetch&) = delete;
    TexturePrefetch& operator=(const TexturePrefetch&) = delete;

    // The decode of `file` from the prefetch that is active on this thread: true with the
    // texture (or null and the failure's text) when it held the file, once per file.
    static bool Take(const std::filesystem::path& file, std::shared_ptr<Texture>& texture, std::string& error);

    size_t size() const { return slots_.size(); }

private:
    enum class State { Waiting, Decoding, Done, Taken };
    struct Slot {
        std::filesystem::path file;
        std::string key;
        State state = State::Waiting;
        std::shared_ptr<Texture> texture;
        std::string error;
    };

    void Work();
    bool TakeOwn(const std::string& key, std::shared_ptr<Texture>& texture, std::string& error);
    // True while `key` is listed here and not yet taken.
    bool Holds(const std::string& key);

    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    TexturePrefetch* outer_ = nullptr;
};

}  // namespace eng
