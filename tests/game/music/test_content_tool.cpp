// The content tool on small sources written here: the same sources give the same bytes, and a
// broken source stops it with a message naming the file, before anything is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/StorageTestDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the content tool as a separate process on sources written to a temporary folder and judges
// it by its exit code, its error text and the files it leaves. The fixture's SetUp fills `in` with
// a catalogue and two songs that build without errors. Build writes `in` to disk, starts the tool
// and hands back a ToolRun. One test builds the same `in` twice and compares the output. The
// parameterised test lets a BrokenSource change `in` first, so the change has to come before
// Build.
fs::path Tool() { return fs::path(BEATBOUT_BIN_DIR) / "beatbout-content"; }

// Reads in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, the same as an empty file, so a caller comparing two files has to check for emptiness as
// well.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders first because an ofstream does not. The stream is a temporary, closed
// at the end of the statement, so the text is on disk before the tool is started.
void WriteAll(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

struct ToolRun {
    int exitCode;
    std::string errors;
};

// What the tool is given; each broken case changes one thing in it.
struct ToolSources {
    json catalogue;
    std::string catalogueText;  // when set, written instead of `catalogue`
    // Keyed by song id, which becomes the file name: "mini" is written as songs/mini.json.
    std::map<std::string, json> sources;
    // Keyed by path relative to the source folder, the text being written as it stands. This is
    // how a file that is not JSON, or one for a song outside the catalogue, gets in.
    std::map<std::string, std::string> extraFiles;
};

class ContentTool : public eng::test::StorageTestDir {
protected:
    void SetUp() override {
        StorageTestDir::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so an unbuilt tool is
        // reported as that and not as a string of failed expectations.
        ASSERT_TRUE(fs::exists(Tool())) << Tool() << " is missing: build the \"content\" target first";
        // "mini" leaves "hasVocal" out and is expected to get _Inst and _Voices files beside its
        // main one; "solo" sets it to false and gets a single file.
        in.catalogue = json::parse(R"({"songs": [
            {"id": "mini", "fileId": "mini", "songName": "Mini Tune", "singer": "Tester"},
            {"id": "solo", "fileId": "solo", "songName": "Solo", "singer": "Tester", "hasVocal": false}]})");
        in.sources["mini"] = json::parse(R"({"song": "mini", "bpm": 200, "lengthSeconds": 16, "speed": 1.0,
            "key": "A", "seed": 7, "shortKeys": ["hard"], "events": ["sections", "list"], "lyrics": ["la"]})");
        // No "events" and no "lyrics" here, unlike "mini", so the test can check that no events
        // file appears for this song.
        in.sources["solo"] = json::parse(R"({"song": "solo", "bpm": 180, "lengthSeconds": 18.5, "speed": 1.2,
            "key": "Eb", "seed": 8, "density": 0.5})");
    }

    // Writes the sources into `dir`/source and runs the tool into `dir`/out.
    ToolRun Build(const std::string& dir) {
        const fs::path root = Dir() / dir;
        // An empty catalogueText counts as not set, so a catalogue file of zero bytes cannot be
        // asked for this way.
        WriteAll(root / "source" / "catalogue" / "songs.json",
                 in.catalogueText.empty() ? in.catalogue.dump(1) : in.catalogueText);
        for (const auto& [id, s] : in.sources) WriteAll(root / "source" / "songs" / (id + ".json"), s.dump(1));
        // Written after the songs, so an entry with the same path replaces one: "songs/solo.json"
        // here overwrites the solo source from the loop above.
        for (const auto& [path, text] : in.extraFiles) WriteAll(root / "source" / path, text);
        const fs::path errors = root / "errors.txt";
        // The paths are quoted for the shell. The error file lies beside source and out, so it is
        // neither read as a source nor mistaken for output; its folder exists by now because
        // WriteAll made it.
        const std::string command = "\"" + Tool().string() + "\" --source \"" + (root / "source").string() +
                                    "\" --out \"" + (root / "out").string() + "\" --stamp \"" +
                                    (root / "stamp").string() + "\" > /dev/null 2> \"" + errors.string() + "\"";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, which WEXITSTATUS takes out of it.
        return {WEXITSTATUS(status), ReadAll(errors)};
    }

    // googletest builds a new fixture object for each test, so what one broken case does to this
    // does not reach the next.
    ToolSources in;
};

TEST_F(ContentTool, SameSourcesGiveTheSameBytes) {
    const ToolRun first = Build("a");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const ToolRun second = Build("b");
    ASSERT_EQ(second.exitCode, 0) << second.errors;

    // The two runs use different folders, so a stamp that mentioned its own output path would fail
    // this comparison.
    const std::string stamp = ReadAll(Dir() / "a" / "stamp");
    EXPECT_EQ(stamp, ReadAll(Dir() / "b" / "stamp"));
    for (const char* file : {"Level/mini.json", "Level/mini-easy.json", "Level/mini-hard.json", "Level/solo.json",
                             "Events/mini.json", "Events/mini-v2.json", "MusicData/mini.mp3",
                             "MusicData/mini_Inst.mp3", "MusicData/mini_Voices.mp3", "MusicData/solo.mp3",
                             "Audio/confirmMenu.wav", "catalogue/songs.json", "songs/mini.json"}) {
        SCOPED_TRACE(file);
        // The newline in the search ties the match to the end of a line, so a longer name that
        // merely starts with this one does not count.
        EXPECT_NE(stamp.find(std::string(file) + "\n"), std::string::npos) << "listed in the stamp";
        const std::string a = ReadAll(Dir() / "a" / "out" / file);
        // Without this, a file missing from both runs would compare as two equal empty strings.
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == ReadAll(Dir() / "b" / "out" / file));
    }
    EXPECT_FALSE(fs::exists(Dir() / "a" / "out" / "MusicData" / "solo_Inst.mp3")) << "one file for a song without vocals";
    EXPECT_FALSE(fs::exists(Dir() / "a" / "out" / "Events" / "solo.json"));
    // "mini" names "hard" in shortKeys: its hard chart has to use the short key "g1", while the
    // normal chart below holds "track_1".
    EXPECT_NE(ReadAll(Dir() / "a" / "out" / "Level" / "mini-hard.json").find("\"g1\":"), std::string::npos);
    EXPECT_NE(ReadAll(Dir() / "a" / "out" / "Level" / "mini.json").find("\"track_1\":"), std::string::npos);
}

