// Boost buttons: their rate texts and markers, a rewarded advertisement granted, failed or
// skipped (scripted networks), and the marker of a boost that stays on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/ui/UI.h"
#include "game/battle/lucky/BoostItem.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/SongData.h"
#include "game/scenes/test_ads_fixture.h"

namespace bb::adstest {
namespace {

using Show = eng::ScriptedShow;

// Taps boost buttons and checks that three things agree afterwards: the level's flag for the
// boost, the marker on the button and the number of analytics events sent. The fixture gives each
// test a level with one song, a canvas for the buttons and its own data folder. A test scripts the
// ad network first, then calls MakeAds, builds the button and taps it; without MakeAds the tap
// finds no advertising at all. The table-driven test covers ads that are granted, missing or
// closed early, and the last test holds an ad open while its button is destroyed.
class BoostTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        static std::atomic<int> counter{0};
        // The process id separates test programs running side by side, and the counter separates
        // the tests within one process, so no two share a folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("beatbout-boost-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
        // Set before the level exists, so whatever is stored through DataFolder from here on lands
        // in the temporary folder.
        eng::DataFolder::SetPath(dir_);
        auto catalogue = std::make_shared<SongData>();
        // The id "boost-song" comes back as the last part of the analytics event names checked
        // below.
        catalogue->listSong.push_back(std::make_shared<Song>("boost-song", "", "Boost Song", "", true, false, true, true));
        level = eng::GameObject::Create("Level")->AddComponent<LevelController>(catalogue);
        canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
    }

    void TearDown() override {
        AdsTest::TearDown();
        eng::DataFolder::SetPath({});
        // With an error code remove_all reports a failure instead of throwing, so a leftover
        // folder cannot break the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A started boost button.
    BoostItem* Button(BoostType type) {
        BoostItem* boost = BoostItem::Create(canvas, type);
        Settle(1);
        return boost;
    }

    // The button's tap, as the player makes it.
    void Tap(BoostItem* boost) {
        // Fires the click handler directly, with no touch position involved; the ten steps that
        // follow let a scripted ad run to its outcome. A held ad is still open after them.
        boost->GetComponent<eng::Button>()->onClick.Invoke();
        Settle(10);
    }

    bool InUse(const BoostItem* boost) const { return boost->gInUse->activeSelf(); }
    // Returns a pointer into the level so that tests can both set and read the flag. Callers
    // dereference it unchecked: the null at the end is reached only by a value outside the four
    // boosts.
    bool* Flag(BoostType type) const {
        switch (type) {
            case BoostType::Health: return &level->isBoostHealth;
            case BoostType::SpeedDown: return &level->isBoostSpeedDown;
            case BoostType::SpeedUp: return &level->isBoostSpeedUp;
            case BoostType::GhostTap: return &level->isGhostTapping;
        }
        return nullptr;
    }

    LevelController* level = nullptr;
    eng::GameObject* canvas = nullptr;

private:
    std::filesystem::path dir_;
};

TEST_F(BoostTest, AButtonShowsItsRateAndWhetherItsBoostIsOn) {
    struct Case {
        BoostType type;
        const char* text;
    };
    const Case cases[] = {
        {BoostType::Health, "x2"}, {BoostType::SpeedDown, "x0.8"}, {BoostType::SpeedUp, "x2"}, {BoostType::GhostTap, ""}};
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            // The flag has to be set before the button is built, since the button is checked as it
            // stands after its first step, without a tap.
            level->ResetBoostEffect();
            *Flag(c.type) = on;
            BoostItem* boost = Button(c.type);
            EXPECT_EQ(boost->txtInfo->text(), c.text);
            EXPECT_EQ(InUse(boost), on) << boost->KindName(c.type) << (on ? " on" : " off");
        }
    }
    // Changed after the loop, because the table expects "x2" for health. A fresh button is built
    // to show the new rate.
    AppConstants::HEALTH_BOOST_RATE = 1.5f;
    EXPECT_EQ(Button(BoostType::Health)->txtInfo->text(), "x1.5") << "the rate comes from the configuration";
}

