// The sound service against the virtual device: stored volumes and their defaults, clips by
// name, the effect and voice pools, music fades (linear all the way to the full volume),
// mute and un-mute, and the music loop range.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Core.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "game/music/sound/AudioManager2.h"

namespace bb {
namespace {

using test::Clip;
using test::kFrame;

// Store and world belong to the fixture, so each test starts with empty settings and no service.
// Sound() brings the service up on first use; a test that wants settings in place at wake has to
// write them before that call.
class SoundServiceTest : public test::MediaFolders {
protected:
    void SetUp() override {
        MediaFolders::SetUp();
        eng::Prefs::Use(&store);
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so Prefs stops pointing at the store
        // while the store still exists.
        eng::Prefs::Use(nullptr);
        MediaFolders::TearDown();
    }
    AudioManager2& Sound() {
        AudioManager2* sound = AudioManager2::Instance();
        EXPECT_NE(sound, nullptr);
        return *sound;
    }
    // The file is stereo, hence two floats for each sample frame. A failed ASSERT in here returns
    // from this helper only, not from the test that called it.
    void WriteSound(const std::string& file, double seconds = 0.25) {
        std::vector<float> pcm(static_cast<size_t>(test::Samples(seconds)) * 2, 0.2f);
        ASSERT_TRUE(eng::test::WriteWav(content / file, pcm, 2, 48000, false));
    }
    eng::AudioMixer& Mixer() { return eng::AudioMixer::Of(world); }
    // The fallback of -1 tells an absent key from a stored 0, which is what a mute or a
    // switched-off volume leaves behind.
    float Stored(const char* key) { return eng::Prefs::GetFloat(key, -1.f); }

    // The music source's volume after each of `frames` frames.
    std::vector<float> MusicVolumes(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            // The tick comes before the reading, so entry 0 is the volume after one frame and
            // entry 8 the volume after nine. The volume at the moment of the call that started a
            // fade is not in the list.
            world.Tick();
            out.push_back(Sound().bgmSource->volume());
        }
        return out;
    }

    eng::PrefsStore store;
    eng::World world;
};

// ---------------------------------------------------------------- stored settings

TEST_F(SoundServiceTest, AFreshInstallPlaysMusicAt30AndEffectsAt50Looping) {
    // Nothing has been stored yet, so the values read below were put there by the service itself;
    // Stored would give -1 for a key it had not written.
    AudioManager2& sound = Sound();
    EXPECT_FLOAT_EQ(Stored(AudioPrefKeys::MUSIC_VOLUME_KEY), 0.3f) << "written back when it wakes";
    EXPECT_FLOAT_EQ(Stored(AudioPrefKeys::SFX_VOLUME_KEY), 0.5f);
    EXPECT_FLOAT_EQ(Stored(AudioPrefKeys::VOICES_VOLUME_KEY), 0.5f);
    EXPECT_TRUE(AudioManager2::bgmISLOOP());
    EXPECT_FLOAT_EQ(AudioManager2::AllSoundValue(), 1.f);

    // The second argument asks for no fade, so the stored volume is expected at once, without a
    // tick.
    sound.PlayBGMusic(Clip(5, "menu"), false);
    EXPECT_TRUE(sound.bgmSource->isPlaying());
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.3f);
    EXPECT_TRUE(sound.bgmSource->loop());
    EXPECT_EQ(sound.bgmSource->outputGroup(), "Music");
    EXPECT_EQ(sound.GetBgmClip()->name(), "menu");

    sound.PlaySFX(Clip(1, "hit"), "");
    ASSERT_EQ(sound.audioSourcesSFX.size(), 1u);
    EXPECT_FLOAT_EQ(sound.audioSourcesSFX[0]->volume(), 0.5f);
}

struct LoopFlagCase {
    const char* name;
    float stored;  // < 0: absent
    bool expect;
};

class SoundLoopFlagTest : public SoundServiceTest, public ::testing::WithParamInterface<LoopFlagCase> {};

TEST_P(SoundLoopFlagTest, MusicLoopsWhenTheFlagIsAbsentOrExactlyOne) {
    const LoopFlagCase& c = GetParam();
    // A negative case writes nothing and leaves the key absent. The others are written before the
    // first Sound(), so the service finds the flag when it wakes.
    if (c.stored >= 0) eng::Prefs::SetFloat(AudioPrefKeys::BGM_ISLOOP_KEY, c.stored);
    EXPECT_EQ(AudioManager2::bgmISLOOP(), c.expect);
    Sound().PlayBGMusic(Clip(5), false);
    EXPECT_EQ(Sound().bgmSource->loop(), c.expect);
}

