#pragma once
// A song of the chart maker's shelf: a music file, its tempo and the stars earned on it. Read
// from a small JSON file in the built-in resources folder "Songs" (the asset's name is the
// file's name): {"song": "<music file under the resources>", "BPM": 120}.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class AudioClip;
}

namespace bb {

class SongSkyStep {
public:
    static constexpr const char* kFolder = "Songs";
    static constexpr int kMaxBpm = 1000;

    std::string name;      // the asset's name
    std::string songFile;  // the music, a path under the resources
    int BPM = 0;
    int stars = 0;

    // The asset read from its file's text; nullopt (logged) for text that is not one.
    static std::optional<SongSkyStep> FromJson(std::string_view text, std::string name);

    // stars = the stored value of name + "Stars".
    void LoadStars();
    std::string StarsKey() const { return name + "Stars"; }

    // The decoded music, loaded on first use; null (logged) when it is missing or broken.
    std::shared_ptr<eng::AudioClip> song();

private:
    std::shared_ptr<eng::AudioClip> clip_;
    bool clipTried_ = false;
};

}  // namespace bb
