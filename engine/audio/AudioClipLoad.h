#pragma once
// A clip decoding on a thread of its own, made the moment its file is known so the decode runs
// while the rest of the scene loads. Whoever needs the clip polls isDone() frame by frame and
// takes it when done; clip() waits. The last holder going asks an unfinished decode to stop
// and joins its thread.
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace eng {

class AudioClip;

class AudioClipLoad {
public:
    static std::shared_ptr<AudioClipLoad> Start(std::filesystem::path file);
    ~AudioClipLoad();
    AudioClipLoad(const AudioClipLoad&) = delete;
    AudioClipLoad& operator=(const AudioClipLoad&) = delete;

    const std::filesystem::path& file() const { return file_; }
    bool isDone() const;
    // The decoded clip, null when the file did not decode (its log line said why); waits for
    // the decode (or decodes here when no thread could be had).
    std::shared_ptr<AudioClip> clip();

private:
    explicit AudioClipLoad(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    bool isDone_ = false;
    std::shared_ptr<AudioClip> clip_;
    std::jthread worker_;  // last: joined before the rest goes
};

}  // namespace eng
