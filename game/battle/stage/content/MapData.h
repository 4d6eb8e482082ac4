#pragma once
// One stage of the battle: its singers, note skin, music, charts and balance values.
//
// Stage file: "maps/<id>.json" under the content root (ids: "default-map", a song id such as
// "banh-xeo-boogie", optionally followed by "-easy" or "-hard" for a stage of that difficulty).
// Paths inside it are content paths without extension. Positions are world units with the stage
// origin at the centre of the screen (the camera shows 6.4 units across on a phone; the tap line
// sits at y -2.9). Every key is optional unless marked.
//
//   {
//     "background": [                              // pictures, drawn in list order
//       {"image": "stages/week1",                  // PNG, 100 px per unit, pivot at its centre
//        "position": [0, 0], "scale": [1, 1], "order": -100}
//     ],
//     "myPlayer":      {"character": "default-pl", // required: "chars/<character>.json"
//                       "position": [1.6, 0.4],    // where its foot point stands
//                       "scale": [1, 1],           // x < 0 mirrors it
//                       "order": 10},              // sorting order in the "Default" layer
//     "opPlayer":      {"character": "default-op", "position": [-1.6, 0.4]},   // required
//     "partnerPlayer": {"character": "default-pt", "position": [0, 0.9], "order": 5},
//     "myPlayers":      [{"character": "...", "position": [..], "tag": "duo", "tags": ["a", "b"]}],
//     "opPlayers":      [],                        // further singers, chosen by note tag
//     "partnerPlayers": [],
//     "noteSkin": "default-note",                  // the stage's own tap area and notes
//     "musicInst": "MusicData/banh_xeo_boogie",    // audio clips of the song (mp3 or wav)
//     "musicVoice": "MusicData/banh_xeo_boogie_voice",
//     "noteDatas": ["Level/banh_xeo_boogie-easy", "Level/banh_xeo_boogie", "Level/banh_xeo_boogie-hard"],
//     "noteMapping": {                             // see NoteMappingData.h
//       "list": [{"id": -2, "tag": "", "noteType": 0,
//                 "mappingId": -2, "mappingTag": "", "mappingNoteType": 0}],
//       "listNoteTemplate": [{"id": -2, "tag": "bomb", "noteType": 0,
//                             "noteSkin": "bomb-note", "isShortNoteOnly": true}]
//     },
//     "enemyDamage": 0,                            // health lost per opponent hit; <= 0 none
//     "minHPRemainWhenEnemyDamage": 0,             // an opponent's hit never leaves less
//     "hpReduceWhenPressWrong": 1,                 // damage points of a tap on an empty lane
//     "maxHealth": 0,                              // < 1: DEFAULT_MAX_HEALTH
//     "isAllowChangeCharacter": true,              // the player's picks may replace ours
//     "isAllowSwapPosition": false,                // singers also trade places when sides swap
//     "backgroundMusicStart": "MusicData/intro",   // played over the start animations
//     "backgroundMusicEnd": "MusicData/outro",     // played over the end and lose animations
//     "listStartAnimation": [piece, ...],          // shown one after another before the song
//     "listEndAnimation": [piece, ...],            // after a won song
//     "listLoseAnimation": [piece, ...],           // after a lost song
//     "animCustomGameOver": piece,                 // needs "animator": replaces the game-over one
//     "videoPlayer": piece,                        // needs "video": the card behind the song
//     "listTick": [piece, ...],                    // needs "image": pictures that swell on the beat
//     "healthBarCustom": {"playerColor": "#5cd656", "opponentColor": "#e84545",  // its own bars, in
//                         "frameColor": "#000000c0", "size": [560, 26],        // the plain bars'
//                         "image": "stages/bar-frame"},                        // places (HudBars.h)
//     "timeBarCustom": {"backColor": "#00000073", "fillColor": "#ffffff59", "textColor": "#ffffff",
//                       "size": [420, 34], "image": "stages/time-back"},
//     "tapEffect": {"id": "sparks", "time": 1, "burst": 16,   // its hit effect (StageEffects.h)
//                   "laneColors": ["#c24b99", "#00ffff", "#12fa05", "#f9393f"], "image": "icons/x"},
//     "textScoreBonusEffect": {"form": "full",                // or "simple"; its judgement text
//                              "perfectColor": "#ffe14d", "goodColor": "#7cf08a",
//                              "coolColor": "#6ac8ff", "badColor": "#ff6a6a"},
//     "triggers": {...},                           // triggers and beat effects: StageTriggers.h
//     "allModLoader": {"mapPoolSize": 5,                      // the stage changes during the song:
//                      "listMapId": [{"time": 0, "mapId": "tutorial"},       // rows in time order
//                                    {"time": 30, "mapId": "rows/night-roof"}]}
//   }
// allModLoader (AllModLoader.h): up to 64 rows, each "maps/<mapId>" shown from "time" (0..3600
// song seconds) on, the first from the start; mapPoolSize 2..16 rows are kept loaded ahead.
// A row's stage may leave out a singer: the one shown before stays. A bad row is left out.
//
// A piece is an object the stage makes, hidden until it plays (ticks and the video stay shown):
//   {"image": "stages/cheer",                      // its picture, as a background picture
//    "position": [0, 0], "scale": [1, 1], "order": 0,
//    "animator": "anims/cheer",                    // an AnimatorController played on the picture
//    "video": {"length": 4, "image": "stages/card"},  // a video card, 0 < length <= 600 s
//    "pulse": 0.1,                                 // ticks: swell on the beat, 0..1
//    "dialogue": {"textId": "my-song-outro"}}      // a story dialogue box (StoryDialogueBox.h)
// An animator's events call the piece's AnimationTool (game/screens/dialog/AnimationTool.h).
// An animation entry needs an "animator", a "video" or a "dialogue"; an entry that cannot play is left out
// with a log line, as is a bad number (which falls back to its default).
//
// Characters: CharacterData.h. Note skins: NoteThemeData.h. Atlases: VoxSpriteConverter.h.
// A sample of each lives in tests/game/stage/fixtures/.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/render/sprites/Sprite.h"
#include "game/battle/hud/bars/HudBars.h"
#include "game/battle/stage/content/NoteMappingData.h"
#include "game/battle/highway/NoteTemplate.h"
#include "game/battle/stage/switcher/TimingMap.h"