// The flag is not a plain zero test: 2 counts as off just as 0 does, and only an absent key or
// exactly 1 loops the music.
INSTANTIATE_TEST_SUITE_P(Flags, SoundLoopFlagTest,
                         ::testing::Values(LoopFlagCase{"Absent", -1, true}, LoopFlagCase{"One", 1, true},
                                           LoopFlagCase{"Zero", 0, false}, LoopFlagCase{"Two", 2, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(SoundServiceTest, StoredVolumesAreTheOnesAtWake) {
    // Both keys exist before the service does, so its writing back of defaults has to leave them
    // alone: 0.8 and 0.1 are expected, not 0.3 and 0.5.
    eng::Prefs::SetFloat(AudioPrefKeys::MUSIC_VOLUME_KEY, 0.8f);
    eng::Prefs::SetFloat(AudioPrefKeys::SFX_VOLUME_KEY, 0.1f);
    AudioManager2& sound = Sound();
    sound.PlayBGMusic(Clip(5), false);
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.8f);
    sound.PlaySFX(Clip(1), "");
    EXPECT_FLOAT_EQ(sound.audioSourcesSFX[0]->volume(), 0.1f);
}

TEST_F(SoundServiceTest, SettingsSwitchesStoreTheirVolumes) {
    AudioManager2& sound = Sound();
    sound.PlayBGMusic(Clip(5), false);
    sound.PlaySFX(Clip(1), "");
    // The first effect lasts a second and no frame has passed, so its source is still busy and the
    // pool has to grow to two. The loops below then check that a volume change reaches both
    // sources.
    sound.PlaySFX(Clip(1), "");
    ASSERT_EQ(sound.audioSourcesSFX.size(), 2u);

    // Off is stored as a volume of 0, and the playing source follows without a tick.
    sound.MusicOn(false);
    EXPECT_FLOAT_EQ(Stored(AudioPrefKeys::MUSIC_VOLUME_KEY), 0.f);
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.f);
    sound.MusicOn(true);
    EXPECT_FLOAT_EQ(Stored(AudioPrefKeys::MUSIC_VOLUME_KEY), 0.3f);
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.3f);

    sound.EffectOn(false);
    EXPECT_FLOAT_EQ(Stored(AudioPrefKeys::SFX_VOLUME_KEY), 0.f);
    for (auto& source : sound.audioSourcesSFX) EXPECT_FLOAT_EQ(source->volume(), 0.f);
    sound.EffectOn(true);
    for (auto& source : sound.audioSourcesSFX) EXPECT_FLOAT_EQ(source->volume(), 0.5f);

    // The factor touches only what is heard: 0.8 * 0.5 gives 0.4 on the source, while the stored
    // setting remains 0.8. Storing the scaled value would shrink the setting each time it was
    // written.
    sound.bgmVolumeFactor = 0.5f;
    sound.ChangeBGMusicVolume(0.8f);
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.4f) << "the factor scales the music";
    EXPECT_FLOAT_EQ(Stored(AudioPrefKeys::MUSIC_VOLUME_KEY), 0.8f);

    // The master volume replaces the three volumes instead of scaling them: music goes from 0.8 to
    // 0.7, not to 0.56, and effects go up from 0.5 to 0.7.
    sound.ChangeMasterVolume(0.7f);
    EXPECT_FLOAT_EQ(AudioManager2::musicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(AudioManager2::sfxVolume(), 0.7f);
    EXPECT_FLOAT_EQ(AudioManager2::voiceVolume(), 0.7f);

    sound.SetBGMLoop(false);
    EXPECT_FLOAT_EQ(Stored(AudioPrefKeys::BGM_ISLOOP_KEY), 0.f);
    EXPECT_FALSE(sound.bgmSource->loop());
    sound.SetBGMLoop(true);
    EXPECT_FLOAT_EQ(Stored(AudioPrefKeys::BGM_ISLOOP_KEY), 1.f);
    EXPECT_TRUE(sound.bgmSource->loop());
}

