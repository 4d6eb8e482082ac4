/*
 * Turns catalogue JSON into Song records and answers lookups on them. Load fetches the text and
 * passes it to FromJson, which checks the root, builds each song through ReadSong, then adds the
 * new-song ids and the event part. EntryReader does the type checks for songs, event weeks and
 * rewards alike, so a mistake inside one entry costs a default or that entry and not the
 * catalogue. Songs are held by shared pointer, so lists and lookups hand out the same records that
 * listSong holds.
 */
#include "game/state/catalogue/SongData.h"

#include <algorithm>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "game/state/scene/GameStatic.h"

namespace bb {

using nlohmann::json;

// Asks GameStatic again on each call, so the result is a snapshot: a later change of favourites
// does not alter a list already returned.
std::vector<SongPtr> SongData::GetFavoriteSongs() const {
    std::vector<SongPtr> out;
    for (const SongPtr& song : listSong)
        if (song && GameStatic::isFavoriteSong(song->id)) out.push_back(song);
    return out;
}

// The name comes first here but the id comes first in Song's constructor; all four are strings, so
// a swap would still compile. FromJson's tests for empty and repeated ids do not run on this path,
// so pass an id that is not in the list yet.
void SongData::AddSong(const std::string& songName, const std::string& fileId, const std::string& singer,
                       const std::string& id) {
    listSong.push_back(std::make_shared<Song>(id, fileId, songName, singer, false, false, true, true));
}

// Only the songs go; eventData and listNewSongsID stay as they were. A Song that someone else
// still points to lives on.
void SongData::ClearSongs() { listSong = {}; }

// A linear scan in catalogue order, so the first match wins. Null entries are stepped over because
// listSong is public and can be filled from outside.
SongPtr SongData::FindSong(std::string_view id) const {
    for (const SongPtr& song : listSong)
        if (song && song->id == id) return song;
    return nullptr;
}

namespace {

// Reads one field of an entry; a value of the wrong type keeps the default and says so, so a
// typo in the content shows up in the log instead of as a silently odd song.
class EntryReader {
public:
    EntryReader(const json& entry, std::string where) : entry_(entry), where_(std::move(where)) {}

    void Read(const char* key, std::string& out) const {
        if (const json* v = Find(key)) {
            if (v->is_string()) out = v->get<std::string>();
            else Wrong(key, "text");
        }
    }
    // Only a JSON true or false is accepted; 0 and 1 are numbers and keep the default.
    void Read(const char* key, bool& out) const {
        if (const json* v = Find(key)) {
            if (v->is_boolean()) out = v->get<bool>();
            else Wrong(key, "true or false");
        }
    }
    // The parser stores 2.0 as a floating-point value, so it counts as the wrong type here even
    // though it is whole.
    void Read(const char* key, int& out) const {
        if (const json* v = Find(key)) {
            if (v->is_number_integer()) out = v->get<int>();
            else Wrong(key, "a whole number");
        }
    }
    // Takes whole numbers as well, so a speed may be written as 2 or 2.0.
    void Read(const char* key, float& out) const {
        if (const json* v = Find(key)) {
            if (v->is_number()) out = v->get<float>();
            else Wrong(key, "a number");
        }
    }

private:
    // A missing key and an explicit null look the same to the Read methods: both keep the default
    // without a log line. The pointer refers into the entry and is not a copy.
    const json* Find(const char* key) const {
        auto it = entry_.find(key);
        return it == entry_.end() || it->is_null() ? nullptr : &*it;
    }
    void Wrong(const char* key, const char* wanted) const {
        eng::Log::Warning("SongData :: " + where_ + " :: \"" + key + "\" should be " + wanted + ", default kept");
    }

