#pragma once
// The free-play song list: the process-wide lists drawn from the catalogue, the rows of the
// free-play tabs (all, favourites, search, online, new, one week), the one notice row of the
// unlock road, and search by song name and singer with accents folded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/state/catalogue/ISongListView.h"
#include "game/state/catalogue/Song.h"
#include "game/state/catalogue/SongData.h"

namespace bb {

class ListSongController : public eng::Component {
public:
    static constexpr int ALL_SONGS = 1;
    static constexpr int FAVOURITE_SONGS = 2;
    static constexpr int SEARCH_SONGS = 3;
    static constexpr int STREAM_SONGS = 4;
    static constexpr int NEWS_SONGS = 5;
    static constexpr int WEEK_SONGS = 6;
    static constexpr int NO_NOTICE = 9999;
    static constexpr float NOTICE_ROW_HEIGHT = 120.f;
    static constexpr float SONG_ROW_HEIGHT = 300.f;
    static constexpr float CONTENT_DEPTH = 220.f;
    static constexpr const char* NOTICE_ROW_ID = "text_notice";

    // Songs delivered by the game's server (nothing fills it yet).
    static inline std::vector<std::string> listSongIds;
    static inline std::vector<std::string> listSongIdsDefaultUnlock{Song::TutorialId};
    // Songs of the ordered list up to the week cap, filled when a list starts.
    static inline std::vector<SongPtr> listAllSongs;
    // Songs played from the network (nothing fills it yet).
    static inline std::vector<SongPtr> listOnlineSongs;
    // How the new-song update reads a song's name and singer from its chart; false when it
    // cannot. Set by the chart reader.
    static inline std::function<bool(const std::string& id, std::string& songName, std::string& singer)>
        readChartTitle;

    explicit ListSongController(std::shared_ptr<ISongListView> view = nullptr,
                                std::shared_ptr<SongData> catalogue = nullptr)
        : scroller(std::move(view)), songData(std::move(catalogue)) {}

    std::shared_ptr<ISongListView> scroller;
    int textNoticeIndex = NO_NOTICE;
    std::vector<SongPtr> listSongs;          // rows shown (the notice row included)
    std::vector<SongPtr> listSongsSearched;  // the last search result
    std::vector<SongPtr> listNewSongs;
    std::shared_ptr<SongData> songData;
    int currentTab = ALL_SONGS;
    std::string lastSearchQuery;
    int weekShown = -1;
    int savedFirstVisibleRow = 0;

    void loadListSong(int tab, bool jump);
    void reloadData();
    void reload();
    void LoadListSongWeek(int week);
    void searchSong();
    void searchSongValueChange();
    void onToggleSearchBySongName();
    void onToggleSearchBySinger();
    std::vector<SongPtr> SearchSongs(const std::string& query);

    SongPtr getSongByID(const std::string& id) const;
    static int GetSongIndex(const std::string& id);
    SongPtr getPreviousSong(const std::string& id) const;
    SongPtr getNextSong(const std::string& id) const;
    int getStarOfLastSong(const std::string& id) const;
    int getStarOfNextSong(const std::string& id) const;
    int getFirstSongLock() const;
    void unlockAllSong();
    // Developer action: the catalogue becomes the server's songs. Refused while there are none.
    static void UpdateNewSongData(SongData& catalogue);

    // --- the list view's source
    int GetRowCount() const { return static_cast<int>(listSongs.size()); }
    float GetRowHeight(int row) const;
    SongRowInfo GetRowInfo(int row) const;

    // The list and its slider follow each other.
    void OnScrollRect(float normalized);
    void OnVerticalSlide(float value);

    // Developer output: the server's song ids in random order, quoted, ten a line.
    static void LogShuffledSongIds();

protected:
    void Start() override;
    void OnDisable() override;

private:
    // A song's folded names in lower case, made once and again only when the names change:
    // a keystroke's search compares, it does not convert 10,000 names.
    struct SearchNames {
        const Song* song = nullptr;
        unsigned long long version = 0;  // the song's searchNamesVersion they were made from
        std::string name, singer;
    };
    // Brings the names up to the ordered songs; true when any entry was made again.
    bool RefreshSearchNames();

    bool syncingScroll_ = false;
    std::vector<SearchNames> searchNames_;
    std::vector<int> searchedRows_;  // the last result's places in the ordered songs, ascending
    std::vector<int> nameHits_, singerHits_;
};

}  // namespace bb
