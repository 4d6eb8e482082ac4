#include "engine/sdk/platform/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "engine/core/scene/World.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"

namespace eng {
namespace {
constexpr double kEndTolerance = 1e-6;
}

std::shared_ptr<VideoClip> VideoClip::Make(std::string name, double length, std::shared_ptr<Sprite> picture,
                                           Color color) {
    auto clip = std::make_shared<VideoClip>();
    clip->name = std::move(name);
    clip->length = std::isfinite(length) ? std::max(length, 0.0) : 0.0;
    clip->picture = std::move(picture);
    clip->color = color;
    return clip;
}

// ---------------------------------------------------------------- VideoPlayer

// The position runs on the world's unscaled clock, read when asked, so every reader in a frame
// sees the same time whatever the order of the updates.
double VideoPlayer::Now() const { return world().time().unscaledTime; }

double VideoPlayer::RawTime() const {
    if (state_ != State::Playing) return base_;
    return base_ + (Now() - anchor_) * static_cast<double>(speed_);
}

double VideoPlayer::time() const {
    const double len = length();
    const double t = RawTime();
    if (state_ == State::Playing && isLooping && len > 0 && t >= len) return std::fmod(t, len);
    return std::clamp(t, 0.0, len);
}

void VideoPlayer::Rebase() {
    base_ = time();
    anchor_ = Now();
}

void VideoPlayer::setClip(std::shared_ptr<VideoClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    state_ = State::Stopped;
    base_ = 0;
    ShowCard();
}

void VideoPlayer::Play() {
    if (!clip_) return;
    if (state_ == State::Playing) return;
    const bool resuming = state_ == State::Paused && base_ < length();
    if (!resuming && base_ >= length()) base_ = 0;
    anchor_ = Now();
    state_ = State::Playing;
    ShowCard();
    if (!resuming) started.Invoke(this);
}

void VideoPlayer::Pause() {
    if (!clip_) return;
    if (state_ == State::Playing) Rebase();
    state_ = State::Paused;
    ShowCard();
}

void VideoPlayer::Stop() {
    state_ = State::Stopped;
    base_ = 0;
    ShowCard();
}

void VideoPlayer::setTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    const double len = length();
    base_ = std::clamp(seconds, 0.0, len);
    anchor_ = Now();
    seekFrame_ = world().time().frameCount;
}

void VideoPlayer::setPlaybackSpeed(float speed) {
    if (!std::isfinite(speed)) return;
    if (state_ == State::Playing) Rebase();
    speed_ = std::max(speed, 0.f);
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::Update() {
    if (seekFrame_ >= 0 && world().time().frameCount > seekFrame_) {
        seekFrame_ = -1;
        seekCompleted.Invoke(this);
    }
    if (state_ != State::Playing) return;
    const double len = length();
    const double t = RawTime();
    // Frame times are summed, so a clip of whole frames ends a hair early or late; the end
    // counts from within a microsecond.
    if (t < len - kEndTolerance) return;
    if (isLooping && len > 0) {
        base_ = std::fmod(std::max(t - len, 0.0), len);
        anchor_ = Now();
    } else {
        base_ = len;
        state_ = State::Paused;  // holds the last card, as a player holds its last frame
    }
    loopPointReached.Invoke(this);
}

void VideoPlayer::ShowCard() {
    SpriteRenderer* card = targetRenderer.get();
    if (!card) return;
    const bool on = clip_ && state_ != State::Stopped;
    if (on) {
        card->sprite = clip_->picture;
        card->color = clip_->color;
    }
    card->setEnabled(on);
}

// ---------------------------------------------------------------- the stream

void VideoStreamPlayer::Awake() {
    player_ = GetComponent<VideoPlayer>();
    if (!player_) {
        VideoPlayer* made = gameObject()->AddComponent<VideoPlayer>();
        made->playOnAwake = false;
        player_ = made;
    }
    events_ = GetComponent<VideoStreamEvents>();
    if (!events_) events_ = gameObject()->AddComponent<VideoStreamEvents>();
}

VideoPlayer* VideoStreamPlayer::videoPlayer() const { return player_.get(); }
VideoStreamEvents* VideoStreamPlayer::events() const { return events_.get(); }

std::optional<std::filesystem::path> VideoStreamPlayer::ResolveAddress(std::string& problem) const {
    constexpr std::string_view kFileScheme = "file://";
    if (address.empty()) {
        problem = "no address";
        return std::nullopt;
    }
    if (address.starts_with(kFileScheme)) {
        std::filesystem::path file(address.substr(kFileScheme.size()));
        if (!file.is_absolute()) {
            problem = "not an absolute file address";
            return std::nullopt;
        }
        return file;
    }
    if (auto inData = DataFolder::Resolve(address)) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(*inData, ec)) return inData;
    }
    if (auto inContent = Resources::FindFile(address)) return inContent;
    problem = "not found";
    return std::nullopt;
}

void VideoStreamPlayer::Preload() {
    ready_ = false;
    loaded_.reset();
    error_.clear();
    answerFrame_ = world().time().frameCount;

    std::string problem;
    std::optional<std::filesystem::path> file = ResolveAddress(problem);
    std::optional<std::string> text = file ? ReadFile(*file) : std::nullopt;
    if (file && !text) problem = "unreadable";
    if (text) {
        auto card = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
        const auto length = card.is_object() ? card.find("length") : card.end();
        if (card.is_discarded() || !card.is_object()) {
            problem = "not a video card";
        } else if (length == card.end() || !length->is_number() || !(length->get<double>() > 0) ||
                   !std::isfinite(length->get<double>())) {
            problem = "no length above 0";
        } else {
            const auto name = card.find("name");
            loaded_ = VideoClip::Make(name != card.end() && name->is_string() ? name->get<std::string>()
                                                                              : file->stem().string(),
                                      length->get<double>());
        }
    }
    if (!loaded_) error_ = problem.empty() ? "load failed" : problem;
}

void VideoStreamPlayer::Play() {
    if (!ready_) {
        playWhenReady_ = true;
        return;
    }
    if (player_) player_->Play();
}

void VideoStreamPlayer::Pause() {
    playWhenReady_ = false;
    if (player_) player_->Pause();
}

void VideoStreamPlayer::Seek(double seconds) {
    // Before the card is in, the player has no length to seek in: the seek waits for it.
    if (!ready_) {
        pendingSeek_ = seconds;
        return;
    }
    if (player_) player_->setTime(seconds);
}

void VideoStreamPlayer::Update() {
    if (answerFrame_ < 0 || world().time().frameCount <= answerFrame_) return;
    answerFrame_ = -1;
    if (!loaded_) {
        Log::Warning("Video :: stream load error :: " + address + " :: " + error_);
        playWhenReady_ = false;
        pendingSeek_.reset();
        if (events_) events_->onLoadError.Invoke(error_);
        return;
    }
    ready_ = true;
    if (player_) {
        player_->setClip(loaded_);
        if (pendingSeek_) player_->setTime(*pendingSeek_);
    }
    pendingSeek_.reset();
    if (events_) events_->onReadyToStart.Invoke();
    if (playWhenReady_ && player_) {
        playWhenReady_ = false;
        player_->Play();
    }
}

}  // namespace eng
