// A song of the week that is not built in: its pack is fetched from a pack server on the
// loopback interface, and then the battle plays it on the pack's stage, charts and audio.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../BattleTestSupport.h"
#include "game/battle/highway/BoxBase.h"
#include "game/services/packs/AssetDeliveryDownload.h"
#include "game/services/packs/PackServerDelivery.h"
#include "game/services/PackServerFixture.h"

namespace bb::test {
namespace {

class PackSongTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        eng::Resources::SetRoot(BuiltDir() / "content");
        eng::AssetPackService::Settings settings;
        settings.serverUrl = server.Url();
        AssetDeliveryDownload::SetDelivery(std::make_shared<PackServerDelivery>(settings));
        server.ServeBuilt();
    }
    void TearDown() override {
        BattleTest::TearDown();
        AssetDeliveryDownload::SetDelivery(nullptr);
    }

    // Downloads and audio decoding run on worker threads: frames alone do not wait for them.
    bool TickInRealTimeUntil(const std::function<bool()>& done, int seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    PackServer server;
};

TEST_F(PackSongTest, TheWeekSongPlaysAfterItsPackIsFetched) {
    std::shared_ptr<SongData> catalogue = SongData::LoadBuiltIn();
    SongPtr song = catalogue->FindSong("rooftop-radar-waltz");
    ASSERT_TRUE(song);
    ASSERT_FALSE(song->isIncludeInBuild);
    eng::LogCapture log;

    AssetDeliveryDownload* packs = AssetDeliveryDownload::Instance();
    packs->LoadPack(song);
    ASSERT_TRUE(TickInRealTimeUntil([&] { return packs->isDone; })) << "the download never ended";
    ASSERT_TRUE(packs->HasLoadedMap());

    level = eng::GameObject::Create("LevelController")->AddComponent<LevelController>(catalogue);
    level->StartGame(GameMode::FreePlay, song->id);
    BattleScene::Register();
    battle = BattleScene::Build();
    ASSERT_TRUE(TickInRealTimeUntil([&] { return battle->IsMusicStarted(); })) << "the song never started";
    EXPECT_FALSE(log.Contains("Map is not found from downloaded asset"));
    ASSERT_TRUE(battle->mapData);
    EXPECT_EQ(battle->mapData->path, "maps/rooftop-radar-waltz");

    const float start = MusicTime();
    Tick(180);
    EXPECT_TRUE(battle->isPlaying());
    EXPECT_GT(MusicTime() - start, 2.5f) << "the pack's audio plays";
    // Its first note is due 4.4 s in.
    EXPECT_TRUE(TickUntil([] { return !eng::FindObjectsOfType<BoxBase>().empty(); }, 360))
        << "the pack's chart sends notes";
    EXPECT_TRUE(battle->isPlaying());
}

}  // namespace
}  // namespace bb::test
