/*
 * Parses a song description and fetches its stars and music only on request.
 */
#include "game/modes/skystep/tools/SongSkyStep.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "engine/storage/Prefs.h"

namespace bb {

std::optional<SongSkyStep> SongSkyStep::FromJson(std::string_view text, std::string name) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the next test.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("song") || !j["song"].is_string()) {
        eng::Log::Warning("SongSkyStep :: not a song :: " + name);
        return std::nullopt;
    }
    SongSkyStep out;
    out.name = std::move(name);
    out.songFile = j["song"].get<std::string>();
    if (j.contains("BPM") && j["BPM"].is_number()) {
        const double bpm = j["BPM"].get<double>();
        // Limited before the cast, as converting an oversized double to int is undefined: 128.7
        // gives 128, 5000 gives 1000, and -3 gives 0.
        out.BPM = bpm > 0.0 ? static_cast<int>(std::min<double>(bpm, kMaxBpm)) : 0;
    }
    return out;
}

void SongSkyStep::LoadStars() { stars = eng::Prefs::GetInt(StarsKey(), 0); }

std::shared_ptr<eng::AudioClip> SongSkyStep::song() {
    if (!clipTried_) {
        // Set before the attempt, so a missing or broken file is not looked up again on later
        // calls.
        clipTried_ = true;
        if (std::optional<std::filesystem::path> file = eng::Resources::FindFile(songFile))
            clip_ = eng::AudioClip::LoadFile(*file);
        else
            eng::Log::Warning("SongSkyStep :: no music file :: " + songFile);
    }
    return clip_;
}

}  // namespace bb
