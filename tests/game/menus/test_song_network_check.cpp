// Starting a song asks the connectivity check first when CHECK_NETWORK_BEFORE_PLAY is 1: a
// server that answers lets the song start, anything else keeps the player on the list with the
// toast. The check runs against a real server on the loopback interface.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "FreePlayFixture.h"
#include "game/services/net/NetworkConnectionStatus.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/common/AppConstants.h"
#include "support/LoopbackServer.h"

namespace bb::test {
namespace {

using SC = SceneController;

struct CheckCase {
    const char* name;
    int status;  // what the server answers; 0: the check has no address
    bool plays;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class SongNetworkCheck : public FreePlayTest, public ::testing::WithParamInterface<CheckCase> {
protected:
    void TearDown() override {
        AppConstants::CHECK_NETWORK_BEFORE_PLAY = 0;
        FreePlayTest::TearDown();
    }
};

TEST_P(SongNetworkCheck, ASongStartsOnlyWhenTheCheckAnswers) {
    const CheckCase& c = GetParam();
    LoopbackServer server;
    server.server().Get("/ping", [&c](const httplib::Request&, httplib::Response& r) { r.status = c.status; });
    AppConstants::CHECK_NETWORK_BEFORE_PLAY = 1;
    GameStatic::setSongStatus("mua-ha", 1);
    OpenList();
    NetworkConnectionStatus* status = NetworkConnectionStatus::ins.get();
    ASSERT_TRUE(status) << "the list scene places the check";
    status->allowHttp = true;
    status->checkNetworkURL = c.status ? server.Url("/ping") : "";
    SongUI* row = RowOf("mua-ha");
    ASSERT_TRUE(row);
    Click(row->unlockGroup->transform().Find("Play")->gameObject());
    bool decided = false;
    for (int i = 0; i < 600 && !decided; ++i) {
        world.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        decided = ActiveScene() == SC::SCENE_GAME || !VisibleToasts().empty();
    }
    ASSERT_TRUE(decided);
    if (c.plays) {
        EXPECT_EQ(ActiveScene(), SC::SCENE_GAME);
        EXPECT_TRUE(VisibleToasts().empty());
    } else {
        EXPECT_EQ(VisibleToasts(), std::vector<std::string>{SongUI::kNoNetworkText});
        EXPECT_EQ(ActiveScene(), SC::SCENE_LEVEL_SELECT);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, SongNetworkCheck,
                         ::testing::Values(CheckCase{"ServerAnswers", 204, true}, CheckCase{"ServerFails", 500, false},
                                           CheckCase{"NoAddress", 0, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace bb::test
