/*
 * Goes through the catalogue and reports each stage file or chart that the resource search cannot
 * supply. Songs outside the build whose week is not in packsOnDisk go to a list of their own
 * instead of counting as problems. Without a catalogue the findings come back empty.
 */
#include "game/dev/SongDataUnitTest.h"

#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "game/music/playback/MusicController.h"
#include "game/state/catalogue/SongData.h"

namespace bb {

SongDataUnitTest::Findings SongDataUnitTest::CheckSongs() const {
    Findings findings;
    auto report = [&](std::string line) {
        // Logged before the next statement moves the text away.
        eng::Log::Error(line);
        findings.problems.push_back(std::move(line));
    };
    if (songData) {
        for (const SongPtr& song : songData->listSong) {
            if (!song) continue;
            // The caller must fill packsOnDisk beforehand, as ContentCheck::Run does while it adds
            // each pack's folder to the search.
            if (!song->isIncludeInBuild && !packsOnDisk.count(song->weekId)) {
                findings.inPack.push_back(song->id + " :: in a pack :: " + song->weekId);
                eng::Log::Info(findings.inPack.back());
                continue;
            }
            if (!eng::Resources::FindFile("maps/" + song->id, {".json"})) report("Thieu map trong build " + song->id);
            // Each difficulty is looked up by itself, so a song with no content at all gives four
            // lines: one for the stage and three for the charts.
            for (DifficultMode d : {DifficultMode::easy, DifficultMode::normal, DifficultMode::hard}) {
                const std::string chart = MusicController::ChartName(*song, d);
                if (!eng::Resources::LoadText("Level/" + chart))
                    report("Thieu level trong build " + song->id + " :: " + chart);
            }
        }
    }
    eng::Log::Info("Hoan thanh unit test songData");
    return findings;
}

}  // namespace bb