TEST_F(SoundServiceTest, UnmuteRestoresTheVolumesFromBeforeTheMute) {
    AudioManager2& sound = Sound();
    // Three different volumes, none of them a default, so restoring the wrong one, or a default,
    // would show.
    sound.ChangeBGMusicVolume(0.7f);
    sound.ChangeSFXVolume(0.6f);
    sound.ChangeVoiceVolume(0.4f);
    sound.PlayBGMusic(Clip(5), false);
    sound.PlaySFX(Clip(1), "");
    EXPECT_FALSE(sound.IsMute());

    // Muting overwrites the stored volumes with 0, so the earlier ones have to be remembered apart
    // from them.
    sound.Mute(true);
    EXPECT_TRUE(sound.IsMute());
    EXPECT_FLOAT_EQ(Stored(AudioPrefKeys::MUSIC_VOLUME_KEY), 0.f) << "the mute is stored";
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.f);
    EXPECT_FLOAT_EQ(sound.audioSourcesSFX[0]->volume(), 0.f);
    sound.Mute(true);  // twice: the zeros are no volumes to come back to

    sound.Mute(false);
    EXPECT_FALSE(sound.IsMute());
    EXPECT_FLOAT_EQ(Stored(AudioPrefKeys::MUSIC_VOLUME_KEY), 0.7f);
    EXPECT_FLOAT_EQ(Stored(AudioPrefKeys::SFX_VOLUME_KEY), 0.6f);
    EXPECT_FLOAT_EQ(Stored(AudioPrefKeys::VOICES_VOLUME_KEY), 0.4f);
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.7f);
    EXPECT_FLOAT_EQ(sound.audioSourcesSFX[0]->volume(), 0.6f);
}

