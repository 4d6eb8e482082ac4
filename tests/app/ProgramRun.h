#pragma once
// The program in-process for one song: the built content, an in-memory store, a private data
// folder, the test advertisements watched to the end, the software renderer (so a frame can be
// saved as a picture) and the virtual audio clock, then the battle scene on a chosen song.
// Pictures go to $BEATBOUT_TEST_SHOTS when it is set.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/battle/flow/GameController.h"
#include "game/state/catalogue/LevelController.h"
#include "support/ProgramWorld.h"

namespace bb::test {

class ProgramRun : public ProgramWorld {
protected:
    static constexpr int kSceneFrames = 600;

    // Frames drawn by the software renderer, so pictures can be saved; else the null back end.
    ProgramRun() { pictures_ = true; }

    // The battle scene on `song`, as a menu would start it; true once its music plays.
    bool StartSong(GameMode mode, const std::string& song) {
        eng::GameObject* level = eng::GameObject::Create("LevelController");
        eng::DontDestroyOnLoad(level);
        level->AddComponent<LevelController>();
        world_->Tick();
        if (!LevelController::ins) return false;
        LevelController::ins->gameMode = mode;
        LevelController::ins->UpdateListSong();
        LevelController::ins->StartGame(mode, song);
        world_->LoadScene(LevelController::GetSceneGameName());
        return TickUntil([] { return GameController::THIS && GameController::THIS->IsMusicStarted(); },
                         kSceneFrames);
    }

    // The frame on screen as `name`.png in $BEATBOUT_TEST_SHOTS; nothing when it is not set.
    void Shot(const std::string& name) {
        const char* folder = std::getenv("BEATBOUT_TEST_SHOTS");
        if (!folder) return;
        const std::filesystem::path file = std::filesystem::path(folder) / (name + ".png");
        EXPECT_TRUE(world_->GetSystem<eng::RenderSystem>().SaveScreenshot(file)) << file;
    }
};

inline bool Shown(const eng::Ref<eng::GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace bb::test
