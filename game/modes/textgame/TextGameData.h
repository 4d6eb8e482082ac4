#pragma once
// The letter game's content: its weighted lists of texts and what each of its ends does to the
// battle, from the built-in file "textgame/letter-game.json":
//   {"lists": [{"time": 12, "percent": 60, "listText": ["BEAT", "HIT IT"]}, ...],
//    "actions": {"onCompleteText": [{"function": "ChangeBfHealth", "float": 3}],
//                "onWrongText": [...], "onOutOfTime": [...], "onTrueText": [...], "onClose": [...]}}
// time: 1..600 s, the count-down of the list's texts and the budget they need; percent: 0..10000,
// its weight. Texts are read in capitals; one with a character the game has no letter for
// (TextGameLetters::kLetters and blanks) is left out with a log line, as is a bad list. An action
// is an AnimationTool handler called as an animation event: "function" and its "int", "float"
// or "string". A missing or broken file leaves no lists: every game then plays the fallback.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/animation/AnimatorController.h"
#include "game/modes/textgame/TextGameTextList.h"

namespace bb {

struct TextGameData {
    static constexpr const char* kPath = "textgame/letter-game";

    std::vector<TextGameTextList> lists;
    std::vector<eng::AnimationEvent> onCompleteText, onOutOfTime, onWrongText, onTrueText, onClose;

    static TextGameData FromJson(std::string_view json, const std::string& where);
    static TextGameData LoadBuiltIn();
};

}  // namespace bb
