// The small sound components: button clicks, sounds on enable and disable, and the older
// sound manager's music switch and beat blip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Core.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/widgets/Selectable.h"
#include "game/music/sound/AudioManager2.h"
#include "game/music/sound/ButtonSound.h"
#include "game/music/sound/PlaySoundOnDisable.h"
#include "game/music/sound/PlaySoundOnEnable.h"
#include "game/music/sound/SoundManager.h"

namespace bb {
namespace {

using test::Clip;

class SoundComponentsTest : public test::MediaFolders {
protected:
    void SetUp() override {
        MediaFolders::SetUp();
        // Prefs works on a global store, here a member of the fixture. TearDown must detach it
        // before the fixture is destroyed, or later code would use a dead object. Each test
        // therefore starts with empty settings.
        eng::Prefs::Use(&store);
    }
    void TearDown() override {
        eng::Prefs::Use(nullptr);
        MediaFolders::TearDown();
    }
    void WriteSound(const std::string& name) {
        // Half a second of sound; the sample count is doubled because both channels are stored in
        // the one vector.
        std::vector<float> pcm(static_cast<size_t>(test::Samples(0.5)) * 2, 0.2f);
        ASSERT_TRUE(eng::test::WriteWav(content / "Audio" / (name + ".wav"), pcm, 2, 48000, false));
    }
    // Counts the one-shot sounds still playing. The tests read it without a tick after the
    // trigger, so even very short clips are still counted.
    size_t Sounding() { return eng::AudioMixer::Of(world).oneShotCount(); }

    eng::PrefsStore store;
    eng::World world;
};

struct ButtonCase {
    ButtonSoundType type;
    const char* clip;
};

class ButtonSoundTest : public SoundComponentsTest, public ::testing::WithParamInterface<ButtonCase> {};

// The enum value's name, the clip's name and the file's name must be the same text. A new button
// type needs all three, and a case in the list below.
TEST_P(ButtonSoundTest, AClickPlaysTheClipNamedAfterTheType) {
    const ButtonCase& c = GetParam();
    EXPECT_STREQ(ClipName(c.type), c.clip);
    WriteSound(c.clip);
    eng::GameObject* go = world.CreateGameObject("button");
    auto* button = go->AddComponent<eng::Button>();
    auto* sound = go->AddComponent<ButtonSound>();
    sound->buttonType = c.type;
    world.Tick();  // it starts

    button->onClick.Invoke();
    EXPECT_EQ(Sounding(), 1u);
    AudioManager2* service = AudioManager2::Instance();
    // The shared service keeps the source that plays the click. One click makes one source, set to
    // the service's effect volume.
    ASSERT_EQ(service->audioSourcesSFX.size(), 1u);
    EXPECT_FLOAT_EQ(service->audioSourcesSFX[0]->volume(), AudioManager2::sfxVolume());
}

INSTANTIATE_TEST_SUITE_P(Types, ButtonSoundTest,
                         ::testing::Values(ButtonCase{ButtonSoundType::se_bt, "se_bt"},
                                           ButtonCase{ButtonSoundType::se_bt_ok, "se_bt_ok"},
                                           ButtonCase{ButtonSoundType::se_bt_cancel, "se_bt_cancel"}),
                         [](const auto& tp) { return std::string(tp.param.clip); });

// No sound file is written here, so the lookup fails at the click. The capture begins after the
// tick, so the message can only come from the click itself.
TEST_F(SoundComponentsTest, AButtonWithoutItsClipLogsAndStaysQuiet) {
    eng::GameObject* go = world.CreateGameObject("button");
    auto* button = go->AddComponent<eng::Button>();
    go->AddComponent<ButtonSound>();
    world.Tick();
    eng::LogCapture log;
    button->onClick.Invoke();
    EXPECT_TRUE(log.Contains("Not found"));
    EXPECT_EQ(Sounding(), 0u);
}

// The missing button is noticed when the component starts, and the warning names the object so
// that it can be found in the scene.
TEST_F(SoundComponentsTest, ButtonSoundWithoutAButtonSaysSo) {
    eng::LogCapture log;
    world.CreateGameObject("plain")->AddComponent<ButtonSound>();
    world.Tick();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "ButtonSound :: no button on 'plain'"));
}

