#pragma once
// The short sounds the menus and the battle play by name.
#include <string>
#include <vector>

namespace content {

struct Effect {
    std::string name;
    std::vector<float> samples;  // mono at kSampleRate
};

// Every named effect: "confirmMenu", "clickText", "gameOverEnd", "cheeringppl", "intro1" to
// "intro5", the button sounds "se_bt", "se_bt_ok", "se_bt_cancel" and the dialogue blip
// "pixelText", and the shooting mode's "gunShot".
std::vector<Effect> SynthesiseEffects();

}  // namespace content