struct AdCase {
    const char* name;
    BoostType type;
    bool loads;  // a rewarded ad is there
    Show show;
    bool wasOn;  // the boost was already on before the tap
    bool on;     // after the outcome
    int events;  // "BoostItem:..." sent
};
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }

class BoostAdTest : public BoostTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(BoostAdTest, TheMarkerFollowsTheBoost) {
    const AdCase& c = GetParam();
    // When no ad loads, the row's show value is not used, so "failed" and "failed while on" carry
    // Watched without meaning it.
    network.Script(eng::AdFormat::Rewarded, c.loads ? eng::ScriptedAd{true, c.show} : eng::ScriptedAd{false});
    MakeAds();
    *Flag(c.type) = c.wasOn;
    BoostItem* boost = Button(c.type);
    // Cleared after the button is built, so the count below covers the tap alone.
    analytics.Clear();

    Tap(boost);
    EXPECT_EQ(*Flag(c.type), c.on);
    EXPECT_EQ(InUse(boost), c.on) << "the marker shows the boost's state";
    // For SpeedDown this gives "BoostItem:SpeedDown:boost-song".
    const std::string event = "BoostItem:" + std::string(BoostItem::KindName(c.type)) + ":boost-song";
    EXPECT_EQ(DesignCount(event), c.events);
    for (bool* other : {&level->isBoostHealth, &level->isBoostSpeedDown, &level->isBoostSpeedUp, &level->isGhostTapping})
        if (other != Flag(c.type)) {
            EXPECT_FALSE(*other) << "one boost per button";
        }
}

// Mended: a failed or skipped ad hid the marker of a boost that was on, and stayed on.
const AdCase kAdCases[] = {
    {"granted health", BoostType::Health, true, Show::Watched, false, true, 1},
    {"granted slower notes", BoostType::SpeedDown, true, Show::Watched, false, true, 1},
    {"granted faster notes", BoostType::SpeedUp, true, Show::Watched, false, true, 1},
    {"granted ghost tapping", BoostType::GhostTap, true, Show::Watched, false, true, 1},
    {"granted again", BoostType::Health, true, Show::Watched, true, true, 1},
    {"failed", BoostType::SpeedUp, false, Show::Watched, false, false, 0},
    {"skipped", BoostType::Health, true, Show::ClosedEarly, false, false, 0},
    {"failed while on", BoostType::GhostTap, false, Show::Watched, true, true, 0},
    {"skipped while on", BoostType::SpeedDown, true, Show::ClosedEarly, true, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, BoostAdTest, ::testing::ValuesIn(kAdCases), [](const auto& tp) {
    // GoogleTest accepts only letters, digits and underscores in these names: "granted health"
    // becomes "granted_health". The cast matters because isalnum is undefined for negative char
    // values.
    std::string name = tp.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(BoostTest, WithoutTheAdvertisingFacadeTheBoostStaysAsItWas) {
    BoostItem* off = Button(BoostType::SpeedUp);
    // Set before the second button is built, so that its marker starts out on and the tap could
    // wrongly clear it.
    level->isBoostHealth = true;
    BoostItem* on = Button(BoostType::Health);
    Tap(off);
    Tap(on);
    EXPECT_FALSE(level->isBoostSpeedUp);
    EXPECT_FALSE(InUse(off));
    EXPECT_TRUE(level->isBoostHealth);
    EXPECT_TRUE(InUse(on));
}

TEST_F(BoostTest, AnAdWatchedToTheEndGrantsTheBoostEvenIfItsButtonHasGone) {
    network.Script(eng::AdFormat::Rewarded, {true, Show::Held});
    MakeAds();
    BoostItem* boost = Button(BoostType::SpeedDown);
    analytics.Clear();
    Tap(boost);
    ASSERT_TRUE(network.HasOpenAd());
    eng::Object::Destroy(boost->gameObject());
    // Gives the destruction a step to take effect before the ad ends, so the reward arrives with
    // no button left to receive it.
    Settle(1);
    network.FinishOpenAd(true);
    Settle(10);
    EXPECT_TRUE(level->isBoostSpeedDown);
    EXPECT_EQ(DesignCount("BoostItem:SpeedDown:boost-song"), 1);
}

}  // namespace
}  // namespace bb::adstest
