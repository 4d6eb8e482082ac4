/*
 * Fills the rows of the free-play list and answers the view's questions about them. Start copies
 * the ordered songs of LevelController up to the week cap into listAllSongs, and every later
 * change of tab, week or search text goes through loadListSong, which rebuilds listSongs and then
 * tells the view to reload. The view reads the rows back by index, so listSongs and
 * textNoticeIndex must be complete before that reload. Search keeps a cache of lower-case names
 * parallel to the ordered songs, plus the last result, so that a growing query looks only at
 * earlier matches. The ordered songs have to be in place before Start runs, or the list opens
 * empty.
 */
#include "game/state/catalogue/ListSongController.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include <utf8proc.h>

#include "engine/core/base/Random.h"
#include "engine/storage/Prefs.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/common/StringUtils.h"

namespace bb {

namespace {

// Gives OrderedSongs something lasting to refer to while no LevelController is awake.
const std::vector<SongPtr> kNoSongs;

// Hands out the live list, not a copy: do not hold the reference across a call that may rebuild
// the list.
const std::vector<SongPtr>& OrderedSongs() { return LevelController::ins ? LevelController::ins->listSong : kNoSongs; }

// Lower case for every letter utf8proc knows; bytes that are not valid UTF-8 only lose
// their ASCII capitals. Written into `out`, so a search reuses one buffer for every song.
void LowerInto(std::string_view text, std::string& out) {
    out.clear();
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &cp);
        // A bad or cut-off sequence gives a negative length. Stepping over a single byte keeps the
        // loop moving and picks up again at the next valid letter.
        if (used <= 0) {
            char c = static_cast<char>(*bytes);
            out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            ++bytes;
            --left;
            continue;
        }
        // One code point takes at most four bytes in UTF-8. No terminator is written, so the
        // append below must pass the length.
        utf8proc_uint8_t buffer[4];
        utf8proc_ssize_t n = utf8proc_encode_char(utf8proc_tolower(cp), buffer);
        out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
        bytes += used;
        left -= used;
    }
}

std::string Lower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    LowerInto(text, out);
    return out;
}

// Compares pointers: two records with the same id count as different songs.
bool Contains(const std::vector<SongPtr>& songs, const SongPtr& song) {
    return std::find(songs.begin(), songs.end(), song) != songs.end();
}

}  // namespace

// The search forms are remade before RefreshSearchNames runs. Each remake gives a song a new
// version, so in the other order the cache would be out of date at once and the first search would
// convert every name again.
void ListSongController::Start() {
    if (!songData && GameStatic::ins) songData = GameStatic::ins->songData;
    if (AppConstants::IS_TEST_MODE) LogShuffledSongIds();

    for (const SongPtr& song : OrderedSongs()) song->UpdateSearchNames();
    // Made as the list opens, so the first keystroke of a search is as quick as the rest.
    RefreshSearchNames();

    // The list is static and outlives this component, so it is emptied first; opening the screen a
    // second time would otherwise list every song twice.
    listAllSongs.clear();
    for (const SongPtr& song : OrderedSongs())
        if (song->week <= AppConstants::MAX_WEEK) listAllSongs.push_back(song);

    // Ids the catalogue does not know are skipped, so this list can be shorter than
    // listNewSongsID.
    listNewSongs.clear();
    if (songData) {
        for (const std::string& id : songData->listNewSongsID)
            if (SongPtr song = songData->FindSong(id)) listNewSongs.push_back(song);
    }
    reloadData();
}

void ListSongController::OnDisable() {
    if (scroller) savedFirstVisibleRow = scroller->FirstVisibleRow();
}

