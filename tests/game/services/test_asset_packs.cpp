// Asset packs from a pack server on the loopback interface: the built week pack downloaded,
// checked, unpacked under the data folder and its stage loaded; every hostile pack refused with
// nothing written outside the packs folder and the earlier good pack kept; the mobile-data
// question and a stalled download.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>

#include "engine/audio/AudioClipLoad.h"
#include "PackServerFixture.h"
#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/sdk/packs/ArchiveLibrary.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/StorageTestDir.h"
#include "engine/ui/UI.h"
#include "game/battle/stage/content/MapData.h"
#include "game/services/packs/AssetDeliveryDownload.h"
#include "game/services/packs/PackServerDelivery.h"
#include "game/state/ui/CommonPopup.h"
#include "game/state/ui/SceneLoading.h"
#include "game/state/catalogue/SongData.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// The week id names both the pack asked from the server and its folder under data/packs. The song
// name is the stage file's name, without .json, in the pack's maps folder.
constexpr const char* kWeek = "week3";
constexpr const char* kSong = "rooftop-radar-waltz";

// A test puts an archive on the server, starts a load through AssetDeliveryDownload and ticks the
// world until isDone; then it checks the download's state, the log and the files on disk. The
// delivery, the network kind, the data folder and the resource root are process-wide, so SetUp and
// TearDown must set and clear them in pairs.
class AssetPackTest : public eng::test::StorageTestDir {
protected:
    void SetUp() override {
        StorageTestDir::SetUp();
        // Keeping the data folder inside the test's own folder puts the unpacked packs where
        // Tree() and Packs() look.
        eng::DataFolder::SetPath(Dir() / "data");
        eng::Resources::Reset();
        eng::Resources::SetRoot(BuiltDir() / "content");
        SceneLoading::RegisterBuiltIn();
        CommonPopup::RegisterBuiltIn();
        // The default limits and the 15 second stall time hold until a test calls Install again,
        // which replaces the whole delivery.
        Install({});
    }
    void TearDown() override {
        // The world goes down first, while the delivery and the data folder its objects may use
        // are still set.
        world.Shutdown();
        AssetDeliveryDownload::SetDelivery(nullptr);
        // The mobile-data tests change this static; left at Cellular, it would make the next
        // test's load wait for an answer in the popup.
        PackServerDelivery::network = eng::NetworkKind::Wifi;
        eng::Resources::Reset();
        eng::DataFolder::SetPath({});
        StorageTestDir::TearDown();
    }

    // Builds a new delivery for the loopback server and makes it the current one. It must run
    // before LoadPack for its limits to count in that load.
    void Install(const eng::PackLimits& limits, double stallSeconds = 15.0) {
        eng::AssetPackService::Settings settings;
        settings.serverUrl = server.Url();
        settings.limits = limits;
        settings.stallSeconds = stallSeconds;
        delivery = std::make_shared<PackServerDelivery>(settings);
        AssetDeliveryDownload::SetDelivery(delivery);
    }

    // The song keeps the name kSong whatever the week. A pack such as "weekx" holds no stage of
    // that name, and its load still counts as good: loading the pack and reading a stage are
    // separate steps.
    SongPtr PackSong(const std::string& week = kWeek) {
        auto song = std::make_shared<Song>(kSong, "", kSong, "", true, false, true, true);
        song->isIncludeInBuild = false;
        song->weekId = week;
        return song;
    }

    // Ticks first and tests afterwards, so at least one frame runs even when the condition already
    // holds. The limit is real time on the steady clock, while the world gets a fixed 1/60 s per
    // tick. The 5 ms sleep leaves the download and server threads time to work. False means that
    // time ran out.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            world.Tick(1.0 / 60.0);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Loads the pack of `week` through the game's download and waits for it to end.
    AssetDeliveryDownload& Load(const std::string& week = kWeek) {
        AssetDeliveryDownload* packs = AssetDeliveryDownload::Instance();
        // Waiting on isDone relies on LoadPack clearing it: left true from an earlier load, it
        // would end the wait after a single tick.
        packs->LoadPack(PackSong(week));
        // The ASSERT macros need a function that returns void, so a timeout is only recorded here
        // and the caller still gets the object.
        EXPECT_TRUE(RunUntil([&] { return packs->isDone; })) << "the download never ended";
        return *packs;
    }