struct BrokenSource {
    // Becomes the test's name through the lambda at the end of the suite, so it must be unique and
    // hold just letters, digits and underscores.
    const char* what;
    std::function<void(ToolSources&)> breakIt;
    const char* file;    // the file the message names
    const char* reason;  // part of the message
};

class BrokenContentSource : public ContentTool, public ::testing::WithParamInterface<BrokenSource> {};

TEST_P(BrokenContentSource, StopsLoudlyNamingTheFileAndWritesNothing) {
    GetParam().breakIt(in);
    const ToolRun run = Build("broken");
    EXPECT_NE(run.exitCode, 0);
    // The prefix shows that the tool itself reported the error; a shell that failed to start it
    // would also give a non-zero code.
    EXPECT_NE(run.errors.find("beatbout-content: error:"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(GetParam().file), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(GetParam().reason), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(Dir() / "broken" / "stamp"));
    EXPECT_FALSE(fs::exists(Dir() / "broken" / "out")) << "sources are checked before anything is written";
}

// Each entry starts from the working sources and makes one change. A braced single string such as
// {"timeline"} becomes a one-element JSON array, so those cases test an unknown name inside a
// list, not a wrong type.
INSTANTIATE_TEST_SUITE_P(
    Sources, BrokenContentSource,
    ::testing::Values(
        BrokenSource{"catalogue_not_json", [](ToolSources& src) { src.catalogueText = "{\"songs\": ["; },
                     "songs.json", "is not JSON"},
        BrokenSource{"catalogue_without_songs", [](ToolSources& src) { src.catalogue = json::object(); },
                     "songs.json", "\"songs\" list"},
        BrokenSource{"song_without_name", [](ToolSources& src) { src.catalogue["songs"][0].erase("songName"); },
                     "songs.json", "song 0 has no \"songName\""},
        BrokenSource{"file_id_unsafe", [](ToolSources& src) { src.catalogue["songs"][1]["fileId"] = "../solo"; },
                     "songs.json", "\"fileId\""},
        BrokenSource{"source_missing", [](ToolSources& src) { src.sources.erase("solo"); }, "solo.json",
                     "has no chart source"},
        BrokenSource{"source_for_unknown_song",
                     [](ToolSources& src) { src.extraFiles["songs/ghost.json"] = "{}"; }, "ghost.json",
                     "not in the catalogue"},
        BrokenSource{"source_not_json", [](ToolSources& src) { src.extraFiles["songs/solo.json"] = "{\"song\": "; },
                     "solo.json", "is not JSON"},
        BrokenSource{"bpm_missing", [](ToolSources& src) { src.sources["mini"].erase("bpm"); }, "mini.json",
                     "has no \"bpm\""},
        BrokenSource{"bpm_as_text", [](ToolSources& src) { src.sources["mini"]["bpm"] = "fast"; }, "mini.json",
                     "\"bpm\" should be a number"},
        BrokenSource{"bpm_fraction", [](ToolSources& src) { src.sources["mini"]["bpm"] = 120.5; }, "mini.json",
                     "\"bpm\" should be a whole number"},
        BrokenSource{"length_huge", [](ToolSources& src) { src.sources["mini"]["lengthSeconds"] = 1e300; }, "mini.json",
                     "\"lengthSeconds\" is"},
        BrokenSource{"too_short_for_two_sections", [](ToolSources& src) { src.sources["mini"]["lengthSeconds"] = 12; },
                     "mini.json", "too short"},
        BrokenSource{"unknown_key_name", [](ToolSources& src) { src.sources["mini"]["key"] = "H"; }, "mini.json",
                     "\"key\" should be a note name"},
        BrokenSource{"misspelt_field", [](ToolSources& src) { src.sources["mini"]["sped"] = 1; }, "mini.json",
                     "unknown key \"sped\""},
        BrokenSource{"song_named_wrong", [](ToolSources& src) { src.sources["mini"]["song"] = "solo"; }, "mini.json",
                     "\"song\" should be \"mini\""},
        BrokenSource{"events_without_lyrics", [](ToolSources& src) { src.sources["mini"].erase("lyrics"); }, "mini.json",
                     "no \"lyrics\""},
        BrokenSource{"unknown_event_form", [](ToolSources& src) { src.sources["mini"]["events"] = {"timeline"}; },
                     "mini.json", "\"events\" names \"timeline\""},
        BrokenSource{"unknown_difficulty", [](ToolSources& src) { src.sources["mini"]["shortKeys"] = {"expert"}; },
                     "mini.json", "\"shortKeys\" names \"expert\""}),
    [](const auto& tp) { return std::string(tp.param.what); });

}  // namespace