void ListSongController::loadListSong(int tab, bool jump) {
    const std::string searchText = scroller ? scroller->SearchText() : std::string();
    // Searching never changes currentTab, so emptying the search box brings back the tab that was
    // open before.
    if (tab == SEARCH_SONGS && searchText.empty()) tab = currentTab;
    if (scroller) scroller->SetInformVisible(false);
    listSongs.clear();
    // Reset with the rows: an old index would give an ordinary song the notice's height and shift
    // the numbers after it.
    textNoticeIndex = NO_NOTICE;

    switch (tab) {
        case ALL_SONGS: {
            currentTab = ALL_SONGS;
            const int stars = AppConstants::STARS_TO_UNLOCK_SONG;
            for (std::size_t i = 0; i < listAllSongs.size(); ++i) {
                const SongPtr& song = listAllSongs[i];
                // The notice goes in once, before the first song that is locked, still needs an
                // ad, and has too few stars both on itself and on the song before it. The first
                // song has none before it and is passed over. With no notice added yet, i is also
                // the row: if song 3 is the first such song, the notice takes row 3 and the song
                // moves to row 4.
                if (i > 0 && textNoticeIndex == NO_NOTICE && AppConstants::SONG_UNLOCK_BY_PLAY > 0) {
                    const bool locked = !GameStatic::isSongUnlock(song->id);
                    const bool needsAds = AppConstants::ADS_TO_UNLOCK_SONG - GameStatic::getNumberAdsOfSong(song->id) >= 1;
                    if (locked && needsAds && GameStatic::getHighScoreStar(song->id) < stars &&
                        GameStatic::getHighScoreStar(listAllSongs[i - 1]->id) < stars) {
                        textNoticeIndex = static_cast<int>(i);
                        // A throwaway record carrying only the marker id; it never enters the
                        // catalogue or listAllSongs.
                        auto notice = std::make_shared<Song>();
                        notice->id = NOTICE_ROW_ID;
                        listSongs.push_back(std::move(notice));
                    }
                }
                listSongs.push_back(song);
            }
            break;
        }
        case FAVOURITE_SONGS:
            currentTab = FAVOURITE_SONGS;
            // A record that stands twice in listAllSongs gets a single row here.
            for (const SongPtr& song : listAllSongs)
                if (GameStatic::isFavoriteSong(song->id) && !Contains(listSongs, song)) listSongs.push_back(song);
            break;
        case SEARCH_SONGS:
            listSongs = SearchSongs(searchText);
            if (listSongs.empty() && scroller) scroller->SetInformVisible(true);
            break;
        case STREAM_SONGS:
            if (scroller) scroller->ShowToast("Cần mạng để chơi bài hát trong khu vực này !!!");
            currentTab = STREAM_SONGS;
            listSongs = listOnlineSongs;
            break;
        case NEWS_SONGS:
            currentTab = NEWS_SONGS;
            listSongs = listNewSongs;
            break;
        case WEEK_SONGS:
            currentTab = WEEK_SONGS;
            // Reads weekShown, which LoadListSongWeek sets beforehand.
            if (LevelController::ins) listSongs = LevelController::ins->GetWeekSong(weekShown);
            break;
        // An unknown tab leaves currentTab alone and shows an empty list.
        default:
            eng::Log::Warning("ListSongController :: no tab " + std::to_string(tab));
            break;
    }

    const int jumpRow = GameStatic::getFirstSongLock();
    if (!scroller) return;
    scroller->ReloadData(*this);
    scroller->SetContentDepth(CONTENT_DEPTH);

    // The flag is deleted and saved before it is acted on, so one catalogue update is announced
    // once. The return skips the normal jump at the end.
    if (eng::Prefs::GetInt(GameStatic::RECENT_ADD_NEW_SONGS_KEY, 0) == 1) {
        eng::Prefs::DeleteKey(GameStatic::RECENT_ADD_NEW_SONGS_KEY);
        eng::Prefs::Save();
        if (currentTab == ALL_SONGS) {
            scroller->JumpToRow(0);
            scroller->ShowToast("New songs update!!!");
        }
        return;
    }
    // Leaves two rows of context above the first locked song: jumpRow 7 scrolls to row 5, while
    // jumpRow 1 would give -1 and is held at 0. Without jump the list starts at the top.
    scroller->JumpToRow(jumpRow > 0 && jump ? std::max(jumpRow - 2, 0) : 0);
}

void ListSongController::reloadData() {
    // Must be read before loadListSong, which deletes the key. Read afterwards it would be 0, and
    // the jump below would undo the scroll to the top made for new songs.
    const int newSongsFlag = eng::Prefs::GetInt(GameStatic::RECENT_ADD_NEW_SONGS_KEY, 0);
    loadListSong(currentTab, false);
    if (scroller && newSongsFlag != 1 && scroller->LastShownRowIndex() >= savedFirstVisibleRow + 1)
        scroller->JumpToRow(savedFirstVisibleRow + 1);
}

// Redraws from the current listSongs; a change in which songs belong to the tab needs
// loadListSong.
void ListSongController::reload() {
    if (scroller) scroller->RefreshRows();
}

void ListSongController::LoadListSongWeek(int week) {
    // Set first, because the week branch of loadListSong reads it.
    weekShown = week;
    loadListSong(WEEK_SONGS, false);
}

void ListSongController::searchSong() { loadListSong(SEARCH_SONGS, false); }
void ListSongController::searchSongValueChange() { loadListSong(SEARCH_SONGS, false); }
// Forgetting the last query makes the next search start from all ordered songs instead of
// narrowing the previous result.
void ListSongController::onToggleSearchBySongName() { lastSearchQuery.clear(); }
void ListSongController::onToggleSearchBySinger() { lastSearchQuery.clear(); }