TEST_F(SoundServiceTest, AVolumeChosenWhileMutedIsKeptByTheUnmute) {
    AudioManager2& sound = Sound();
    sound.ChangeBGMusicVolume(0.7f);
    sound.ChangeSFXVolume(0.6f);
    sound.Mute(true);
    // The choice replaces the remembered 0.6 for effects only. Un-muting then gives effects 0.9
    // and music its earlier 0.7.
    sound.ChangeSFXVolume(0.9f);
    sound.Mute(false);
    EXPECT_FLOAT_EQ(AudioManager2::musicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(AudioManager2::sfxVolume(), 0.9f);
}

TEST_F(SoundServiceTest, UnmuteWithoutAMuteKeepsTheStoredVolumes) {
    AudioManager2& sound = Sound();
    sound.ChangeBGMusicVolume(0.25f);
    // With no mute before it there is nothing remembered, and the call must not put zeros or
    // defaults over the settings: music stays at 0.25.
    sound.Mute(false);
    EXPECT_FLOAT_EQ(AudioManager2::musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(AudioManager2::sfxVolume(), 0.5f);
}

// Muted, saved, the program ends; the next run's service (on the store read back from the file)
// still un-mutes to the volumes from before the mute, including one chosen while muted.
TEST_F(SoundServiceTest, TheVolumesFromBeforeAMuteOutliveARestart) {
    const std::filesystem::path file = Dir() / "prefs.db";
    eng::PrefsStore saved(file);
    // The store backed by a file takes over before the first Sound(), so the service wakes on it
    // and the remembered volumes go where Save can write them.
    eng::Prefs::Use(&saved);
    AudioManager2& first = Sound();
    first.ChangeBGMusicVolume(0.7f);
    first.ChangeSFXVolume(0.6f);
    first.ChangeVoiceVolume(0.4f);
    first.Mute(true);
    first.ChangeVoiceVolume(0.2f);
    ASSERT_TRUE(saved.Save());
    eng::Object::Destroy(first.gameObject());
    // The tick lets the destruction take effect, so that the next Sound() wakes a new service
    // instead of returning the old one.
    world.Tick();

    eng::PrefsStore reopened(file);
    eng::Prefs::Use(&reopened);
    AudioManager2& next = Sound();
    // The mute itself survived too: the new service starts at 0 and does not restore anything
    // until it is asked to.
    EXPECT_FLOAT_EQ(AudioManager2::musicVolume(), 0.f);
    next.Mute(false);
    EXPECT_FLOAT_EQ(AudioManager2::musicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(AudioManager2::sfxVolume(), 0.6f);
    EXPECT_FLOAT_EQ(AudioManager2::voiceVolume(), 0.2f);
    // `reopened` is local and is gone before TearDown runs, so Prefs has to let go of it here.
    eng::Prefs::Use(nullptr);
}

TEST_F(SoundServiceTest, ALaterCopyRemovesItselfAndTheFirstIsKept) {
    AudioManager2* first = AudioManager2::Instance();
    eng::GameObject* other = world.CreateGameObject("another");
    other->AddComponent<AudioManager2>();
    world.Tick();
    // Only the extra component goes away, after a tick; the object that carried it is still there
    // to be asked.
    EXPECT_EQ(other->GetComponent<AudioManager2>(), nullptr);
    EXPECT_EQ(AudioManager2::Instance(), first);
}

// ---------------------------------------------------------------- clips by name

struct NamedClipCase {
    const char* name;
    const char* file;    // written under the content root
    const char* clip;    // asked for
    const char* folder;  // given folder
};

class SoundByNameTest : public SoundServiceTest, public ::testing::WithParamInterface<NamedClipCase> {};

TEST_P(SoundByNameTest, FindsTheClipUnderItsFolder) {
    const NamedClipCase& c = GetParam();
    std::filesystem::create_directories((content / c.file).parent_path());
    const std::string file = c.file;
    // The extension here only picks the writer. The service is asked for the bare name, so it has
    // to find "confirmMenu" as a .wav and "clickText" as a .mp3 by itself.
    if (file.ends_with(".wav")) {
        WriteSound(file);
    } else {
        ASSERT_TRUE(eng::test::WriteMp3(content / file, 4800, 48000, 2));
    }
    eng::LogCapture log;
    Sound().PlaySFX(c.clip, c.folder, -1.f);
    EXPECT_EQ(Mixer().oneShotCount(), 1u);
    EXPECT_FALSE(log.Contains("Not found"));
}

// An empty folder means Audio/: "confirmMenu" with "" is found at Audio/confirmMenu.wav. A given
// folder takes the place of Audio/ and brings its own slash, so "Stage/" and "cheer" lead to
// Stage/cheer.wav.
INSTANTIATE_TEST_SUITE_P(Clips, SoundByNameTest,
                         ::testing::Values(NamedClipCase{"Wav", "Audio/confirmMenu.wav", "confirmMenu", ""},
                                           NamedClipCase{"Mp3", "Audio/clickText.mp3", "clickText", ""},
                                           NamedClipCase{"OwnFolder", "Stage/cheer.wav", "cheer", "Stage/"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(SoundServiceTest, MissingClipsLogAndPlayNothing) {
    AudioManager2& sound = Sound();
    eng::LogCapture log;
    sound.PlaySFX("confirmMenu", "", -1.f);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Not found"));
    sound.PlayVoiceClip("hey");
    // The typed empty pointer picks the overload that takes a clip rather than a name.
    sound.PlaySFX(std::shared_ptr<eng::AudioClip>(), "");
    EXPECT_TRUE(sound.audioSourcesSFX.empty()) << "no source taken for nothing";
    EXPECT_TRUE(sound.audioSourcesVoices.empty());

    sound.PlayBGMusic(Clip(5, "menu"), false);
    // The lookup has to fail before the current music is touched; a fade-out begun first would end
    // "menu" for a clip that does not exist.
    sound.PlayBGMusic("week1");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Not found BGMusic: week1"));
    EXPECT_EQ(sound.GetBgmClip()->name(), "menu") << "the music plays on";
    EXPECT_EQ(Mixer().oneShotCount(), 0u);
}

TEST_F(SoundServiceTest, MusicByNameFadesIn) {
    // Two seconds of sound outlast the 30 frames below, which are half a second and so longer than
    // the 0.3 s fade.
    WriteSound("Audio/freakyMenu.wav", 2.0);
    AudioManager2& sound = Sound();
    sound.PlayBGMusic("freakyMenu");
    ASSERT_NE(sound.GetBgmClip(), nullptr);
    EXPECT_TRUE(sound.bgmSource->isPlaying());
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.f) << "the fade starts from silence";
    world.RunFrames(30);
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.3f);
}

// ---------------------------------------------------------------- pools

struct EffectVolumeCase {
    float asked;
    float expect;
};

class SoundEffectVolumeTest : public SoundServiceTest, public ::testing::WithParamInterface<EffectVolumeCase> {};

// Zero counts as no volume asked, the same as -1, so both play at the stored 0.5. A caller cannot
// get a silent effect by passing 0.
TEST_P(SoundEffectVolumeTest, AskedVolumeAboveZeroElseTheStoredOne) {
    WriteSound("Audio/se_bt.wav");
    AudioManager2& sound = Sound();
    sound.PlaySFX("se_bt", "", GetParam().asked);
    ASSERT_EQ(sound.audioSourcesSFX.size(), 1u);
    EXPECT_FLOAT_EQ(sound.audioSourcesSFX[0]->volume(), GetParam().expect);
}

INSTANTIATE_TEST_SUITE_P(Volumes, SoundEffectVolumeTest,
                         ::testing::Values(EffectVolumeCase{-1.f, 0.5f}, EffectVolumeCase{0.f, 0.5f},
                                           EffectVolumeCase{0.8f, 0.8f}, EffectVolumeCase{1.f, 1.f}),
                         [](const auto& tp) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign of -1 has to be kept out.
                             if (tp.param.asked < 0) return std::string("NoneAsked");
                             return "Asked" + std::to_string(static_cast<int>(tp.param.asked * 100));
                         });

TEST_F(SoundServiceTest, ASeventhEffectCutsTheFirst) {
    AudioManager2& sound = Sound();
    auto hit = Clip(1, "hit");
    // Six effects of one second with no frame between them: no source is idle when the next is
    // asked for, so the pool grows to its default cap of six.
    for (int i = 0; i < 6; ++i) sound.PlaySFX(hit, "");
    EXPECT_EQ(sound.audioSourcesSFX.size(), 6u);
    EXPECT_EQ(Mixer().oneShotCount(), 6u);
    world.RunFrames(3);

    // Asking for a source already has an effect: with all six busy it stops the first one and
    // hands it out. That leaves five sounding, and the PlaySFX below has to take the freed source;
    // cutting another would leave the count at five.
    EXPECT_EQ(sound.GetAudioSourceSFX(), sound.audioSourcesSFX[0].get()) << "the first source is cut";
    sound.PlaySFX(hit, "");
    EXPECT_EQ(sound.audioSourcesSFX.size(), 6u) << "the pool stops at its cap";
    EXPECT_EQ(Mixer().oneShotCount(), 6u) << "the first sound stopped, the new one plays";
}

TEST_F(SoundServiceTest, AnIdleSourceIsReused) {
    AudioManager2& sound = Sound();
    sound.PlaySFX(Clip(0.1, "tick"), "");
    sound.PlaySFX(Clip(1, "long"), "");
    ASSERT_EQ(sound.audioSourcesSFX.size(), 2u);
    // Seven frames are about 0.117 s, just past the 0.1 s of the tick.
    world.RunFrames(7);  // the tick is over, the long one is not
    EXPECT_EQ(Mixer().oneShotCount(), 1u);
    sound.PlaySFX(Clip(1, "again"), "");
    EXPECT_EQ(sound.audioSourcesSFX.size(), 2u);
    EXPECT_EQ(Mixer().oneShotCount(), 2u);
}

TEST_F(SoundServiceTest, PoolCapsAreSettable) {
    AudioManager2& sound = Sound();
    sound.SetAudioSourceSFXMax(2);
    sound.SetAudioSourceVoiceMax(1);
    // With a cap of two, the third and fourth effects each cut a sounding one, so two sources and
    // two sounds remain.
    for (int i = 0; i < 4; ++i) sound.PlaySFX(Clip(1), "");
    EXPECT_EQ(sound.audioSourcesSFX.size(), 2u);
    EXPECT_EQ(Mixer().oneShotCount(), 2u);
    sound.GetAudioSourceVoice();
    sound.GetAudioSourceVoice();
    EXPECT_EQ(sound.audioSourcesVoices.size(), 1u);
}

TEST_F(SoundServiceTest, VoicesHaveTheirOwnPoolAndVolume) {
    WriteSound("Audio/hey.wav", 1.0);
    AudioManager2& sound = Sound();
    sound.ChangeVoiceVolume(0.9f);
    // The clip lasts a second and no frame passes, so the seventh voice finds all six sources busy
    // and has to cut one.
    for (int i = 0; i < 7; ++i) sound.PlayVoiceClip("hey");
    EXPECT_EQ(sound.audioSourcesVoices.size(), 6u);
    EXPECT_TRUE(sound.audioSourcesSFX.empty());
    for (auto& source : sound.audioSourcesVoices) EXPECT_FLOAT_EQ(source->volume(), 0.9f);
    // A new voice volume reaches the sources already in the pool, not just the voices played after
    // it.
    sound.ChangeVoiceVolume(0.2f);
    for (auto& source : sound.audioSourcesVoices) EXPECT_FLOAT_EQ(source->volume(), 0.2f);
}

// ---------------------------------------------------------------- music fades

// Steps of a linear ramp over the fade: never more than one frame's share of the full volume.
void ExpectLinearRamp(const std::vector<float>& volumes, float from, float to, float full) {
    // One frame's share is full * (1/60) / 0.3, or full / 18: about 0.056 for a full volume of 1
    // and 0.017 for 0.3. The added 1e-4 absorbs float rounding.
    const float share = full * static_cast<float>(kFrame / AudioManager2::kFadeSeconds) + 1e-4f;
    // Seeding with `from` makes the first frame's step count as well, so a jump right at the start
    // of the fade is caught.
    float last = from;
    for (size_t i = 0; i < volumes.size(); ++i) {
        EXPECT_LE(std::abs(volumes[i] - last), share) << "a jump at frame " << i + 1;
        if (to > from) {
            EXPECT_GE(volumes[i], last - 1e-6f) << "frame " << i + 1;
        } else if (to < from) {
            EXPECT_LE(volumes[i], last + 1e-6f) << "frame " << i + 1;
        }
        last = volumes[i];
    }
    // The list has to be long enough for the fade to finish, since its last entry is compared with
    // the target.
    EXPECT_FLOAT_EQ(last, to);
}

class SoundFadeTest : public SoundServiceTest, public ::testing::WithParamInterface<float> {};

TEST_P(SoundFadeTest, FadeInRampsLinearlyToTheFullVolume) {
    const float full = GetParam();
    AudioManager2& sound = Sound();
    sound.ChangeBGMusicVolume(full);
    sound.PlayBGMusic(Clip(5, "menu"), true);
    EXPECT_TRUE(sound.bgmSource->isPlaying());
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.f);
    const std::vector<float> volumes = MusicVolumes(20);
    ExpectLinearRamp(volumes, 0.f, full, full);
    // 0.3 s at 60 frames a second: full after 18 frames, give or take the sum of the frames.
    const auto reached = std::find(volumes.begin(), volumes.end(), full) - volumes.begin() + 1;
    // `reached` is a frame number counted from 1. The search compares floats exactly, so the fade
    // has to end on the full volume itself; if it never does, the result is 21 and the upper bound
    // fails.
    EXPECT_GE(reached, 18);
    EXPECT_LE(reached, 19);
    // Index 8 is the ninth of 18 frames. The tolerance of 0.06 is a little more than one frame's
    // share (1/18), so being one frame early or late still passes.
    EXPECT_NEAR(volumes[8], full * 0.5f, full * 0.06f) << "half way, half the volume";
}

TEST_P(SoundFadeTest, ChangingTheMusicFadesOutThenIn) {
    const float full = GetParam();
    AudioManager2& sound = Sound();
    sound.ChangeBGMusicVolume(full);
    auto menu = Clip(5, "menu");
    auto week = Clip(5, "week");
    sound.SetBGMLoop(false);
    sound.PlayBGMusic(menu, false);
    world.RunFrames(10);
    sound.SetBGMLoop(true);

    sound.PlayBGMusic(week, true);
    std::vector<float> out, in;
    // 45 frames hold 18 of fade-out and 18 of fade-in with some to spare. The clip on the source
    // changes between the two, so it tells which ramp a reading belongs to.
    for (int i = 0; i < 45; ++i) {
        world.Tick();
        (sound.GetBgmClip() == menu ? out : in).push_back(sound.bgmSource->volume());
    }
    // These are ASSERTs because back() below needs a list that is not empty.
    ASSERT_GE(out.size(), 17u);
    ASSERT_LE(out.size(), 19u);
    // The ramp's target is its own last reading: the clip may be swapped in the very frame that
    // reaches silence, and then the last volume seen with the old clip is one share above 0. The
    // next check limits that rest to 0.06 of the full volume.
    ExpectLinearRamp(out, full, out.back(), full);
    EXPECT_LE(out.back(), full * 0.06f + 1e-6f) << "the old music has faded away";
    ExpectLinearRamp(in, 0.f, full, full);
    EXPECT_TRUE(sound.bgmSource->isPlaying());
    EXPECT_TRUE(sound.bgmSource->loop()) << "the loop flag is applied at the end of the fade";
}

// Two full volumes show that the fade takes the same time for both: the steps get smaller at 0.3,
// the 18 frames stay.
INSTANTIATE_TEST_SUITE_P(Volumes, SoundFadeTest, ::testing::Values(0.3f, 1.f),
                         [](const auto& tp) { return "Full" + std::to_string(static_cast<int>(tp.param * 100)); });

TEST_F(SoundServiceTest, FadesRunWhileTheGameIsPaused) {
    AudioManager2& sound = Sound();
    // At a scale of 0 scaled time stands still, so a fade counted in it would never leave 0.
    // Reaching 0.3 shows that the fade follows unscaled time.
    eng::Time::setTimeScale(0.f);
    sound.PlayBGMusic(Clip(5), true);
    world.RunFrames(20);
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.3f);
}

TEST_F(SoundServiceTest, TheMusicAlreadyPlayingIsLeftAlone) {
    AudioManager2& sound = Sound();
    auto menu = Clip(5, "menu");
    sound.PlayBGMusic(menu, true);
    world.RunFrames(30);
    const std::int64_t at = sound.bgmSource->timeSamples();
    sound.PlayBGMusic(menu, true);
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.3f) << "no fade";
    EXPECT_EQ(sound.bgmSource->timeSamples(), at) << "no restart";
    // One more frame rules out a fade that was only scheduled: the volume would drop here, and the
    // position moving on shows that the music really plays.
    world.Tick();
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.3f);
    EXPECT_GT(sound.bgmSource->timeSamples(), at);
}