    // Every file and folder under the test folder, but inside the packs folder only its names.
    std::set<std::string> Tree() const {
        // The set makes two snapshots comparable whatever order the folders are walked in. It
        // holds paths and no contents, so a file overwritten in place needs its own ReadAll check.
        // The iterator does not follow symbolic links by default: a link is listed, but what lies
        // behind it is not.
        std::set<std::string> out;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(Dir()))
            out.insert(fs::relative(e.path(), Dir()).generic_string());
        return out;
    }
    fs::path Packs() const { return Dir() / "data" / "packs"; }

    eng::World world;
    // Members are destroyed in reverse order, so the fixture lets go of the delivery before the
    // server it points at.
    PackServer server;
    std::shared_ptr<PackServerDelivery> delivery;
};

TEST_F(AssetPackTest, TheBuiltWeekPackDownloadsUnpacksAndItsStageLoads) {
    server.ServeBuilt();
    // With a built-in stage of the same name the later checks would pass without the pack, so the
    // test stops here if one is found.
    ASSERT_FALSE(eng::Resources::FindFile(std::string("maps/") + kSong + ".json"))
        << "the pack song's stage must not be built in";
    // Made before the first load, it also records the failed load at the end of the test.
    eng::LogCapture log;
    std::vector<std::string> shown;
    AssetDeliveryDownload* packs = AssetDeliveryDownload::Instance();
    packs->LoadPack(PackSong());
    ASSERT_TRUE(RunUntil([&] {
        // Runs after each tick and keeps a text only when it differs from the last one kept, so a
        // status that stands for many frames gives one entry. The first entry is the text seen
        // after the first tick.
        if (shown.empty() || shown.back() != packs->statusText) shown.push_back(packs->statusText);
        return packs->isDone;
    }));
    ASSERT_TRUE(packs->HasLoadedMap()) << "the pack did not load";
    EXPECT_EQ(packs->weekId, kWeek);
    EXPECT_TRUE(log.Contains("All asset packs loaded"));
    EXPECT_EQ(shown.front(), "Downloading data...0%");
    EXPECT_TRUE(fs::is_regular_file(Packs() / kWeek / "maps" / (std::string(kSong) + ".json")));

    std::shared_ptr<MapData> stage = packs->LoadMap(kSong);
    ASSERT_TRUE(stage);
    ASSERT_TRUE(stage->layout && stage->layout->myPlayer && stage->layout->opPlayer);
    // The song's tracks decode off the main thread from the stage's read on.
    ASSERT_TRUE(stage->musicInstLoad) << "the pack's audio";
    EXPECT_TRUE(stage->musicInstLoad->clip()) << "the pack's audio decodes";
    // The count is asserted before the loop, because a loop over an empty list would pass without
    // checking a chart.
    ASSERT_EQ(stage->noteDatas.size(), 3u);
    for (const std::string& chart : stage->noteDatas) EXPECT_FALSE(chart.empty()) << "the pack's charts";
    EXPECT_FALSE(packs->LoadMap("default-map")) << "a built-in stage is not the pack's";
    EXPECT_FALSE(packs->LoadMap("no-such-stage"));

    // The pack's files are found only while it is loaded.
    const std::string chart = "Level/rooftop_radar_waltz";
    EXPECT_TRUE(eng::Resources::FindFile(chart, {".json"}));
    // The server has no pack of this name. The two checks that follow run before any further tick,
    // so the earlier pack must already be let go inside LoadPack and not when the new download
    // ends.
    packs->LoadPack(PackSong("week-none"));
    EXPECT_FALSE(packs->HasLoadedMap());
    EXPECT_FALSE(eng::Resources::FindFile(chart, {".json"}));
    ASSERT_TRUE(RunUntil([&] { return packs->isDone; }));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Couldn't load pack week-none : PackUnavailable"));
}

// The table is built before a test folder exists, so each case holds a function that gets the
// folder when it runs, and can then put real absolute paths into its archive.
struct HostileCase {
    const char* name;
    // Sets what the server hands out as the pack "weekx", given where the test's folder is.
    std::function<void(PackServer&, const fs::path& outside)> serve;
    // Also in force while the good pack is loaded, so they must let GoodArchive through: two
    // entries, with three bytes of text.
    eng::PackLimits limits;
};

// The text tells which version is on disk: "old" for the good pack, "new" for one that must not
// replace it.
std::string GoodArchive(const std::string& text) {
    return MakeTar({{TarEntry::Folder, "maps", "", ""}, {TarEntry::File, "maps/x.json", text, ""}});
}

// Leaves the digest and the length to Serve's defaults, so a refusal comes from what the archive
// holds.
void ServeTar(PackServer& s, const std::vector<TarEntry>& entries) { s.Serve("weekx", MakeTar(entries)); }

eng::PackLimits Limits(std::size_t entries, std::uint64_t entryBytes, std::uint64_t total) {
    eng::PackLimits l;
    l.maxEntries = entries;
    l.maxEntryBytes = entryBytes;
    l.maxTotalBytes = total;
    return l;
}

