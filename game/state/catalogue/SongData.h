#pragma once
// The song catalogue: one for the whole game (content "catalogue/songs") and one per event.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/catalogue/EventData.h"
#include "game/state/catalogue/Song.h"

namespace bb {

class SongData {
public:
    static constexpr const char* BUILT_IN_PATH = "catalogue/songs";

    std::vector<SongPtr> listSong;
    EventData eventData;                     // empty outside an event catalogue
    std::vector<std::string> listNewSongsID;  // the new-songs tab

    // Songs that the player marked as favourite, in catalogue order.
    std::vector<SongPtr> GetFavoriteSongs() const;
    void AddSong(const std::string& songName, const std::string& fileId, const std::string& singer,
                 const std::string& id);
    void ClearSongs();
    // The catalogue's song with that id, or null.
    SongPtr FindSong(std::string_view id) const;

    // A catalogue from its JSON text. Never null: text that does not parse gives an empty
    // catalogue and a log line; a broken entry is skipped with a log line and the rest load.
    static std::shared_ptr<SongData> FromJson(std::string_view text, std::string_view sourceName = "catalogue");
    // A catalogue from the content root; a missing file gives an empty catalogue and a log line.
    // Each call reads the file again, so every world gets records of its own.
    static std::shared_ptr<SongData> Load(std::string_view path);
    static std::shared_ptr<SongData> LoadBuiltIn() { return Load(BUILT_IN_PATH); }
};

}  // namespace bb
