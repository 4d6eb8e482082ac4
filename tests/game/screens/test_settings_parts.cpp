// The settings' smaller pieces: the animated check box, the older switch row and the click of
// an interface button with its sound and its haptic.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTestFiles.h"
#include "engine/core/scene/Resources.h"
#include "engine/render/image/Texture.h"
#include "game/music/sound/SoundManager.h"
#include "game/screens/kit/ButtonController.h"
#include "game/screens/kit/ImageAnimate.h"
#include "game/screens/settings/CheckBoxAnimation.h"
#include "game/screens/settings/Setting.h"

namespace bb {
namespace {

using test::SettingsTest;

// Makes `count` sprites named prefix plus index: "on-" and 4 give "on-0" to "on-3". All are the
// same white 4 by 4 square, so the name is the only thing that tells which one is up.
std::vector<std::shared_ptr<eng::Sprite>> Sprites(const std::string& prefix, int count) {
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i);
        sprites.push_back(eng::Sprite::Create(eng::Texture::Solid(4, 4, 0xffffffffu, name), {0, 0, 4, 4},
                                              {0.5f, 0.5f}, 100.f, name));
    }
    return sprites;
}

// ---------------------------------------------------------------- CheckBoxAnimation

class CheckBoxTest : public SettingsTest {
protected:
    // Builds by hand the shape the check box works on: two child pictures with differently named
    // sprites, so a test can tell both the picture and its step.
    void SetUp() override {
        SettingsTest::SetUp();
        eng::GameObject* root = eng::GameObject::Create("CheckBox");
        box = root->AddComponent<CheckBoxAnimation>();
        box->enable = Picture(root, "Enable", "on-");
        box->disable = Picture(root, "Disable", "off-");
    }
    // One animated picture of four sprites, 0.1 s apart. It neither starts by itself nor loops, so
    // a run begins only when the check box asks for it and then rests on its last sprite.
    static ImageAnimate* Picture(eng::GameObject* root, const char* name, const std::string& prefix) {
        eng::GameObject* go = eng::GameObject::Create(name, root);
        auto* image = go->AddComponent<eng::Image>();
        auto* animate = go->AddComponent<ImageAnimate>();
        animate->image = image;
        animate->spriteList = Sprites(prefix, 4);
        animate->timeChange = 0.1f;
        animate->isLoop = false;
        animate->autoPlay = false;
        return animate;
    }
    // Reads the sprite off the Image rather than the animation's own progress, so the tests see
    // what would be drawn. An image without a sprite gives an empty name.
    static std::string Shown(const eng::Ref<ImageAnimate>& picture) {
        const auto& sprite = picture->GetComponent<eng::Image>()->sprite();
        return sprite ? sprite->name : "";
    }
    CheckBoxAnimation* box = nullptr;
};

// The order on, off, on covers a first Init as well as a change in each direction.
TEST_F(CheckBoxTest, InitShowsTheSettledStateAndRewindsTheOther) {
    for (bool on : {true, false, true}) {
        box->Init(on);
        // A frame passes before the checks, so the settled state also has to survive an update.
        Tick();
        const eng::Ref<ImageAnimate>& current = on ? box->enable : box->disable;
        const eng::Ref<ImageAnimate>& other = on ? box->disable : box->enable;
        EXPECT_TRUE(current->gameObject()->activeSelf()) << on;
        EXPECT_FALSE(other->gameObject()->activeSelf()) << on;
        // Init skips the run: it goes straight to index 3, the last of four sprites. The hidden
        // picture goes back to index 0, so that its next run opens there.
        EXPECT_EQ(Shown(current), on ? "on-3" : "off-3") << "the last sprite, at once";
        EXPECT_FALSE(current->isPlaying);
        EXPECT_EQ(Shown(other), on ? "off-0" : "on-0") << "the hidden one back at its start";
    }
}