// Each case breaks one rule and keeps the others, so that it tests that rule. The digest case
// serves a sound archive with a digest of the right length, 64 characters, but the wrong value.
// The too-large entry has 5000 bytes against 4096 for one entry, while it stays under the limits
// for the count and the total.
const HostileCase kHostile[] = {
    {"digest mismatch",
     [](PackServer& s, const fs::path&) { s.Serve("weekx", GoodArchive("new"), std::string(64, 'a')); },
     {}},
    {"dot-dot entry",
     [](PackServer& s, const fs::path&) { ServeTar(s, {{TarEntry::File, "../../../escaped.txt", "x", ""}}); },
     {}},
    {"absolute path",
     [](PackServer& s, const fs::path& outside) {
         // A harmless file comes first, so refusing the second entry is not enough: ok.txt must
         // not stay behind either.
         ServeTar(s, {{TarEntry::File, "ok.txt", "x", ""}, {TarEntry::File, (outside / "abs.txt").string(), "x", ""}});
     },
     {}},
    {"symlink out",
     [](PackServer& s, const fs::path& outside) {
         // The link comes before the file that goes through it. If both were unpacked as they
         // stand, x.json would land in the outside folder, where Tree() would show it.
         ServeTar(s, {{TarEntry::Symlink, "maps", "", outside.string()}, {TarEntry::File, "maps/x.json", "x", ""}});
     },
     {}},
    {"hard link out",
     [](PackServer& s, const fs::path& outside) {
         ServeTar(s, {{TarEntry::Hardlink, "maps.json", "", (outside / "victim.txt").string()}});
     },
     {}},
    {"device file",
     [](PackServer& s, const fs::path&) { ServeTar(s, {{TarEntry::CharDevice, "null", "", ""}}); },
     {}},
    {"too many entries",
     [](PackServer& s, const fs::path&) {
         std::vector<TarEntry> many;
         // Entries f0 to f8 are nine, one more than the limit of eight, with one byte each so that
         // no size limit is met.
         for (int i = 0; i < 9; ++i) many.push_back({TarEntry::File, "f" + std::to_string(i), "x", ""});
         ServeTar(s, many);
     },
     Limits(8, 1 << 20, 1 << 20)},
    {"entry too large",
     [](PackServer& s, const fs::path&) { ServeTar(s, {{TarEntry::File, "big.bin", std::string(5000, 'b'), ""}}); },
     Limits(64, 4096, 1 << 20)},
    {"pack too large",
     [](PackServer& s, const fs::path&) {
         // Each file's 3000 bytes fit the 4096 allowed for one entry; only their sum, 6000, passes
         // the total of 5000.
         ServeTar(s, {{TarEntry::File, "a.bin", std::string(3000, 'a'), ""},
                      {TarEntry::File, "b.bin", std::string(3000, 'b'), ""}});
     },
     Limits(64, 4096, 5000)},
    {"truncated download",
     [](PackServer& s, const fs::path&) {
         // Half of the bytes go out with the digest and the size of the full archive, so what
         // arrives matches neither.
         const std::string whole = GoodArchive("new");
         s.Serve("weekx", whole.substr(0, whole.size() / 2), eng::Sha256Hex(whole), static_cast<long long>(whole.size()));
     },
     {}},
    {"not an archive",
     [](PackServer& s, const fs::path&) { s.Serve("weekx", std::string(300, 'z')); },
     {}},
};

TEST_F(AssetPackTest, HostilePacksAreRefusedAndTheEarlierGoodPackStays) {
    const fs::path outside = Dir() / "outside";
    // The folder lies outside data/packs but inside the test folder, so the snapshots cover it
    // too.
    fs::create_directories(outside);
    std::ofstream(outside / "victim.txt") << "keep";
    for (const HostileCase& c : kHostile) {
        SCOPED_TRACE(c.name);
        Install(c.limits);
        // Each round starts from a freshly loaded good pack of the same name, so a case does not
        // depend on what the one before it left.
        server.Serve("weekx", GoodArchive("old"));
        ASSERT_TRUE(Load("weekx").HasLoadedMap());
        ASSERT_EQ(ReadAll(Packs() / "weekx" / "maps" / "x.json"), "old");
        // Taken after the good pack is in place: any difference later comes from the hostile one.
        const std::set<std::string> before = Tree();

        eng::LogCapture log;
        c.serve(server, outside);
        AssetDeliveryDownload& packs = Load("weekx");
        EXPECT_FALSE(packs.HasLoadedMap());
        // The good files stay on disk, but after a failed load no pack is current.
        EXPECT_TRUE(packs.weekId.empty());
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Couldn't load pack weekx : ")) << "a clear, logged failure";
        EXPECT_EQ(Tree(), before) << "nothing written anywhere, no half pack left";
        EXPECT_EQ(ReadAll(outside / "victim.txt"), "keep");
        EXPECT_EQ(ReadAll(Packs() / "weekx" / "maps" / "x.json"), "old") << "the earlier good pack stays";
    }
}