TEST_F(SoundServiceTest, StoppedMusicAskedAgainFadesBackIn) {
    AudioManager2& sound = Sound();
    auto menu = Clip(5, "menu");
    sound.PlayBGMusic(menu, false);
    world.RunFrames(5);
    sound.StopBGM();
    EXPECT_FALSE(sound.bgmSource->isPlaying());
    sound.PlayBGMusic(menu, true);
    // Playing need not resume within the call, so the test waits for it; 40 frames leave room for
    // a full fade-out of 18 before the start.
    ASSERT_TRUE(test::TickUntil(world, [&] { return sound.bgmSource->isPlaying(); }, 40));
    // The limit is 0.03, and one frame of the new fade adds about 0.017, so the music must have
    // started from near 0 and not from the volume it was stopped at.
    EXPECT_LT(sound.bgmSource->volume(), 0.3f * 0.1f) << "from silence";
    world.RunFrames(20);
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.3f);
    EXPECT_EQ(sound.GetBgmClip(), menu);
}

TEST_F(SoundServiceTest, FadingToNoClipStopsTheMusic) {
    AudioManager2& sound = Sound();
    sound.PlayBGMusic(Clip(5), false);
    // A null clip is a valid request: fade out, stop, and leave the source without a clip.
    sound.PlayBGMusic(nullptr, true);
    const std::vector<float> volumes = MusicVolumes(25);
    EXPECT_FALSE(sound.bgmSource->isPlaying());
    EXPECT_EQ(sound.GetBgmClip(), nullptr);
    // Entry 1 is two frames into the fade-out and entry 16 is seventeen: about 0.267 against
    // 0.017. A cut straight to silence would not show this slope.
    EXPECT_LT(volumes[16], volumes[1]);
}