// Entry i always describes ordered song i; the search relies on this to turn a row back into a
// song. An entry is kept only if both the record and its version match, since the names can be
// remade inside the same record. Entries added by the resize hold a null song and so are always
// filled.
bool ListSongController::RefreshSearchNames() {
    const std::vector<SongPtr>& songs = OrderedSongs();
    bool changed = searchNames_.size() != songs.size();
    searchNames_.resize(songs.size());
    for (std::size_t i = 0; i < songs.size(); ++i) {
        SearchNames& entry = searchNames_[i];
        const Song& song = *songs[i];
        if (entry.song == &song && entry.version == song.searchNamesVersion) continue;
        entry.song = &song;
        entry.version = song.searchNamesVersion;
        LowerInto(song.songNameUnicode, entry.name);
        LowerInto(song.singerUnicode, entry.singer);
        changed = true;
    }
    return changed;
}

std::vector<SongPtr> ListSongController::SearchSongs(const std::string& query) {
    const std::string folded = StringUtils::ConvertStringToUnUnicode(query);
    // Has to come first: the rows below are indexes into searchNames_, which this call may resize
    // or reorder.
    const bool remade = RefreshSearchNames();
    // A query that only grew can only match fewer songs: search the last result.
    const bool narrow = !lastSearchQuery.empty() && folded.find(lastSearchQuery) != std::string::npos;
    // Going from "lov" to "love" searches only the songs that matched "lov", because a name
    // holding the longer text also holds the shorter. Any other change, such as deleting a letter,
    // starts again from every row.
    if (!narrow) {
        searchedRows_.resize(searchNames_.size());
        for (std::size_t i = 0; i < searchedRows_.size(); ++i) searchedRows_[i] = static_cast<int>(i);
    } else if (remade) {
        // The songs moved under the last result: find its songs' new places.
        std::unordered_map<const Song*, int> places;
        for (std::size_t i = 0; i < searchNames_.size(); ++i) places.emplace(searchNames_[i].song, static_cast<int>(i));
        // The old indexes may now point at other songs, so they are rebuilt from the records in
        // listSongsSearched. Songs that have left the ordered list drop out.
        searchedRows_.clear();
        for (const SongPtr& song : listSongsSearched)
            if (auto at = places.find(song.get()); at != places.end()) searchedRows_.push_back(at->second);
        // listSongsSearched has name matches before singer matches, so the places found are not
        // ascending until sorted. The merge further down needs both hit lists ascending.
        std::sort(searchedRows_.begin(), searchedRows_.end());
    }
    // The cached names are lower case, so a capital left in the query would match nothing.
    const std::string wanted = Lower(folded);

    // Name matches first, then singer matches, each in the songs' order.
    nameHits_.clear();
    singerHits_.clear();
    // A song that matches by both name and singer is counted as a name match only and appears
    // once.
    for (const int row : searchedRows_) {
        const SearchNames& names = searchNames_[static_cast<std::size_t>(row)];
        if (names.name.find(wanted) != std::string::npos)
            nameHits_.push_back(row);
        else if (names.singer.find(wanted) != std::string::npos)
            singerHits_.push_back(row);
    }
    const std::vector<SongPtr>& songs = OrderedSongs();
    std::vector<SongPtr> result;
    result.reserve(nameHits_.size() + singerHits_.size());
    for (const int row : nameHits_) result.push_back(songs[static_cast<std::size_t>(row)]);
    for (const int row : singerHits_) result.push_back(songs[static_cast<std::size_t>(row)]);

    // The next narrowing searches both kinds of match, in the songs' order again.
    searchedRows_.resize(nameHits_.size() + singerHits_.size());
    // With name hits 2 and 5 and singer hit 3, the player sees 2, 5, 3, while the rows kept for
    // the next search are 2, 3, 5.
    std::merge(nameHits_.begin(), nameHits_.end(), singerHits_.begin(), singerHits_.end(), searchedRows_.begin());
    // The result, its rows and its query describe the same search and must be updated together.
    listSongsSearched = result;
    lastSearchQuery = folded;
    return result;
}

// The ordered songs win over an online song with the same id; null when neither list has it.
SongPtr ListSongController::getSongByID(const std::string& id) const {
    for (const SongPtr& song : OrderedSongs())
        if (song->id == id) return song;
    for (const SongPtr& song : listOnlineSongs)
        if (song->id == id) return song;
    return nullptr;
}

// An index into the full ordered list, not a row on screen: the week cap and the notice can make
// the two differ. Returns -1 for an unknown id.
int ListSongController::GetSongIndex(const std::string& id) {
    const auto& songs = OrderedSongs();
    for (std::size_t i = 0; i < songs.size(); ++i)
        if (songs[i]->id == id) return static_cast<int>(i);
    return -1;
}

SongPtr ListSongController::getPreviousSong(const std::string& id) const { return GameStatic::getPreviousSong(id); }
SongPtr ListSongController::getNextSong(const std::string& id) const { return GameStatic::getNextSong(id); }

