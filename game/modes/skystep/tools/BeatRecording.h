#pragma once
// One recording of the chart maker, from a song id to its saved beat list: finds the song (in
// the built-in catalogue, or a music file of that name in the data folder's MusicData),
// decodes its music on a worker, plays it through the recorder and saves the beats when the
// song has played to its end.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Core.h"

namespace eng {
class AudioClipLoad;
class Text;
}  // namespace eng

namespace bb {

class DNBGenerateDataController;

class BeatRecording : public eng::Component {
public:
    enum class State { Idle, Loading, Recording, Saved, Failed };

    eng::Ref<DNBGenerateDataController> recorder;
    eng::Ref<eng::Text> statusText;  // what the scene shows; may be null

    void Begin(const std::string& songId);

    State state() const { return state_; }
    bool isFinished() const { return state_ == State::Saved || state_ == State::Failed; }
    // Why it failed, or what was saved where.
    const std::string& message() const { return message_; }
    int beatCount() const { return beatCount_; }
    std::optional<std::filesystem::path> savedFile() const;

protected:
    void Update() override;

private:
    void Fail(const std::string& why);
    void Show(const std::string& text);
    void StartRecording();
    void FinishWhenCaughtUp();

    State state_ = State::Idle;
    std::string songId_;
    std::string songName_;
    std::string singer_;
    std::shared_ptr<eng::AudioClipLoad> load_;
    std::string message_;
    int beatCount_ = 0;
};

}  // namespace bb