namespace eng {
class AudioClip;
class AudioClipLoad;
class Animator;
class AnimatorController;
class VideoPlayer;
struct VideoClip;
}  // namespace eng

namespace bb {

class AllModLoader;
class Character;
class CharacterData;
class NoteSkinData;
class ObjectTemplate;
struct StageTriggers;

class MapData : public eng::Component {
public:
    // What the stage file places; a loaded stage is a template holding this, and every copy
    // is built from it.
    struct Slot {
        std::shared_ptr<const CharacterData> character;
        glm::vec2 position{0.f};
        glm::vec2 scale{1.f};
        int order = 0;
        std::string tag;
        std::vector<std::string> tags;
    };
    struct Picture {
        std::shared_ptr<eng::Sprite> sprite;
        glm::vec2 position{0.f};
        glm::vec2 scale{1.f};
        int order = -100;
    };
    // An object the stage makes for the battle to play or pulse.
    struct Piece {
        std::shared_ptr<eng::Sprite> sprite;
        glm::vec2 position{0.f};
        glm::vec2 scale{1.f};
        int order = 0;
        std::shared_ptr<eng::AnimatorController> animator;
        std::shared_ptr<eng::VideoClip> video;
        float pulse = 0.1f;
        std::optional<std::string> dialogue;  // the text id of a dialogue box ("": the song's own)
    };
    struct Layout {
        std::vector<Picture> background;
        std::vector<Piece> startAnimations, endAnimations, loseAnimations, ticks;
        std::optional<Piece> gameOver, video;
        std::optional<Slot> myPlayer, opPlayer, partnerPlayer;
        std::vector<Slot> myPlayers, opPlayers, partnerPlayers;
        std::shared_ptr<const NoteSkinData> noteSkin;
        std::optional<HealthBarLook> healthBar;  // its own health bar, when it asks for one
        std::optional<TimeBarLook> timeBar;
        // The stage's triggers and beat effects ("triggers"), null when it has none.
        std::shared_ptr<const StageTriggers> triggers;
        std::optional<TimingTable> allModLoader;  // the rows of its timed stage switcher
    };

    // Where a stage reaches into the battle; the battle scene's wiring sets them for the battle
    // in play. Unset hooks do nothing.
    struct BattleHooks {
        std::function<bool()> hasBattle;                       // a battle is in play
        std::function<void(Character& singer)> subscribeIdle;  // the singer's Idle joins the beat
        std::function<void()> updateHealthBar;                 // the health bar redraws its icons
    };
    static inline BattleHooks battleHooks;

