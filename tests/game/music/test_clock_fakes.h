#pragma once
// A hand-driven music player and battle host for the song clock's tests: the test moves the
// play time and the controller reads it like a real player's position.
#include <memory>
#include <string>
#include <vector>

#include "game/music/playback/IMusicHost.h"
#include "game/music/playback/ISongClockSource.h"
#include "game/music/playback/MusicController.h"

namespace bb::test {

class FakeClock final : public ISongClockSource {
public:
    float time = 0.f;
    float length = 60.f;
    bool playing = false;
    int loads = 0;
    int disposals = 0;
    std::vector<float> seeks;

    float GetTime() const override { return time; }
    float GetLength() const override { return length; }
    bool IsPlaying() const override { return playing; }
    void Play() override { playing = true; }
    void Pause() override { playing = false; }
    void ChangeTime(float seconds) override {
        time = seconds;
        seeks.push_back(seconds);
    }
    void LoadSongAudio(const SongPtr&, const MapData*) override { ++loads; }
    void LoadSongAudio(const SongPtr&, std::shared_ptr<eng::AudioClip>) override { ++loads; }
    void Dispose() override { ++disposals; }

    // One frame of playback.
    void Advance(float seconds) {
        if (playing) time += seconds;
    }
};

// The battle as far as the clock sees it. Its time skip does what the battle's does to the clock:
// moves the music on and skips the notes to the new time.
class FakeHost final : public IMusicHost {
public:
    FakeClock* clock = nullptr;
    MusicController* controller = nullptr;
    std::vector<std::string> stageCharts;  // easy, normal, hard
    std::vector<float> skips;
    std::vector<int> starts;

    void SkipTime(float seconds) override {
        skips.push_back(seconds);
        float to = clock->time + seconds;
        controller->SetTimePlayMusic(to);
        controller->SkipNoteToTime(to);
    }
    void startGame(int kind) override { starts.push_back(kind); }
    const std::vector<std::string>* GetStageChartTexts() const override { return &stageCharts; }
};

// A chart text whose segments hold groups at the given times; each group has `sections`
// sections, the first one on lane 0.
inline std::string ChartWithGroups(const std::vector<std::vector<float>>& segments, int bpm = 120,
                                   int sections = 1) {
    std::string text = R"({"bpm":)" + std::to_string(bpm) + R"(,"num_note":100,"track_1":[)";
    for (size_t s = 0; s < segments.size(); ++s) {
        if (s) text += ",";
        text += R"({"speed":1,"notes":[)";
        for (size_t g = 0; g < segments[s].size(); ++g) {
            if (g) text += ",";
            text += "[";
            for (int i = 0; i < sections; ++i) {
                if (i) text += ",";
                text += R"({"note_id":)" + std::to_string(i) + R"(,"start_time":)" + std::to_string(segments[s][g]) +
                        R"(,"notes":[{"note_id":)" + std::to_string(i) + R"(}],"extra_notes":[]})";
            }
            text += "]";
        }
        text += "]}";
    }
    return text + "]}";
}

inline SongPtr MakeSong(const std::string& id = "song") {
    return std::make_shared<Song>(id, "", id, "", true, false, true, false);
}

}  // namespace bb::test
