// The content the build made (build/<flavour>/content): every catalogue song has its three
// charts, read by the game's chart reader, on the song's tempo with alternating singers; its
// audio decodes to exactly the length the song source asks for, with the voice coming in where
// the first note meets the perfect line; the named sound effects and chart events are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/scene/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageTestDir.h"
#include "game/music/chart/ChartEventReader.h"
#include "game/music/chart/LevelData.h"
#include "game/music/playback/MusicController.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/SongData.h"

using namespace bb;
namespace fs = std::filesystem;

namespace {

// The content folder sits beside the bin directory, so the path follows whichever flavour was
// built.
fs::path BuiltContent() { return fs::path(BEATBOUT_BIN_DIR) / ".." / "content"; }

// The order matters: the chart test stores its facts by this position, so 0 is easy, 1 is normal
// and 2 is hard.
constexpr DifficultMode kDifficulties[] = {DifficultMode::easy, DifficultMode::normal, DifficultMode::hard};

// Points the game's own resource lookup at the built content, so each test reads charts and sounds
// the way the game does.
class BuiltContentTest : public eng::test::StorageTestDir {
protected:
    void SetUp() override {
        StorageTestDir::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so an unbuilt content folder
        // gives this one message instead of many follow-on failures.
        ASSERT_TRUE(fs::is_directory(BuiltContent()))
            << BuiltContent() << " is missing: build the \"content\" target before these tests";
        // An empty data folder, so no downloaded chart stands in for a built one.
        eng::DataFolder::SetPath(Dir());
        // Resources is shared by the whole process. Resetting it here and in TearDown keeps roots
        // from one test out of the next.
        eng::Resources::Reset();
        eng::Resources::SetRoot(BuiltContent());
        catalogue = SongData::LoadBuiltIn();
        ASSERT_FALSE(catalogue->listSong.empty());
        // A song that is not built in has its charts and audio in its week's pack folder.
        for (const SongPtr& song : catalogue->listSong)
            if (!song->isIncludeInBuild) eng::Resources::AddSearchRoot(BuiltContent() / ".." / "packs-src" / song->weekId);
    }
    void TearDown() override {
        eng::Resources::Reset();
        StorageTestDir::TearDown();
    }

