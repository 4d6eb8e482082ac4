#pragma once
// A mode played through the program as a player reaches it: a phone-shaped screen, the program
// opened on Home and waited for until its preload is done and the loading screen has gone.
// BEATBOUT_MODE_SHOTS names a folder for the tests' pictures.
#include <cstdlib>
#include <string>

#include "app/App.h"
#include "game/screens/home/HomeController.h"
#include "support/ProgramWorld.h"

namespace bb::test {

class PhoneAtHome : public ProgramWorld {
protected:
    static constexpr int kHomeFrames = 600;

    PhoneAtHome() {
        screenWidth_ = 720;
        screenHeight_ = 1280;
        if (const char* shots = std::getenv("BEATBOUT_MODE_SHOTS")) shotDir_ = shots;
        pictures_ = !shotDir_.empty();
    }

    void SetUp() override {
        ProgramWorld::SetUp();
        if (HasFatalFailure()) return;
        world_->LoadScene(app::kFirstScene);
        auto home = [] { return eng::FindObjectOfType<HomeController>(); };
        ASSERT_TRUE(TickUntil([&] { return home() && home()->isPreloadDone; }, kHomeFrames));
        ASSERT_TRUE(TickUntil([] { return !SceneLoading::Instance()->bg->activeInHierarchy(); }, kHomeFrames));
    }

    std::string shotDir_;
};

}  // namespace bb::test
