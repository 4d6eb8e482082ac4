#pragma once
// Names of every scene the game registers. The scene controller base keeps these as its own
// constants; until it exists the level state reads them here.

namespace bb {

struct SceneNames {
    static constexpr const char* SCENE_HOME = "Home";
    static constexpr const char* SCENE_MODE_SELECT = "ModeSelect2";
    static constexpr const char* SCENE_LEVEL_SELECT = "LevelSelect2";
    static constexpr const char* SCENE_LEVEL_SELECT_TWO_DUELER = "LevelSelectTwoDueler";
    static constexpr const char* SCENE_GAME = "Game";
    static constexpr const char* SCENE_GAME_NOTE_UP = "GameDownToUp";
    static constexpr const char* SCENE_GAME_TWO_DUELER = "GameTwoDueler";
    static constexpr const char* SCENE_GAME_CHALLENGE = "GameChallenge";
    static constexpr const char* SCENE_GAME_SKY_STEP = "SkyStepGame";
    static constexpr const char* SCENE_LEVEL_SELECT_SKY_STEP = "LevelSelectSkyStep";
    static constexpr const char* SCENE_LEVEL_SELECT_SHOTTING_GAME = "LevelSelectShottingGame";
    static constexpr const char* SCENE_GAME_SHOTTING_GAME = "ShottingGame";
    static constexpr const char* SCENE_CHALLENGE = "Challenge";
};

}  // namespace bb