TEST_F(SoundServiceTest, StopDuringAFadeKeepsTheMusicStopped) {
    AudioManager2& sound = Sound();
    sound.PlayBGMusic(Clip(5, "menu"), false);
    sound.PlayBGMusic(Clip(5, "week"), true);
    world.RunFrames(5);
    // The stop comes five frames into the fade-out, with the swap to "week" still ahead. It has to
    // cancel the fade as well as the source, or the new clip would start within the next 40
    // frames.
    sound.StopBGM();
    world.RunFrames(40);
    EXPECT_FALSE(sound.bgmSource->isPlaying());
}

TEST_F(SoundServiceTest, ACutInFadeStartsFromTheCurrentVolume) {
    AudioManager2& sound = Sound();
    sound.ChangeBGMusicVolume(1.f);
    sound.PlayBGMusic(Clip(5, "a"), true);
    world.RunFrames(9);  // half way in
    const float now = sound.bgmSource->volume();
    sound.PlayBGMusic(Clip(5, "b"), true);
    // The fade-out has to begin at the roughly 0.5 reached by then. Starting it from the full
    // volume would be heard as a jump.
    EXPECT_LE(sound.bgmSource->volume(), now + 1e-6f) << "no jump up before fading out";
    const std::vector<float> volumes = MusicVolumes(40);
    EXPECT_FLOAT_EQ(volumes.back(), 1.f);
    EXPECT_EQ(sound.GetBgmClip()->name(), "b");
}

