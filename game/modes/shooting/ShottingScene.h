#pragma once
// The "ShottingGame" scene: the battle's scene with the shooting controller, the parent the
// gun is placed under and the plain tap line the mode pulses in place of the lane receptors.
namespace bb {

class ShottingGameController;

class ShottingScene {
public:
    static constexpr const char* kSceneName = "ShottingGame";

    static void Register();
    static ShottingGameController* Build();
};

}  // namespace bb
