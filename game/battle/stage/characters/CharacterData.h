#pragma once
// A singer as content: the character file, its atlas and the animator built from the atlas.
//
// Character file: "chars/<id>.json" under the content root ("default-pl", "default-pt",
// "default-op", or any id the selection screens store). Every key is optional unless marked.
//
//   {
//     "atlas": "chars/default-pl",        // required: chars/default-pl.png + chars/default-pl.xml
//     "frameRate": 24,                    // frames per second of every pose
//     "idleSpeedScale": 1,                // multiplier of the idle speed on the beat
//     "offsetShowCam": 1,                 // left/right focus points from the sprite's centre
//     "foot": [0, 0],                     // foot point, world units from the sprite's pivot
//                                         // (the frames' bottom centre)
//     "focus": [0, 1.5],                  // the point the camera centres on (absent: none)
//     "isPlayerTemplate": false,          // drawn facing like the player's singer
//     "characterSelectionScale": 1,       // scale relative to other characters
//     "color": "#ffffff",                 // normal tint, "#rrggbb" or "#rrggbbaa"
//     "colorTime": 0,                     // seconds of the tint tween
//     "colorChangeWhenMiss": "#5528c1",   // tint after a miss (alpha of "color" is kept)
//     "tag": "", "tags": [],              // note tags this singer answers to
//     "healthBarColor": "#ff8800",        // present: the singer colours its half of the bar
//     "icon": "icon",                     // atlas frames of the health-bar icon
//     "iconDie": "icon-die"               //   and its losing form
//   }
//
// Frame names in the atlas make the animator. A frame belongs to the pose named by its name
// with a trailing frame number (and the "_", "-" or " " before it) removed: "idle_0003" and
// "idle0004" are frames of "idle"; frames of a pose play in document order. Poses:
//
//   idle                                   loops; restarted by "Idle" on every beat, its speed
//                                          is the float "IdleSpeed"
//   sing-left sing-down sing-up sing-right lanes 0..3, triggers "Sing0".."Sing3"; play once and
//                                          return to idle
//   hold  (or hold-left ... hold-right)    "SingLongStart0".."3" start it, looping at the float
//                                          "SingLongSpeed<lane>"; "SingLongEnd<lane>" ends it
//   miss  (or miss-left ... miss-right)    "MissNote0".."3"; plays once, back to idle
//   anything else ("hey", "win")           a one-off clip for PlayAnimationByName; back to idle
//
// Frames named by "icon"/"iconDie" are not poses. Poses that are absent give no trigger: note
// ids 4..7 fall back to the lane (id & 3), a missing miss pose only tints the singer.
// A sample: tests/game/stage/fixtures/chars/.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/animation/AnimatorController.h"
#include "engine/render/image/Color.h"
#include "game/battle/stage/characters/VOXColor.h"
#include "game/battle/stage/characters/VoxSpriteConverter.h"

namespace eng {
class GameObject;
}

namespace bb {

class Character;

class CharacterData {
public:
    static constexpr const char* kLaneNames[4] = {"left", "down", "up", "right"};

    std::string path;  // "chars/<id>"
    SpriteAtlas atlas;
    std::shared_ptr<eng::AnimatorController> controller;
    float frameRate = 24.f;
    float idleSpeedScale = 1.f;
    float offsetShowCam = 1.f;
    glm::vec2 foot{0.f};
    std::optional<glm::vec2> focus;
    bool isPlayerTemplate = false;
    float characterSelectionScale = 1.f;
    VOXColor color;
    eng::Color colorChangeWhenMiss{85.f / 255.f, 40.f / 255.f, 193.f / 255.f, 1.f};
    std::string tag;
    std::vector<std::string> tags;
    bool isCustomHealthBarColor = false;
    eng::Color healthBarColor{1.f};
    std::shared_ptr<eng::Sprite> icon, iconDie;

    // "chars/<id>" through the resources (cached); null with a log line when it is missing,
    // unreadable or has no usable atlas.
    static std::shared_ptr<const CharacterData> Load(std::string_view path);
    // The file's text, its atlas loaded through the resources.
    static std::shared_ptr<CharacterData> FromJson(std::string_view text, const std::string& path);
    // The animator the poses of the atlas make (see above). Frames named in `skip` are left out.
    static std::shared_ptr<eng::AnimatorController> BuildController(const SpriteAtlas& atlas, float frameRate,
                                                                   const std::vector<std::string>& skip = {});

    // A new singer object under `parent`: sprite, animator, foot and focus points, `Character`.
    // Active unless `active` is false (then it wakes when first shown).
    Character* Instantiate(eng::GameObject* parent, bool active = true) const;
};

}  // namespace bb