    // Exceptions are off in the parse, so a missing or broken file gives a discarded value instead
    // of throwing. Callers that check is_object() can then name the song.
    static nlohmann::json Source(const Song& song) {
        std::ifstream in(BuiltContent() / "songs" / (song.id + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }

    std::shared_ptr<SongData> catalogue;
};

using NoteKey = std::tuple<float, int, bool>;  // time, lane, side

// What is kept of one chart for comparing difficulties. The set merges notes with the same time,
// lane and side, so its size can be smaller than the section count.
struct ChartFacts {
    std::set<NoteKey> notes;
    int holds = 0;
    float minGap = 1e9f;  // between successive groups
};

TEST_F(BuiltContentTest, EveryChartReadsWholeOnItsTempoWithAlternatingSingers) {
    int shortKeyCharts = 0, longKeyCharts = 0;
    // Both start far above any real density. If the tutorial or all other songs were absent, the
    // comparison at the end would fail instead of passing unnoticed.
    double tutorialEasyPerMinute = 1e9, sparsestOtherPerMinute = 1e9;
    for (const SongPtr& song : catalogue->listSong) {
        const nlohmann::json source = Source(*song);
        ASSERT_TRUE(source.is_object()) << song->id << " has no chart source in the built content";
        const double length = source["lengthSeconds"].get<double>();
        std::vector<ChartFacts> facts;
        for (DifficultMode d : kDifficulties) {
            const std::string name = MusicController::ChartName(*song, d);
            SCOPED_TRACE(name);
            const std::optional<std::string> text = eng::Resources::LoadText("Level/" + name);
            ASSERT_TRUE(text);
            (text->find("\"g1\":") != std::string::npos ? shortKeyCharts : longKeyCharts)++;

            const LevelData chart(song->id, name, nullptr, d);
            ASSERT_FALSE(chart.HasError()) << chart.error;
            EXPECT_EQ(chart.songName.value_or(""), song->songName);
            EXPECT_EQ(chart.singer.value_or(""), song->singer);
            EXPECT_EQ(chart.bpm, source["bpm"].get<int>());
            ASSERT_FALSE(chart.segments.empty());

            ChartFacts f;
            const double beat = 60.0 / chart.bpm;
            int sections = 0, sideChanges = 0;
            std::optional<bool> lastSide;
            // A negative start means that no group has been seen yet, so the first group passes
            // the order check and adds no gap. The values carry over from one segment to the next.
            float lastStart = -1.f, lastEnd = 0.f;
            for (const ChartSegment& seg : chart.segments) {
                ASSERT_FALSE(seg.notes.empty()) << "the clock needs a group in every segment";
                for (const NoteGroup& group : seg.notes) {
                    ASSERT_FALSE(group.empty());
                    EXPECT_GE(group.StartTime(), lastStart) << "groups come out in list order";
                    if (lastStart >= 0) f.minGap = std::min(f.minGap, group.StartTime() - lastStart);
                    lastStart = group.StartTime();
                    for (const ChartSection& s : group) {
                        ++sections;
                        EXPECT_EQ(s.start_time, group.StartTime()) << "a group is due at one time";
                        EXPECT_EQ(s.mustHitSection, group[0].mustHitSection) << "a group is one singer's";
                        EXPECT_GE(s.note_id, 0);
                        EXPECT_LE(s.note_id, 3);
                        // Notes must lie on half beats. At 120 bpm a beat is 0.5 s, so a note at
                        // 1.25 s is half beat 5 and passes, while one at 1.3 s gives 5.2 and
                        // fails.
                        const double halfBeats = s.start_time / beat * 2;
                        EXPECT_NEAR(halfBeats, std::round(halfBeats), 1e-3) << "at " << s.start_time;
                        EXPECT_FALSE(s.notes.empty());
                        // A section counts as a hold by its length on screen, not in seconds. At
                        // base speed 6.25 and a multiple of 1, 0.5 s gives 3.125 and counts, while
                        // 0.4 s gives 2.5 and does not.
                        if (s.length * AppConstants::BASE_NOTE_SPEED * song->GetSpeedMultiple(d) >= 2.8f) ++f.holds;
                        // This counts changes, not turns: opponent, player, opponent makes two,
                        // the least the check below accepts.
                        if (lastSide && *lastSide != s.mustHitSection) ++sideChanges;
                        lastSide = s.mustHitSection;
                        // The maximum is needed because a long note can outlast notes that start
                        // after it.
                        lastEnd = std::max(lastEnd, s.start_time + s.length);
                        f.notes.insert({s.start_time, s.note_id, s.mustHitSection});
                    }
                }
            }
            EXPECT_EQ(chart.numNote, sections);
            EXPECT_GE(sideChanges, 2) << "the opponent sings, the player answers, and again";
            EXPECT_LT(lastEnd, length - 2.0) << "notes end before the song's last seconds";
            if (d != DifficultMode::easy) {
                EXPECT_GT(f.holds, 0) << "long notes at this speed";
            }
            facts.push_back(std::move(f));
        }
        SCOPED_TRACE(song->id);
        // std::includes needs both ranges sorted the same way, which the sets provide. The times
        // must be equal to the last bit, so an easier chart has to carry the very same start
        // times; note lengths are not compared.
        EXPECT_TRUE(std::includes(facts[1].notes.begin(), facts[1].notes.end(), facts[0].notes.begin(),
                                  facts[0].notes.end()))
            << "easy keeps a part of normal";
        EXPECT_TRUE(std::includes(facts[2].notes.begin(), facts[2].notes.end(), facts[1].notes.begin(),
                                  facts[1].notes.end()))
            << "normal keeps a part of hard";
        // Together with the subset checks, these make each easier chart a true part of the next,
        // not a copy of it.
        EXPECT_LT(facts[0].notes.size(), facts[1].notes.size());
        EXPECT_LT(facts[1].notes.size(), facts[2].notes.size());
        // Rates make songs of different length comparable: 90 notes in 120 s are 45 per minute.
        auto perMinute = [&](const ChartFacts& f) { return static_cast<double>(f.notes.size()) * 60.0 / length; };
        if (song->id == "tutorial") {
            tutorialEasyPerMinute = perMinute(facts[0]);
            EXPECT_GE(facts[0].minGap, 1.f) << "a second at least between the tutorial's notes";
        } else {
            for (const ChartFacts& f : facts) sparsestOtherPerMinute = std::min(sparsestOtherPerMinute, perMinute(f));
        }
    }
    EXPECT_LT(tutorialEasyPerMinute, sparsestOtherPerMinute) << "the tutorial's easy chart is the sparsest";
    // Each chart was counted under one of two key forms, according to whether its text holds the
    // "g1" key. Both must occur, so that the reader is tried on each form.
    EXPECT_GT(shortKeyCharts, 0);
    EXPECT_GT(longKeyCharts, 0);
}

TEST_F(BuiltContentTest, EverySongHasTheAudioFilesTheGameLoads) {
    // The lookup goes through the search roots added in SetUp, so songs that live in a week's pack
    // are checked along with the built-in ones.
    for (const SongPtr& song : catalogue->listSong) {
        SCOPED_TRACE(song->id);
        // The song start looks for the file id; the music player loads the instrumental and voices.
        for (const std::string& file : {song->GetFileId(), song->GetInstFileName(), song->GetVoicesFileName()})
            EXPECT_TRUE(eng::Resources::FindFile("MusicData/" + file + ".mp3")) << file;
    }
}

TEST_F(BuiltContentTest, SongAudioDecodesToTheLengthAskedForWithTheVoiceOnTheNotes) {
    // Charts and audio do not share a zero point: a note with start time t is heard at t plus this
    // offset.
    const float clockOffset = AppConstants::MUSIC_TIME_OFFSET + AppConstants::NOTE_TIME_OFFSET;
    for (const char* id : {"banh-xeo-boogie", "tutorial"}) {
        SongPtr song = catalogue->FindSong(id);
        ASSERT_TRUE(song) << id;
        SCOPED_TRACE(id);
        // Rounding matters here, since a product that falls a hair below a whole number would lose
        // a frame if cut off, and the lengths are compared exactly.
        const auto frames = std::llround(Source(*song)["lengthSeconds"].get<double>() * eng::kAudioSampleRate);
        auto inst = eng::AudioClip::LoadFile(BuiltContent() / "MusicData" / (song->GetInstFileName() + ".mp3"));
        auto voice = eng::AudioClip::LoadFile(BuiltContent() / "MusicData" / (song->GetVoicesFileName() + ".mp3"));
        ASSERT_TRUE(inst);
        ASSERT_TRUE(voice);
        EXPECT_EQ(inst->lengthSamples(), frames);
        EXPECT_EQ(voice->lengthSamples(), frames);

        // The first note of the chart is heard as it meets the perfect line; before it the
        // voice is silent.
        const LevelData chart(song->id, MusicController::ChartName(*song, DifficultMode::normal), nullptr,
                              DifficultMode::normal);
        ASSERT_FALSE(chart.HasError());
        const float first = chart.segments.front().notes.front().StartTime();
        // Gives the root mean square level of the voice's first channel over a window given in
        // seconds. A steady level of 0.5 gives 0.5, and silence gives 0.
        auto rms = [&](double from, double seconds) {
            const auto a = static_cast<std::size_t>(from * eng::kAudioSampleRate);
            const auto n = static_cast<std::size_t>(seconds * eng::kAudioSampleRate);
            double sum = 0;
            for (std::size_t i = a; i < a + n; ++i) {
                const float v = voice->Sample(static_cast<std::int64_t>(i), 0);
                sum += v * v;
            }
            return std::sqrt(sum / static_cast<double>(n));
        };
        // The sung window runs from 5 ms to 35 ms after the note, the earlier one from 60 ms to 10
        // ms before it. The gap around the note keeps its very edge out of both.
        const double sung = rms(first + clockOffset + 0.005, 0.03);
        const double before = rms(first + clockOffset - 0.06, 0.05);
        // The ratio alone would pass for a barely audible voice after complete silence, so the
        // sung window must also reach a level of its own.
        EXPECT_GT(sung, 0.02);
        EXPECT_GT(sung, 10 * before) << "the voice starts on the note, not before";
    }
}

TEST_F(BuiltContentTest, EveryNamedEffectIsAShortSound) {
    for (const char* name : {"confirmMenu", "clickText", "gameOverEnd", "cheeringppl", "intro1", "intro2", "intro3",
                             "intro4", "intro5", "se_bt", "se_bt_ok", "se_bt_cancel", "pixelText"}) {
        auto file = eng::Resources::FindFile(std::string("Audio/") + name, {".wav"});
        ASSERT_TRUE(file) << name;
        auto clip = eng::AudioClip::LoadFile(*file);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.02) << name;
        EXPECT_LT(clip->length(), 3.0) << name;
        // The loudest sample decides, whatever its sign, so a sound with a quiet tail still
        // passes.
        float peak = 0;
        for (float v : clip->samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.05f) << name << " is not silent";
    }
}

TEST_F(BuiltContentTest, ChartEventFilesReadInTheirFormAndFallWithinTheSong) {
    int perSection = 0, lists = 0;
    for (const SongPtr& song : catalogue->listSong) {
        SCOPED_TRACE(song->id);
        const double length = Source(*song)["lengthSeconds"].get<double>();
        // A song may have events in either form, both or neither. The path suffix and the reader
        // must be chosen by the same flag, since each reader takes its own form.
        for (bool list : {false, true}) {
            const std::string path = "Events/" + song->GetFileId() + (list ? "-v2" : "");
            const std::optional<std::string> text = eng::Resources::LoadText(path);
            if (!text) continue;
            (list ? lists : perSection)++;
            std::vector<ChartEventRecord> records;
            std::string error;
            ASSERT_TRUE(list ? ChartEventReader::ReadList(*text, records, error)
                             : ChartEventReader::ReadSections(*text, false, records, error))
                << path << ": " << error;
            EXPECT_FALSE(records.empty()) << path;
            for (const ChartEventRecord& r : records) {
                // Both bounds are strict: an event at 0 or at exactly the song's length fails.
                EXPECT_GT(r.time, 0.f) << path;
                EXPECT_LT(r.time, length) << path;
                EXPECT_FALSE(r.tag.empty()) << path;
            }
        }
    }
    // Missing event files are skipped above, so without these minimums content with no events at
    // all would pass.
    EXPECT_GE(perSection, 2);
    EXPECT_GE(lists, 2);
}

}  // namespace