    // A reference, so the parsed JSON must outlive the reader; the readers here are locals that
    // end before their document does.
    const json& entry_;
    std::string where_;
};

// The match is case-sensitive: "Hard" is logged and becomes normal. An empty name is quiet,
// because it means the field was absent, empty, or already reported by Read.
DifficultMode ReadDifficulty(const std::string& name, const std::string& where) {
    if (name == "easy") return DifficultMode::easy;
    if (name == "hard") return DifficultMode::hard;
    if (name != "normal" && !name.empty())
        eng::Log::Warning("SongData :: " + where + " :: unknown difficulty " + name + ", normal kept");
    return DifficultMode::normal;
}

// The event's week settings ("weeks") and rewards ("rewards"); an unknown reward type counts
// as the player's character, weeks and counts are bounded.
void ReadEventWeeks(const json& event, const std::string& source, EventData& out) {
    if (auto weeks = event.find("weeks"); weeks != event.end() && weeks->is_array()) {
        for (std::size_t i = 0; i < weeks->size(); ++i) {
            const json& entry = (*weeks)[i];
            if (!entry.is_object()) continue;
            const std::string where = source + " week " + std::to_string(i);
            EntryReader r(entry, where);
            EventWeekSetting setting;
            // The position in the array is the default and an "index" field overrides it. Entries
            // that are not objects still use up a position, so object, number, object gives
            // indexes 0 and 2.
            setting.index = static_cast<int>(i);
            std::string difficulty;
            r.Read("index", setting.index);
            r.Read("weekName", setting.weekName);
            r.Read("hardMode", difficulty);
            setting.hardMode = ReadDifficulty(difficulty, where);
            out.listWeekSetting.push_back(std::move(setting));
        }
    }
    if (auto rewards = event.find("rewards"); rewards != event.end() && rewards->is_array()) {
        for (std::size_t i = 0; i < rewards->size(); ++i) {
            const json& entry = (*rewards)[i];
            if (!entry.is_object()) continue;
            EntryReader r(entry, source + " reward " + std::to_string(i));
            EventReward reward;
            // Read as a plain int first, so that the range can be checked before it becomes an
            // enum value.
            int type = 0;
            r.Read("weekIndex", reward.weekIndex);
            r.Read("rewardType", type);
            r.Read("rewardId", reward.rewardId);
            r.Read("rewardName", reward.rewardName);
            r.Read("rewardIcon", reward.rewardIcon);
            r.Read("number", reward.number);
            // Only 0 to 3 are cast: 4 or -1 turns into MyCharacter, while a missing type stays 0
            // and is cast like any other valid value.
            reward.rewardType = type >= 0 && type <= 3 ? static_cast<EventRewardType>(type) : EventRewardType::MyCharacter;
            // A count of 0 becomes 1 and 5000 becomes 999. The clamp comes after the read, so it
            // covers the default too.
            reward.number = std::clamp(reward.number, 1, 999);
            out.listEventReward.push_back(std::move(reward));
        }
    }
}

// Each field starts at Song's own default and changes only when its key holds a value of the right
// type. The caller, not this function, rejects songs without an id.
SongPtr ReadSong(const json& entry, const std::string& where) {
    auto song = std::make_shared<Song>();
    EntryReader r(entry, where);
    r.Read("id", song->id);
    r.Read("fileId", song->fileId);
    r.Read("songName", song->songName);
    r.Read("singer", song->singer);
    r.Read("speedMultipleEasy", song->speedMultipleEasy);
    r.Read("speedMultiple", song->speedMultiple);
    r.Read("speedMultipleHard", song->speedMultipleHard);
    r.Read("hasVocal", song->hasVocal);
    r.Read("week", song->authoredWeek);
    // Must follow the read of "week": both members start equal, and authoredWeek keeps the
    // content's value if week is changed later.
    song->week = song->authoredWeek;
    r.Read("weekId", song->weekId);
    r.Read("myCharacterIcon", song->myCharacterIcon);
    r.Read("opCharacterIcon", song->opCharacterIcon);
    r.Read("color", song->color);
    r.Read("isDataSwap", song->isDataSwap);
    r.Read("isSelectBackground", song->isSelectBackground);
    r.Read("isIncludeInBuild", song->isIncludeInBuild);
    r.Read("hasNoteUpMode", song->hasNoteUpMode);
    r.Read("isFreePlayOnly", song->isFreePlayOnly);
    r.Read("startTime", song->startTime);
    r.Read("endTime", song->endTime);
    r.Read("unlock", song->unlock);
    r.Read("isOnline", song->IsOnline);
    r.Read("hasSongData", song->hasSongData);
    r.Read("costAds", song->costAds);
    // Comes after the reads, so the search names are made from a filled song and not from the
    // defaults.
    song->UpdateSearchNames();
    return song;
}

}  // namespace

std::shared_ptr<SongData> SongData::FromJson(std::string_view text, std::string_view sourceName) {
    auto data = std::make_shared<SongData>();
    const std::string source(sourceName);
    // The false argument turns exceptions off; a syntax error comes back as a discarded value,
    // which the next test catches. Valid JSON whose root is not an object, such as a bare list, is
    // refused there too.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        eng::Log::Error("SongData :: " + source + " is not a catalogue, no songs loaded");
        return data;
    }

    // Without a song list the function returns before it reaches "newSongs" and "event", so those
    // parts stay at their defaults as well.
    auto songs = root.find("songs");
    if (songs == root.end() || !songs->is_array()) {
        eng::Log::Error("SongData :: " + source + " has no \"songs\" list, no songs loaded");
        return data;
    }
    std::set<std::string, std::less<>> seen;
    // The index counts skipped entries too, so the number in a log line is the zero-based place in
    // the content and may differ from the position in listSong.
    for (std::size_t i = 0; i < songs->size(); ++i) {
        const json& entry = (*songs)[i];
        const std::string where = source + " song " + std::to_string(i);
        if (!entry.is_object()) {
            eng::Log::Warning("SongData :: " + where + " is not an entry, skipped");
            continue;
        }
        SongPtr song = ReadSong(entry, where);
        if (song->id.empty()) {
            eng::Log::Warning("SongData :: " + where + " has no id, skipped");
            continue;
        }
        // The id keys every stored per-song value: a second entry would share the first one's progress.
        if (!seen.insert(song->id).second) {
            eng::Log::Warning("SongData :: " + where + " repeats the id " + song->id + ", skipped");
            continue;
        }
        data->listSong.push_back(std::move(song));
    }

    if (auto fresh = root.find("newSongs"); fresh != root.end()) {
        // Elements that are not text are dropped silently. The ids are not checked against
        // listSong, so users of this list must expect an id that FindSong does not know.
        if (fresh->is_array()) {
            for (const json& id : *fresh)
                if (id.is_string()) data->listNewSongsID.push_back(id.get<std::string>());
        } else {
            eng::Log::Warning("SongData :: " + source + " :: \"newSongs\" should be a list of ids");
        }
    }

    // An absent event is normal for a catalogue without one, so nothing is logged and eventData
    // keeps its defaults.
    if (auto event = root.find("event"); event != root.end() && event->is_object()) {
        EntryReader r(*event, source + " event");
        r.Read("eventId", data->eventData.eventId);
        r.Read("eventName", data->eventData.eventName);
        ReadEventWeeks(*event, source, data->eventData);
    }
    return data;
}

std::shared_ptr<SongData> SongData::Load(std::string_view path) {
    std::optional<std::string> text = eng::Resources::LoadText(path, {".json"});
    if (!text) {
        eng::Log::Error("SongData :: catalogue not found: " + std::string(path) + ", no songs loaded");
        return std::make_shared<SongData>();
    }
    // The path doubles as the source name, so the log lines about broken entries say which
    // catalogue they belong to.
    return FromJson(*text, path);
}

}  // namespace bb
