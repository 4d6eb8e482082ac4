#pragma once
// The state of the game in progress, kept for the whole run: the ordered song list of the mode
// in play, the current song and week, mode, difficulty and note direction, the boosts for the
// next play, the key prefix of event, ball and shooting plays, and the running scores.
// Menus write their choices here and call StartGame; the battle reads the current song and
// calls NextSong, ReplaySong and AddScore.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "game/state/catalogue/GameMode.h"
#include "game/state/catalogue/Song.h"
#include "game/state/catalogue/SongData.h"

namespace eng {
class AudioClip;
}

namespace bb {

class LevelData;  // a parsed chart
class MapData;    // a stage

class LevelController : public eng::Component {
public:
    // The kept instance: the first copy to wake. Later copies hand over their event catalogue
    // and remove themselves.
    static inline eng::Ref<LevelController> ins;

    // Without a catalogue the built-in one is loaded when the object wakes.
    explicit LevelController(std::shared_ptr<SongData> catalogue = nullptr,
                             std::shared_ptr<SongData> eventCatalogue = nullptr)
        : songData(std::move(catalogue)), eventSongData(std::move(eventCatalogue)) {}

    std::shared_ptr<SongData> songData;
    std::shared_ptr<SongData> eventSongData;
    std::vector<SongPtr> listSong;  // the catalogue's own records, in play order
    int currentSongId = 0;          // index into listSong
    GameMode gameMode = GameMode::StoryMode;
    DifficultMode gameDifficultMode = DifficultMode::normal;
    NoteDirection gameNoteDirection = NoteDirection::UP_TO_DOWN;
    int currentScore = 0;  // running story total
    int currentWeek = 0;
    bool isSwapCharacter = false;
    bool isBoostHealth = false;
    bool isBoostSpeedDown = false;
    bool isBoostSpeedUp = false;
    bool isGhostTapping = false;
    std::shared_ptr<LevelData> customSongData;
    std::shared_ptr<eng::AudioClip> customAudioClip;
    // Key prefix of the play: the event id in event mode, "skystep-" or "shotting-" while a
    // ball or shooting song runs, else empty.
    std::string eventId;
    int numRevival = 0;
    std::shared_ptr<MapData> mapPreload;
    std::string mapPreloadId;
    int weekScore = 0;
    int lastScoredWeek = -1;
    bool needUpdateListSong = false;
    bool isModeTwoDueler = false;
    bool isSelectPlayer1 = true;
    eng::RoutineHandle mapLoadRoutine;

    const std::shared_ptr<SongData>& GetSongData() const { return songData; }
    bool IsTryWeek() const { return isTryWeek; }

    // --- seams to parts of the game built elsewhere
    // How the stage preload loads a stage ("maps/" + song id) and plays its instrumental
    // while the week select is shown. Set by the game's wiring.
    struct StageHooks {
        std::function<std::shared_ptr<MapData>(const std::string& path)> load;
        std::function<void(const MapData& stage)> playWeekMusic;
    };
    static inline StageHooks stageHooks;
    // Number of remote week banners that follow the local weeks.
    static inline std::function<int()> remoteWeekBannerCount;

    // --- play
    void StartGame(GameMode mode, const std::string& levelId, bool isTryWeek = false);
    SongPtr NextSong();
    SongPtr ReplaySong();
    SongPtr PreviousSong();
    void AddScore(int points);
    SongPtr GetCurrentSong() const;
    SongPtr GetNextSong() const;
    SongPtr GetSong(std::string_view id) const;
    SongPtr SetRandomSong() const;

    // --- weeks
    std::vector<SongPtr> GetWeekSong(int week) const;
    std::vector<SongPtr> GetWeekSong(std::string_view weekId) const;
    int GetMaxWeekLocal() const;
    int GetMaxWeek() const;
    int GetWeekBannerIndex() const;
    std::vector<std::string> GetListWeekName() const;
    static std::string WeekUnlockKey(const std::string& eventId, NoteDirection direction);
    static int GetCurrentWeekUnlock(const std::string& eventId, NoteDirection direction);
    static void SetCurrentWeekUnlock(const std::string& eventId, int week, NoteDirection direction);
    bool CanUnlockNextWeek() const;
    bool IsClearWeek() const;
    bool CanUnlockSong() const;

    // --- the ordered list
    void UpdateListSong();
    void LoadListSongForNoteUpMode();
    void SelectGameNoteDirection(NoteDirection direction);
    void SetGameNoteDirectionToDefault() { gameNoteDirection = NoteDirection::UP_TO_DOWN; }
    void EnterEventMode();
    void QuitEventMode();
    // "weekId:id1,id2,...": the week's songs become the listed ones; "all:..." the whole list.
    void ChangeListSongWeek(const std::string& text);
    void ApplyDefaultDifficulty();
    // What a finished remote configuration load asks of the level state: heard from
    // RemoteConfig::onRemoteConfigLoad when the configuration woke first.
    void OnRemoteConfigLoaded();

    // --- per mode
    static std::string GetSceneGameName();
    std::string GetSongIdKey(const std::string& id) const;
    bool HasGhostTappingItem() const;
    float GetBoostSpeedRate() const;
    float GetBoostHealthRate() const;
    void ResetBoostEffect();
    void ResetCustomSong();

    // Preloads the stage of the current week's first song; the callback (may be empty) hears
    // whether a stage is held.
    void LoadMapData(bool playMusic, std::function<void(bool)> callback);

    // --- developer commands
    static void ChangeLevelId(const std::string& id);
    static void ChangeWeek(int week);
    static void ChangeLevel(int index);
    static void NextLevel();
    static void UnlockWeek(int week);

protected:
    void Awake() override;

private:
    eng::Routine LoadMapRoutine(SongPtr song, bool playMusic, std::function<void(bool)> callback);
    int IndexOf(std::string_view id) const;
    static void ReloadGameSceneForDeveloper();
    void StartAnalytics();

    bool isTryWeek = false;
    eng::ScopedSubscription remoteConfigLoad_;
};

}  // namespace bb