// The archive library is opened by the first pack unpacked; without it a pack fails as a bad
// one does, with the reason, and nothing is left in the packs folder.
TEST_F(AssetPackTest, WithoutTheArchiveLibraryAPackFailsWithTheReason) {
    // In this style the child runs the test program anew, so the library is not open there yet. A
    // plain fork would inherit a library that an earlier test had opened, and the changed name
    // would have no effect.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the library is opened once per process
    // Results of EXPECT macros in the child do not reach the parent, so its checks are folded into
    // the exit code, and its log goes to stderr, where the pattern is matched.
    EXPECT_EXIT(
        {
            setenv(eng::ArchiveLibrary::kSonameVariable, "libbeatbout-no-such-archive.so.13", 1);
            server.Serve("weekx", GoodArchive("new"));
            eng::LogCapture log;
            AssetDeliveryDownload& packs = Load("weekx");
            for (const eng::LogRecord& record : log.Records()) std::fprintf(stderr, "%s\n", record.text.c_str());
            const bool failed = !packs.HasLoadedMap() && packs.weekId.empty() &&
                                log.Contains(eng::LogLevel::Error, "Couldn't load pack weekx : ") &&
                                !fs::exists(Packs() / "weekx");
            std::_Exit(failed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "pack weekx failed :: archive :: archive reader not available: the archive library "
        "libbeatbout-no-such-archive.so.13 cannot be loaded");
}

TEST_F(AssetPackTest, AStalledDownloadFails) {
    // The one second stall limit ends before the server's four second pause, and the eight second
    // wait is longer than both, so the failure has to come from the stall limit.
    Install({}, 1.0);
    server.Serve(kWeek, MakeTar({{TarEntry::File, "big.bin", std::string(400000, 'q'), ""}}));
    server.StallAfterHalf(4.0);
    eng::LogCapture log;
    AssetDeliveryDownload* packs = AssetDeliveryDownload::Instance();
    packs->LoadPack(PackSong());
    ASSERT_TRUE(RunUntil([&] { return packs->isDone; }, 8.0)) << "a stalled download must end";
    EXPECT_FALSE(packs->HasLoadedMap());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Couldn't load pack week3 : NetworkError"));
    EXPECT_FALSE(fs::exists(Packs() / kWeek));
}

struct CellularCase {
    const char* name;
    bool allow;
};

class CellularTest : public AssetPackTest, public ::testing::WithParamInterface<CellularCase> {};

// Runs once for each answer. The load must stop at the popup with no request sent; then a button
// is pressed and the load must end, with the pack for yes and with Canceled for no.
TEST_P(CellularTest, OnMobileDataThePlayerIsAskedFirst) {
    server.Serve(kWeek, GoodArchive("cell"));
    PackServerDelivery::network = eng::NetworkKind::Cellular;
    eng::LogCapture log;
    AssetDeliveryDownload* packs = AssetDeliveryDownload::Instance();
    packs->LoadPack(PackSong());
    // The popup object may not exist yet in the first ticks, so ins is tested before it is used.
    ASSERT_TRUE(RunUntil([&] { return CommonPopup::ins && CommonPopup::ins->container->activeSelf(); }));
    // Ten more frames give a download that did not wait the time to show itself.
    world.RunFrames(10);
    EXPECT_FALSE(packs->isDone) << "nothing moves until the player answers";
    EXPECT_EQ(server.requests, 0) << "nothing is fetched over mobile data unasked";

    CommonPopup& popup = *CommonPopup::ins;
    EXPECT_EQ(popup.titleText->text(), PackServerDelivery::kConfirmTitle);
    (GetParam().allow ? popup.button1 : popup.button2)->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return packs->isDone; }));
    EXPECT_FALSE(popup.container->activeSelf());
    EXPECT_EQ(packs->HasLoadedMap(), GetParam().allow);
    if (!GetParam().allow) {
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Couldn't load pack week3 : Canceled"));
        EXPECT_EQ(server.requests, 0);
    }
}

// The name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Answers, CellularTest, ::testing::Values(CellularCase{"yes", true}, CellularCase{"no", false}),
                         [](const auto& answer) { return std::string(answer.param.name); });

}  // namespace
}  // namespace bb::test