TEST_F(CheckBoxTest, ToggleRunsTheOtherAnimationFromItsFirstSpriteToItsLast) {
    box->Init(true);
    Tick();
    box->Toggle();
    EXPECT_FALSE(box->isEnable);
    EXPECT_TRUE(box->disable->isPlaying);
    // Taken before any tick, so Toggle itself has to put the first sprite up.
    std::vector<std::string> seen{Shown(box->disable)};
    for (int frame = 0; frame < 40; ++frame) {
        Tick();
        // Records changes only, so the list holds the order of the sprites however many frames
        // each one stays. A skipped sprite would leave a gap, and a looping run would add a second
        // "off-0".
        if (seen.back() != Shown(box->disable)) seen.push_back(Shown(box->disable));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"off-0", "off-1", "off-2", "off-3"}));
    EXPECT_FALSE(box->disable->isPlaying);
    EXPECT_FALSE(box->enable->gameObject()->activeSelf());
    EXPECT_EQ(Shown(box->enable), "on-0");

    // No tick follows this second Toggle: the new state and its first sprite have to be there when
    // the call returns.
    box->Toggle();
    EXPECT_TRUE(box->isEnable);
    EXPECT_EQ(Shown(box->enable), "on-0") << "the run opens on its first sprite";
}

// ---------------------------------------------------------------- the older Setting row

class SettingRowTest : public SettingsTest {
protected:
    // Makes a new row that reads the stored value as it wakes, so a test has to store its number
    // before calling this.
    Setting* Row(const std::string& key) {
        eng::GameObject* go = eng::GameObject::Create("Row " + key);
        // Switched off while it is put together; on an active object the row would wake as soon as
        // it was added, before it had its key or its two pictures.
        go->SetActive(false);
        auto* row = go->AddComponent<Setting>();
        row->settingName = key;
        row->on = eng::GameObject::Create("On", go);
        row->off = eng::GameObject::Create("Off", go);
        go->SetActive(true);  // it wakes with its key
        return row;
    }
    float MusicLevel() {
        // A start value that is no volume: if the mixer leaves it untouched, -1 matches neither
        // the 0 nor the 1 the tests expect.
        float level = -1.f;
        eng::AudioMixer::Of(*world).GetFloat(SoundManager::MUSIC_VOLUME_PARAMETER, level);
        return level;
    }
};

// The same rule as the panel's switches: above zero is on, zero and below are off, and a missing
// key is on. Exactly one of the two objects is active in each case.
TEST_F(SettingRowTest, OnMeansAStoredValueAboveZero) {
    struct Case {
        std::optional<int> stored;
        bool on;
    } cases[] = {{std::nullopt, true}, {1, true}, {2, true}, {0, false}, {-1, false}};
    for (const Case& c : cases) {
        if (c.stored) eng::Prefs::SetInt("isGunSFXOn", *c.stored);
        else eng::Prefs::DeleteKey("isGunSFXOn");
        Setting* row = Row("isGunSFXOn");
        const int stored = c.stored ? *c.stored : 99;
        EXPECT_EQ(row->isOn, c.on) << stored;
        EXPECT_EQ(row->on->activeSelf(), c.on) << stored;
        EXPECT_EQ(row->off->activeSelf(), !c.on) << stored;
    }
}

TEST_F(SettingRowTest, AChangeFlipsShowsAndSavesTheSwitch) {
    // Starts from 2 to show that the number is not kept: off stores 0, and back on stores 1.
    eng::Prefs::SetInt("isGunSFXOn", 2);
    Setting* row = Row("isGunSFXOn");
    row->ChangeSetting();
    EXPECT_FALSE(row->isOn);
    EXPECT_FALSE(row->on->activeSelf());
    EXPECT_TRUE(row->off->activeSelf());
    EXPECT_EQ(SavedInt("isGunSFXOn"), 0);
    row->ChangeSetting();
    EXPECT_TRUE(row->on->activeSelf());
    EXPECT_EQ(SavedInt("isGunSFXOn"), 1);
}

TEST_F(SettingRowTest, OnlyTheSoundRowSwitchesTheMusic) {
    // Called only so that the manager exists; the tick after it lets it start and set the level.
    SoundManager::Instance();
    Tick();  // it starts with the stored sound switch: on
    // Stops the test here if the music is not at full level, as the later comparisons with 1 would
    // then say nothing about the rows.
    ASSERT_FLOAT_EQ(MusicLevel(), 1.f);

    Setting* other = Row("isVibration");
    other->ChangeSetting();
    EXPECT_FLOAT_EQ(MusicLevel(), 1.f) << "a plain switch leaves the music alone";

    // The key alone makes this the sound row; it is built like the other one. The level is read
    // with no tick in between, so the change has to happen inside ChangeSetting.
    Setting* sound = Row(SoundManager::SOUND_KEY);
    sound->ChangeSetting();
    EXPECT_FLOAT_EQ(MusicLevel(), 0.f);
    EXPECT_EQ(SavedInt(SoundManager::SOUND_KEY), 0);
    sound->ChangeSetting();
    EXPECT_FLOAT_EQ(MusicLevel(), 1.f);
}