// ---------------------------------------------------------------- the loop range

struct LoopRangeError {
    float start;
    float end;
    const char* message;
};

class SoundLoopRangeErrorTest : public SoundServiceTest, public ::testing::WithParamInterface<LoopRangeError> {};

TEST_P(SoundLoopRangeErrorTest, BadRangesAreRefused) {
    const LoopRangeError& c = GetParam();
    AudioManager2& sound = Sound();
    sound.PlayBGMusic(Clip(10), false);
    world.RunFrames(30);
    eng::LogCapture log;
    // The range is checked before anything is changed: a refused one starts no loop routine and
    // does not move the position, still 0.5 s after 30 frames.
    sound.SetBGMLoop(true, c.start, c.end);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.message));
    EXPECT_FALSE(sound.loopRoutine.running());
    EXPECT_NEAR(sound.bgmSource->time(), 0.5, 1e-6) << "the music goes on where it was";
}

// Each row breaks one rule only. An equal start and end is refused like a reversed pair, and -3 to
// -2 is in the right order, so only its sign is wrong.
INSTANTIATE_TEST_SUITE_P(Ranges, SoundLoopRangeErrorTest,
                         ::testing::Values(LoopRangeError{5, 5, "Loop end time must be bigger than loop start time"},
                                           LoopRangeError{3, 2, "Loop end time must be bigger than loop start time"},
                                           LoopRangeError{-1, 2, "Loop time must be bigger than 0"},
                                           LoopRangeError{-3, -2, "Loop time must be bigger than 0"}),
                         [](const auto& tp) {
                             // Adding 10 keeps minus signs out of the test names: -3 to -2 becomes
                             // "From7To8".
                             return "From" + std::to_string(static_cast<int>(tp.param.start) + 10) + "To" +
                                    std::to_string(static_cast<int>(tp.param.end) + 10);
                         });

