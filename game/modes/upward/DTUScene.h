#pragma once
// The "GameDownToUp" scene: the battle's scene with the notes-upward controller, the lane
// anchors at the bottom and the far end of the highway at the top.
namespace bb {

class DTUGameController;

class DTUScene {
public:
    static constexpr const char* kSceneName = "GameDownToUp";

    static void Register();
    static DTUGameController* Build();
};

}  // namespace bb