// ---------------------------------------------------------------- ButtonController

class ButtonControllerTest : public SettingsTest {
protected:
    // Gives the resources a root of their own holding the click sound. If writing the sound fails,
    // the ASSERT ends the set-up and the test body does not run.
    void SetUp() override {
        SettingsTest::SetUp();
        const auto content = Dir() / "content";
        std::filesystem::create_directories(content / "Audio");
        // 4800 samples for each of two channels at 48000 a second: a click of 0.1 s.
        std::vector<float> pcm(4800 * 2, 0.2f);
        ASSERT_TRUE(eng::test::WriteWav(content / "Audio" / "clickText.wav", pcm, 2, 48000, false));
        eng::Resources::Reset();
        eng::Resources::SetRoot(content);
    }
    // The resource root is shared by the whole process, so it is reset here or the next test would
    // still look in this test's folder.
    void TearDown() override {
        eng::Resources::Reset();
        SettingsTest::TearDown();
    }
    // The button goes on before the tick, because the controller looks for it when it starts; one
    // that finds none only logs a warning.
    eng::Button* MakeButton() {
        eng::GameObject* go = eng::GameObject::Create("Button");
        auto* button = go->AddComponent<eng::Button>();
        go->AddComponent<ButtonController>();
        Tick();  // it starts and takes its button
        return button;
    }
};

// The sound is expected in all four cases; only the impulse depends on the stored switch.
TEST_F(ButtonControllerTest, AClickSoundsAndBuzzesOnlyWhileVibrationIsOn) {
    struct Case {
        std::optional<int> vibration;  // the stored switch; none: a fresh install
        int impulses;
    } cases[] = {{std::nullopt, 1}, {1, 1}, {2, 1}, {0, 0}};
    for (const Case& c : cases) {
        const int stored = c.vibration ? *c.vibration : 99;
        if (c.vibration) eng::Prefs::SetInt("isVibration", *c.vibration);
        else eng::Prefs::DeleteKey("isVibration");
        // Empties the record, so the count below belongs to this case's click alone.
        eng::Haptics::Local().Clear();
        eng::Button* button = MakeButton();
        // The sounds are counted as a difference, so one still playing from before does no harm.
        const std::size_t before = eng::AudioMixer::Of(*world).oneShotCount();
        button->onClick.Invoke();
        EXPECT_EQ(eng::AudioMixer::Of(*world).oneShotCount(), before + 1) << "the click sound, " << stored;
        // An ASSERT, because the next check reads the first impulse and there has to be one.
        ASSERT_EQ(eng::Haptics::Local().impulseCount(), c.impulses) << stored;
        if (c.impulses > 0) {
            EXPECT_EQ(eng::Haptics::Local().impulses()[0].impact, eng::HapticImpact::Medium);
        }
        eng::Object::Destroy(button->gameObject());
        Tick(30);  // the click sound ends
    }
}

// The stored switch is left alone and only the service is off, so this is a second gate, apart
// from "isVibration".
TEST_F(ButtonControllerTest, TheHapticsSwitchedOffGiveNoImpulse) {
    eng::Button* button = MakeButton();
    eng::Haptics::Local().SetEnabled(false);
    button->onClick.Invoke();
    EXPECT_EQ(eng::Haptics::Local().impulseCount(), 0);
}

TEST_F(ButtonControllerTest, WithoutAButtonItSaysSo) {
    // Set up before the tick, since the warning is logged when the controller starts, not when it
    // is added.
    eng::LogCapture log;
    eng::GameObject::Create("Plain")->AddComponent<ButtonController>();
    Tick();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "ButtonController :: no button on 'Plain'"));
}

}  // namespace
}  // namespace bb
