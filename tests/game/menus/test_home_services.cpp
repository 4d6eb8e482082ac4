// The online services as a player meets them: the home screen's promotion banner and the
// mode-select screen's update notice, against fixture services on the loopback interface.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "MenuTestSupport.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/text/Text.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/services/backend/FrcUpdt.h"
#include "game/services/banners/CloudAdsBannerController.h"
#include "support/LoopbackServer.h"

namespace bb::test {
namespace {

// Points the game's service settings at a loopback server and plays the real scenes against its
// canned replies. SetUp writes the settings file and registers the handlers before a test enters a
// scene; the GET reply feeds the banner, the POST reply the update notice. The tests then enter
// their scenes, mark the remote values as loaded and tick frames until the reply shows or the wait
// runs out.
class HomeServicesTest : public MenuWorldTest {
protected:
    void SetUp() override {
        MenuWorldTest::SetUp();
        level = MakeLevel(StoryCatalogue({1, 3, 3}));
        AppConstants::CALL_API = 1;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a scene can read it.
        std::ofstream(eng::DataFolder::Path() / "services.json")
            << nlohmann::json{{"bannerEndpoint", server.Url("/adsBanners")},
                              {"bannerToken", "7c9e6679-7425-40de-944b-e07fc1f90ae7"},
                              {"backendBaseUrl", server.Url("")},
                              {"backendKey", "k3y0000000aa"},
                              {"backendCredential", "fx"},
                              {"backendSecret", "5ecret0000000000000000000000000"}}
                   .dump();
        server.server().Get("/adsBanners", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"banners":[{"id":"p1","adsId":"home-banner","text":"Our other game","url":"https://games.example/p1"}]})",
                            "application/json");
        });
        // Takes every POST path; rfind with position 0 is a starts-with test. noticeOn is read on
        // each request, so a test can change the reply between scene loads.
        server.server().Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.path.rfind("/callback/", 0) == 0 && noticeOn)
                res.set_content(R"({"list":[{"gameId":"game.beatbout.Android","adsId":"FrcUpdt","url":"https://games.example/new"}]})",
                                "application/json");
            else
                res.set_content("{}", "application/json");
        });
    }
    void TearDown() override {
        FrcUpdt::listBanner.clear();
        MenuWorldTest::TearDown();
    }
    // Frames with real time between them, for replies to come.
    bool WaitFor(const std::function<bool()>& done) {
        // Up to 600 frames with 3 ms of sleep each, so at least 1.8 seconds pass before it gives
        // up; the condition is tested once more after the last frame.
        for (int i = 0; i < 600; ++i) {
            if (done()) return true;
            world.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        return done();
    }
    // Does nothing while there is no RemoteConfig, so the tests call it after entering a scene.
    void RemoteValuesIn() {
        if (RemoteConfig* config = RemoteConfig::ins.get()) config->isLoad = true;
    }

    LoopbackServer server;
    eng::Ref<LevelController> level;
    bool noticeOn = false;
};

TEST_F(HomeServicesTest, TheHomeScreenShowsThePromotionBanner) {
    Enter(SceneController::SCENE_HOME);
    RemoteValuesIn();
    CloudAdsBannerController* banners = eng::FindObjectOfType<CloudAdsBannerController>();
    ASSERT_NE(banners, nullptr);
    ASSERT_TRUE(WaitFor([&] { return banners->homeAdsBanner->gameObject()->activeSelf(); }));
    EXPECT_EQ(banners->homeAdsBanner->content->text(), "Our other game");
    EXPECT_FALSE(banners->supportAdsBanner->gameObject()->activeSelf());
}

TEST_F(HomeServicesTest, TheUpdateNoticeFollowsTheBackend) {
    // On comes first and the loop clears nothing between the rounds, so the second round also
    // shows that an earlier notice does not stay. That round sits out the whole of WaitFor, as its
    // condition is expected not to come true.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        noticeOn = on;
        Enter(SceneController::SCENE_HOME);
        EnterModeSelect();
        RemoteValuesIn();
        const bool asked = WaitFor([] { return FrcUpdt::current && FrcUpdt::current->isShown; });
        EXPECT_EQ(asked, on);
        FrcUpdt* notice = eng::FindObjectOfType<FrcUpdt>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->GetComponentInChildren<eng::Text>(true) != nullptr, on);
    }
}

}  // namespace
}  // namespace bb::test