TEST_F(SoundServiceTest, ALoopRangePlaysItsStretchAgainAndAgain) {
    AudioManager2& sound = Sound();
    sound.PlayBGMusic(Clip(10), false);
    world.RunFrames(30);
    sound.SetBGMLoop(true, 2.f, 3.f);
    EXPECT_NEAR(sound.bgmSource->time(), 2.0, 1e-6) << "it starts at the range's start";
    int wraps = 0;
    double last = sound.bgmSource->time();
    // 300 frames are five seconds over a stretch of one second. Each pass may run slightly past
    // the end, so the fifth wrap can fall just outside the window; hence four or five.
    for (int i = 0; i < 300; ++i) {
        world.Tick();
        const double t = sound.bgmSource->time();
        EXPECT_GE(t, 2.0 - 1e-6) << "frame " << i;
        // The position may pass the end by up to one frame before it is sent back to the start.
        EXPECT_LE(t, 3.0 + kFrame + 1e-6) << "frame " << i;
        if (t < last) ++wraps;
        last = t;
    }
    EXPECT_GE(wraps, 4);
    EXPECT_LE(wraps, 5);
    EXPECT_TRUE(sound.bgmSource->isPlaying());
    EXPECT_TRUE(AudioManager2::bgmISLOOP());
}

TEST_F(SoundServiceTest, ARangeWithoutLoopPlaysOnceThenStops) {
    AudioManager2& sound = Sound();
    sound.PlayBGMusic(Clip(10), false);
    sound.SetBGMLoop(false, 1.f, 2.f);
    // 55 frames are about 0.917 s, so the position is near 1.917, just short of the end at 2. Ten
    // more frames take it past the end, where the music stops and the clip is taken off the
    // source.
    world.RunFrames(55);
    EXPECT_TRUE(sound.bgmSource->isPlaying());
    EXPECT_NEAR(sound.bgmSource->time(), 1.0 + 55 * kFrame, 1e-6);
    world.RunFrames(10);
    EXPECT_FALSE(sound.bgmSource->isPlaying());
    EXPECT_EQ(sound.GetBgmClip(), nullptr);
    EXPECT_FALSE(AudioManager2::bgmISLOOP());
}

TEST_F(SoundServiceTest, ARangeBeyondTheClipIsWarnedAndStillPlayed) {
    AudioManager2& sound = Sound();
    sound.PlayBGMusic(Clip(4), false);
    eng::LogCapture log;
    // The end lies two seconds past a clip of four. Unlike a reversed or negative range this only
    // warns: the routine runs and the music jumps to 3.
    sound.SetBGMLoop(true, 3.f, 6.f);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Loop time must be bigger than audio clip length"));
    EXPECT_TRUE(sound.loopRoutine.running());
    EXPECT_NEAR(sound.bgmSource->time(), 3.0, 1e-6);
}

TEST_F(SoundServiceTest, NewMusicEndsTheOldRange) {
    AudioManager2& sound = Sound();
    sound.PlayBGMusic(Clip(10, "a"), false);
    sound.SetBGMLoop(false, 1.f, 2.f);
    world.RunFrames(10);
    auto b = Clip(10, "b");
    sound.PlayBGMusic(b, false);
    // Ten of the old range's 60 frames are used up, so counted in time it would end 50 frames into
    // this wait. A routine left running would stop "b" there.
    world.RunFrames(70);
    EXPECT_TRUE(sound.bgmSource->isPlaying()) << "the range of the old music does not stop the new";
    EXPECT_EQ(sound.GetBgmClip(), b);
}

}  // namespace
}  // namespace bb