// Looks at the song just before the given one. 0 means either no such song or no stars on it.
int ListSongController::getStarOfLastSong(const std::string& id) const {
    SongPtr song = getPreviousSong(id);
    return song ? GameStatic::getHighScoreStar(song->id) : 0;
}

int ListSongController::getStarOfNextSong(const std::string& id) const {
    SongPtr song = getNextSong(id);
    return song ? GameStatic::getHighScoreStar(song->id) : 0;
}

int ListSongController::getFirstSongLock() const { return GameStatic::getFirstSongLock(); }

void ListSongController::unlockAllSong() {
    if (!songData) {
        eng::Log::Error("Song Data is null");
        return;
    }
    // Covers the whole ordered list, including weeks above the cap that listAllSongs leaves out.
    for (const SongPtr& song : OrderedSongs()) GameStatic::setSongStatus(song->id, 1);
    loadListSong(ALL_SONGS, true);
}

void ListSongController::UpdateNewSongData(SongData& catalogue) {
    // Nothing delivers server songs yet: clearing the catalogue for an empty list would leave
    // the game without songs.
    if (listSongIds.empty()) {
        eng::Log::Warning("UpdateNewSongData :: no server song ids, the catalogue is kept");
        return;
    }
    catalogue.ClearSongs();
    for (const std::string& id : listSongIds) {
        std::string name = id;
        std::string singer;
        if (!readChartTitle || !readChartTitle(id, name, singer)) {
            eng::Log::Warning("UpdateNewSongData :: no chart title for " + id);
            // A reader that fails halfway may already have changed either text, so both are put
            // back: the id serves as the name and the singer stays empty.
            name = id;
            singer.clear();
        }
        catalogue.AddSong(name, id, singer, id);
    }
}

float ListSongController::GetRowHeight(int row) const { return row == textNoticeIndex ? NOTICE_ROW_HEIGHT : SONG_ROW_HEIGHT; }

SongRowInfo ListSongController::GetRowInfo(int row) const {
    SongRowInfo info;
    // An index outside the current rows gets an empty info instead of reading past the list.
    if (row < 0 || row >= GetRowCount()) return info;
    info.song = listSongs[static_cast<std::size_t>(row)];
    // Leaves before the lookups below, since the notice's id is not a song's.
    if (row == textNoticeIndex) {
        info.isNotice = true;
        return info;
    }
    // With the notice at row 3, rows 0 to 2 show 1 to 3 and row 4 shows 4.
    const Song& song = *info.song;
    // The notice takes no number: songs count 1, 2, 3 ... across it.
    info.numberText = std::to_string(row < textNoticeIndex ? row + 1 : row);
    info.stars = GameStatic::getHighScoreStar(song.id);
    info.price = song.IsOnline ? song.costAds
                               : GameStatic::getNumberAdsNeedToUnLock(GameStatic::getTotalNumberSongUnlock());
    // A price of 3 with one ad already watched leaves 2.
    info.adsNeeded = song.unlock ? 0 : info.price - GameStatic::getNumberAdsOfSong(song.id);
    info.isFavorite = GameStatic::isFavoriteSong(song.id);
    // An online song that costs no ads is open without any stored unlock.
    info.isUnlocked = (song.IsOnline && song.costAds == 0) || GameStatic::isSongUnlock(song.id);
    return info;
}

void ListSongController::OnScrollRect(float normalized) {
    if (syncingScroll_ || !scroller) return;
    // Moving the slider may report back through OnVerticalSlide before it returns. The flag makes
    // that call do nothing, so the two cannot drive each other in a loop.
    syncingScroll_ = true;
    scroller->SetSliderValue(normalized);
    syncingScroll_ = false;
}

void ListSongController::OnVerticalSlide(float value) {
    if (syncingScroll_ || !scroller) return;
    syncingScroll_ = true;
    scroller->SetScrollPosition(value);
    syncingScroll_ = false;
}

void ListSongController::LogShuffledSongIds() {
    // Shuffles a copy, because listSongIds is shared and its order decides the order in which
    // UpdateNewSongData adds songs.
    std::vector<std::string> ids = listSongIds;
    for (std::size_t i = ids.size(); i > 1; --i) {
        // Picks from the first i entries, the last of them included. The upper bound must be
        // exclusive: j equal to i would read past the end in the first round.
        auto j = static_cast<std::size_t>(eng::Random::Default().Range(0, static_cast<int>(i)));
        std::swap(ids[i - 1], ids[j]);
    }
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        text += "\"" + ids[i] + "\",";
        if ((i + 1) % 10 == 0) text += "\n";
    }
    eng::Log::Info(text);
}

}  // namespace bb
