/*
 * Runs the song, stage and singer checkers over the same content and merges their findings into
 * one report. Pack folders found on disk are first added to the resource search, and the same list
 * of roots then feeds the directory scans. Singer ids are gathered from the singer files, the
 * stage files and the row files before the first singer is built. The checkers live on a temporary
 * object that is destroyed at the end, when the added roots are taken out again.
 */
#include "game/dev/ContentCheck.h"

#include <algorithm>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/content/StageContent.h"
#include "game/dev/CharacterDataUnitTest.h"
#include "game/dev/MapDataUnitTest.h"
#include "game/dev/SongDataUnitTest.h"
#include "game/state/catalogue/SongData.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// The ids of the ".json" files of a content folder in the root and the search roots in use.
std::set<std::string> FileIds(const std::vector<fs::path>& roots, const char* folder) {
    // Being a set, it keeps an id once even when two roots hold a file of that name.
    std::set<std::string> ids;
    for (const fs::path& root : roots) {
        std::error_code ec;
        // With the error-code forms a missing folder does not throw: ec is set, the loop body is
        // not entered and that root adds no ids. Subfolders are not entered.
        for (fs::directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json") ids.insert(it->path().stem().string());
    }
    return ids;
}

// The singers a stage file names.
void AddSingers(const nlohmann::json& stage, std::set<std::string>& ids) {
    // These keys hold one object each, the plural keys below an array of such objects. A value of
    // another type is passed over, and an empty id is not added.
    for (const char* key : {"myPlayer", "opPlayer", "partnerPlayer"})
        if (auto it = stage.find(key); it != stage.end() && it->is_object()) {
            if (std::string id = StageContent::Text(*it, "character"); !id.empty()) ids.insert(id);
        }
    for (const char* key : {"myPlayers", "opPlayers", "partnerPlayers"})
        if (auto it = stage.find(key); it != stage.end() && it->is_array())
            for (const nlohmann::json& slot : *it)
                if (slot.is_object())
                    if (std::string id = StageContent::Text(slot, "character"); !id.empty()) ids.insert(id);
}

// Reads a stage or row file as a JSON object. The parser is told not to throw, so malformed text
// becomes a discarded value that fails the object test, as an array or a number does; the caller
// gets nullopt for these just as for a missing file.
std::optional<nlohmann::json> StageFile(const std::string& path) {
    std::optional<std::string> text = eng::Resources::LoadText(path, {".json"});
    if (!text) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    return j;
}

}  // namespace

ContentCheck::Report ContentCheck::Run(const fs::path& packsSource) {
    Report report;
    std::shared_ptr<SongData> catalogue = SongData::LoadBuiltIn();
    if (catalogue->listSong.empty()) report.problems.push_back("ContentCheck :: the catalogue has no songs");

    // The pack folders are searched while the check runs, as a loaded pack's folder is.
    std::vector<fs::path> roots{eng::Resources::Root()};
    // The checks sit on an inactive object, so they run once, from here.
    eng::GameObject* holder = eng::GameObject::Create("ContentCheck");
    holder->SetActive(false);
    SongDataUnitTest& songs = *holder->AddComponent<SongDataUnitTest>();
    songs.songData = catalogue;
    for (const SongPtr& song : catalogue->listSong) {
        // A week already in packsOnDisk had its folder added by an earlier song, so two songs of
        // one week still give one search root and one entry in packsChecked.
        if (song->isIncludeInBuild || songs.packsOnDisk.count(song->weekId)) continue;
        const fs::path folder = packsSource / song->weekId;
        std::error_code ec;
        // With an empty packsSource the joined path would be just the week id, looked up in the
        // working directory, hence the separate test. A week skipped here stays out of
        // packsOnDisk, and CheckSongs then lists its songs as in a pack.
        if (packsSource.empty() || !fs::is_directory(folder, ec)) continue;
        eng::Resources::AddSearchRoot(folder);
        roots.push_back(folder);
        songs.packsOnDisk.insert(song->weekId);
        report.packsChecked.push_back(song->weekId);
    }

    // Has to follow the loop above, because CheckSongs reads packsOnDisk and finds its files
    // through the search roots.
    SongDataUnitTest::Findings found = songs.CheckSongs();
    report.problems.insert(report.problems.end(), found.problems.begin(), found.problems.end());
    report.inPack = found.inPack;

    // The songs' stages, with each difficulty's own where there is one.
    MapDataUnitTest& stages = *holder->AddComponent<MapDataUnitTest>();
    // Starts with the singers that have a file. Those named by stages join below, so a named
    // singer without a file is tested too.
    std::set<std::string> singers = FileIds(roots, "chars");
    for (const SongPtr& song : catalogue->listSong) {
        if (!song->isIncludeInBuild && !songs.packsOnDisk.count(song->weekId)) continue;
        // For a song id "abc" this tries maps/abc, maps/abc-easy and maps/abc-hard. A path that
        // gives no JSON object is passed over; CheckSongs has already reported a base stage file
        // that is missing.
        for (const char* suffix : {"", "-easy", "-hard"}) {
            const std::string path = "maps/" + song->id + suffix;
            std::optional<nlohmann::json> file = StageFile(path);
            if (!file) continue;
            AddSingers(*file, singers);
            const std::string voice = StageContent::Text(*file, "musicVoice");
            // Tests the voice name as written in the file, since a loaded stage holding neither a
            // voice clip nor a voice load passes the clip check as a stage without voice.
            if (!voice.empty() && !eng::Resources::FindFile(voice, {".mp3", ".wav"}))
                report.problems.push_back("File nhac voice gan vao map bi sai ten " + song->id + suffix +
                                          " :: not found :: " + voice);
            if (std::shared_ptr<MapData> stage = MapData::Load(path)) stages.listMap.push_back(stage);
        }
    }
    // The rows a timed stage switcher shows bring singers of their own.
    for (const std::string& row : FileIds(roots, "maps/rows"))
        if (std::optional<nlohmann::json> file = StageFile("maps/rows/" + row)) AddSingers(*file, singers);
    std::vector<std::string> clips = stages.TestAllMusicFileInMapData();
    report.problems.insert(report.problems.end(), clips.begin(), clips.end());

    // Each singer as the battle makes it; one whose file does not load is an object without
    // its Character.
    CharacterDataUnitTest& characters = *holder->AddComponent<CharacterDataUnitTest>();
    for (const std::string& id : singers) {
        // A failed load still puts an object named by the id in the list, so CheckCharacter
        // reports the missing component instead of the singer dropping out unnoticed.
        if (std::shared_ptr<const CharacterData> data = CharacterData::Load("chars/" + id))
            characters.listCharacters.push_back(data->Instantiate(holder, false)->gameObject());
        else
            characters.listCharacters.push_back(eng::GameObject::Create(id, holder));
    }
    std::vector<std::string> singerProblems = characters.CheckAll();
    report.problems.insert(report.problems.end(), singerProblems.begin(), singerProblems.end());
    // Comes after the last check, because the three checkers are components of this object and the
    // references to them end with it.
    eng::Object::Destroy(holder);

    // Index 0 is the resource root, which was in use before the run and must stay; from 1 on are
    // the pack folders added above.
    for (size_t i = 1; i < roots.size(); ++i) eng::Resources::RemoveSearchRoot(roots[i]);
    return report;
}

}  // namespace bb
