#pragma once
// A note skin: the tap area with its receptors and the tap and hold note templates.
//
// Note skin file: "notes/<id>.json" under the content root ("default-note", or any id the
// selection screen stores). Sprites are frame names of the skin's atlas; a lane list holds four
// names (lanes 0..3 = left, down, up, right) or one name used for every lane. A name may also
// be a pose of several frames ("splash_0", "splash_1", ... named "splash"; see CharacterData.h
// for the naming rule); its frames animate where the battle animates (press, splash).
//
//   {
//     "atlas": "notes/default-note",     // required: notes/default-note.png + .xml
//     "lanes": [-2.4, -0.8, 0.8, 2.4],   // x of each lane on the tap area, world units
//     "tapArea": {
//       "receptors": ["receptor-left", "receptor-down", "receptor-up", "receptor-right"],
//       "pressed":   ["pressed-left", "pressed-down", "pressed-up", "pressed-right"]
//     },
//     "shortNote": {
//       "heads":         ["arrow-left", "arrow-down", "arrow-up", "arrow-right"],  // required
//       "headsOpponent": [...]           // absent: "heads"
//     },
//     "longNote": {
//       "heads":  [...],                 // absent: shortNote's heads
//       "bodies": ["hold-left", "hold-down", "hold-up", "hold-right"],             // required
//       "ends":   ["hold-end-left", "hold-end-down", "hold-end-up", "hold-end-right"],
//       "headsOpponent": [...], "bodiesOpponent": [...], "endsOpponent": [...]
//     },
//     "splash": ["splash-left", "splash-down", "splash-up", "splash-right"],       // hit effect
//     "opponentColor": "#b48cff"         // tint of the opponent's notes; absent: the opponent
//                                        // singer's bar colour
//   }
//
// Heads, receptors and splashes are drawn centred; a hold body grows from its near end (the
// body frame is stretched along the highway) and the end cap sits on its far end. A sample:
// tests/game/stage/fixtures/notes/.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "game/battle/highway/NoteTemplate.h"
#include "game/battle/stage/characters/VoxSpriteConverter.h"

namespace bb {

class NoteThemeData;

// A note skin file read with its atlas; shared by every tap area and note made from it.
class NoteSkinData : public std::enable_shared_from_this<NoteSkinData> {
public:
    static constexpr int kTapAreaOrder = 100;  // receptors draw over the stage

    std::string path;  // "notes/<id>"
    SpriteAtlas atlas;
    std::array<float, 4> lanes{-2.4f, -0.8f, 0.8f, 2.4f};
    LaneSprites receptors;
    std::array<std::vector<std::shared_ptr<eng::Sprite>>, 4> pressed;
    std::shared_ptr<const NoteTemplate> shortNote;
    std::shared_ptr<const NoteTemplate> longNote;

    // "notes/<id>" through the resources (cached); null with a log line when missing or broken.
    static std::shared_ptr<const NoteSkinData> Load(std::string_view path);
    static std::shared_ptr<NoteSkinData> FromJson(std::string_view text, const std::string& path);

    // A tap area: an object with one receptor per lane ("Lane0".."Lane3") at the lane's x.
    eng::GameObject* BuildTapArea(eng::GameObject* parent) const;
    // A skin object holding its tap area, with the skin's templates.
    NoteThemeData* Instantiate(eng::GameObject* parent) const;
};

// The component of a note skin object.
class NoteThemeData : public eng::Component {
public:
    eng::Ref<eng::GameObject> tapArea;  // its perfect line is the tap area's height
    std::shared_ptr<const NoteTemplate> shortNote;
    std::shared_ptr<const NoteTemplate> longNote;
    std::shared_ptr<const NoteSkinData> skin;  // what made it, for further copies
};

// The skin a tap area object was built from (so that it can be copied).
class TapAreaSkin : public eng::Component {
public:
    std::shared_ptr<const NoteSkinData> skin;
};

}  // namespace bb
