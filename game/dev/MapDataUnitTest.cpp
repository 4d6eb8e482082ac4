/*
 * Compares the names of a stage's music clips with the stage's own name, to catch a clip attached
 * to the wrong song. TestAllMusicFileInMapData gets both names from StageName and ClipName, folds
 * their case and looks for the clip's song part inside the stage name. A missing instrumental ends
 * the work on that stage, while a stage without any voice is accepted.
 */
#include "game/dev/MapDataUnitTest.h"

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoad.h"
#include "engine/core/base/Log.h"
#include "game/battle/stage/content/MapData.h"

namespace bb {
namespace {

// The part of a clip's name that names its song.
std::string SongPart(const std::string& clipName) { return clipName.substr(0, clipName.find('_')); }

// Folds A to Z alone and leaves other bytes as they are, so the result does not depend on the
// locale.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::string MapDataUnitTest::StageName(const MapData& stage) {
    // "maps/abc-hard" gives "abc-hard"; a path without a slash is returned whole.
    const size_t slash = stage.path.find_last_of('/');
    return slash == std::string::npos ? stage.path : stage.path.substr(slash + 1);
}

std::string MapDataUnitTest::ClipName(const MapData& stage, bool voice) {
    // The load object takes precedence over the clip field when both are set. Its clip is asked
    // for only to learn whether there is one; the name comes from the file path, so "abc_inst.mp3"
    // gives "abc_inst".
    const std::shared_ptr<eng::AudioClip>& clip = voice ? stage.musicVoice : stage.musicInst;
    const std::shared_ptr<eng::AudioClipLoad>& load = voice ? stage.musicVoiceLoad : stage.musicInstLoad;
    // A stage file's clip decodes on its own thread; a battle may already have taken it.
    if (load) return load->clip() ? load->file().stem().string() : "";
    return clip ? std::filesystem::path(clip->name()).stem().string() : "";
}

std::vector<std::string> MapDataUnitTest::TestAllMusicFileInMapData() const {
    eng::Log::Info("TestAllMusicFileInMapData");
    std::vector<std::string> problems;
    auto report = [&](std::string line) {
        eng::Log::Error(line);
        problems.push_back(std::move(line));
    };
    for (const std::shared_ptr<MapData>& stage : listMap) {
        if (!stage) continue;
        const std::string name = StageName(*stage);
        const std::string inst = ClipName(*stage, false);
        if (inst.empty()) {
            report("Chua gan file nhac cho map " + name);
            continue;
        }
        // "Abc_inst" is cut to "Abc" and, in lower case, found in "abc-hard", so a difficulty's
        // own stage may share the song's clip. A clip name without an underscore is compared
        // whole.
        if (Lower(name).find(Lower(SongPart(inst))) == std::string::npos)
            report("File nhac inst gan vao map bi sai ten " + name);
        // Separates a stage that has no voice, which is fine, from one whose voice yields no name,
        // which is reported below.
        const bool hasVoice = stage->musicVoiceLoad || stage->musicVoice;
        const std::string voice = hasVoice ? ClipName(*stage, true) : "";
        if (hasVoice && (voice.empty() || Lower(name).find(Lower(SongPart(voice))) == std::string::npos))
            report("File nhac voice gan vao map bi sai ten " + name);
    }
    return problems;
}

}  // namespace bb