TEST_F(SoundComponentsTest, ClipsPlayWhenTheObjectIsEnabledAndDisabled) {
    eng::GameObject* popup = world.CreateGameObject("popup");
    // The object is switched off before the components are added. Otherwise the enable sound would
    // run at once, while its clip list is still empty.
    popup->SetActive(false);
    auto* onEnable = popup->AddComponent<PlaySoundOnEnable>();
    onEnable->listAudioClip = {Clip(1, "whoosh"), Clip(1, "ding")};
    auto* onDisable = popup->AddComponent<PlaySoundOnDisable>();
    onDisable->listAudioClip = {Clip(1, "close")};

    popup->SetActive(true);
    EXPECT_EQ(Sounding(), 2u) << "both clips of the list";
    popup->SetActive(false);
    // The two enable sounds are still playing when the disable sound joins them, so the count is 2
    // + 1 = 3. Each clip gets its own source, and none cuts off another.
    EXPECT_EQ(Sounding(), 3u);
    EXPECT_EQ(AudioManager2::Instance()->audioSourcesSFX.size(), 3u);
}

// Shutting down also disables objects, which would normally trigger the sound. Asking for the
// service at that point would create a new object in a world being taken apart, so the component
// has to hold back.
TEST_F(SoundComponentsTest, NothingPlaysWhileTheWorldShutsDown) {
    auto* onDisable = world.CreateGameObject("popup")->AddComponent<PlaySoundOnDisable>();
    onDisable->listAudioClip = {Clip(1, "close")};
    world.Shutdown();
    EXPECT_EQ(world.FindObjectOfType<AudioManager2>(true), nullptr) << "no service made on the way out";
}

// ---------------------------------------------------------------- the older sound manager

TEST_F(SoundComponentsTest, SoundSwitchSetsTheMusicLevel) {
    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    world.Tick();  // it starts with the stored switch, on by default
    // The start value lies outside the expected levels of 0 and 1, so a read that leaves it
    // untouched can't pass by chance.
    float level = -1;
    ASSERT_TRUE(eng::AudioMixer::Of(world).GetFloat("MusicVolume", level));
    EXPECT_FLOAT_EQ(level, 1.f);
    // The switch acts on the mixer in the call itself; no tick is needed before the level reads 0.
    manager->Sounds(false);
    ASSERT_TRUE(eng::AudioMixer::Of(world).GetFloat("MusicVolume", level));
    EXPECT_FLOAT_EQ(level, 0.f);
}

TEST_F(SoundComponentsTest, AStoredSwitchOffSilencesTheMusicGroupAtStart) {
    // The setting is stored before the manager exists, because the manager reads it when it starts
    // in the first tick.
    eng::Prefs::SetInt(SoundManager::SOUND_KEY, 0);
    SoundManager::Instance();
    world.Tick();
    float level = -1;
    ASSERT_TRUE(eng::AudioMixer::Of(world).GetFloat("MusicVolume", level));
    EXPECT_FLOAT_EQ(level, 0.f);
}

// The counter runs 0, 1, 2, 3 and wraps to 0, so of nine calls the first, fifth and ninth find it
// at 0. Every call plays one sound, which makes nine in all; the count alone doesn't tell the two
// clips apart.
TEST_F(SoundComponentsTest, BitSoundBlipsOnEveryFourthCall) {
    SoundManager* manager = SoundManager::Instance();
    manager->blip = Clip(0.01, "blip");
    manager->blop = Clip(0.01, "blop");
    std::vector<int> counters;
    for (int i = 0; i < 9; ++i) {
        // Read before the call, because BitSound moves the counter on.
        counters.push_back(manager->bitCounter);
        manager->BitSound();
    }
    // blip where the counter was 0 before the call.
    EXPECT_EQ(counters, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
    EXPECT_EQ(Sounding(), 9u);
}

}  // namespace
}  // namespace bb