    // --- singers
    eng::Ref<Character> myPlayer, opPlayer, partnerPlayer;
    std::vector<eng::Ref<Character>> myPlayers, opPlayers, partnerPlayers;
    // --- stage pieces (the animation lists are filled by the stage's own scripts)
    std::shared_ptr<ObjectTemplate> textScoreBonusEffect;  // null: the battle's judgement text
    std::vector<eng::Ref<eng::GameObject>> listStartAnimation, listEndAnimation, listLoseAnimation;
    std::vector<eng::Ref<eng::GameObject>> listTick;
    eng::Ref<eng::GameObject> tapArea, perfectArea;
    std::shared_ptr<const NoteTemplate> shortNote, longNote;
    std::shared_ptr<ObjectTemplate> tapEffect;  // null: the battle's hit effect
    // --- music and charts
    std::shared_ptr<eng::AudioClip> backgroundMusicStart, backgroundMusicEnd;
    std::shared_ptr<eng::AudioClip> musicInst, musicVoice;
    // A stage file's song tracks decode on their own threads from the moment it is read; the
    // clips above stay empty until the battle's music player has taken them.
    std::shared_ptr<eng::AudioClipLoad> musicInstLoad, musicVoiceLoad;
    std::vector<std::string> noteDatas;  // chart texts: easy, normal, hard
    std::shared_ptr<NoteMappingData> noteMappingData;
    eng::Ref<eng::VideoPlayer> videoPlayer;
    bool isStreamVideoOnly = false;
    // --- balance
    float enemyDamage = 0.f;
    int minHPRemainWhenEnemyDamage = 0;
    int hpReduceWhenPressWrong = 1;
    int maxHealth = 0;
    bool isAllowChangeCharacter = true;
    bool isAllowSwapPosition = false;
    // --- replacements
    eng::Ref<eng::Animator> animCustomGameOver;
    eng::Ref<AllModLoader> allModLoader;  // the timed stage switcher, when the stage has one
    // Built hidden under the stage; the battle moves them into its bars' places.
    eng::Ref<eng::GameObject> healthBarCustom, timeBarCustom;

    std::string path;  // "maps/<id>" it was read from
    std::shared_ptr<const Layout> layout;

    // "maps/<id>" (cached template); null with a log line when missing or unreadable.
    static std::shared_ptr<MapData> Load(std::string_view path);
    static std::shared_ptr<MapData> FromJson(std::string_view text, const std::string& path);
    // A stage object under `parent` built from this template: pictures, singers, the stage's
    // own tap area (when it names a note skin) and a MapData with the template's values.
    MapData* Instantiate(eng::GameObject* parent) const;
    // The value fields (not the objects) of another stage.
    void CopyValuesFrom(const MapData& other);

    int GetMaxHealth() const;  // maxHealth, or DEFAULT_MAX_HEALTH below 1

    std::vector<Character*> GetMyPlayer(const std::string& tag) const;
    std::vector<Character*> GetOpPlayer(const std::string& tag) const;
    // The first singer of a side with the tag (else the side's main one), without building a list.
    Character* FirstSinger(bool opponent, const std::string& tag) const;
    std::vector<Character*> GetPartnerPlayer(const std::string& tag) const;

    // The player sings the opponent's part.
    void SwapCharacter();
    // a takes b's place and b takes a's.
    static void SwapCharacter(Character* a, Character* b, bool useSelectionScale);

    void ChangeMyPlayerInMap(eng::GameObject* object);
    void ChangeOpPlayerInMap(eng::GameObject* object);
    void ChangePartnerInMap(eng::GameObject* object);

private:
    // Puts a changed singer on its side (the other one when sides are swapped) and tells the battle.
    void AdoptSinger(Character* c, bool playerSide);
    static Character* FirstTagged(const std::vector<eng::Ref<Character>>& singers, const eng::Ref<Character>& main,
                                  const std::string& tag);
    static std::vector<Character*> Tagged(const std::vector<eng::Ref<Character>>& singers,
                                          const eng::Ref<Character>& main, const std::string& tag);
    Character* Changed(eng::GameObject* object, const char* what) const;
};

}  // namespace bb
