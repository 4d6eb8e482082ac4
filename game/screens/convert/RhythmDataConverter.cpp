/*
 * Takes a music file all the way to a running battle. Import loads the clip, whose callback starts
 * the analysis; that stores the song, hands clip and chart to the level controller and opens the
 * character panel. PLAY then goes through a rewarded ad, the stage choice and perhaps a second ad
 * to the scene load. `state` guards the path: a new import is ignored while one is loading,
 * analysing or starting, and a game starts only from Choosing. Callbacks hold an eng::Ref and
 * check it, since the converter can be gone when they run.
 */
#include "game/screens/convert/RhythmDataConverter.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoad.h"
#include "engine/audio/AudioFileProbe.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UI.h"
#include "game/music/sound/AudioManager2.h"
#include "game/music/chart/LevelData.h"
#include "game/screens/convert/ImportedChart.h"
#include "game/screens/convert/ImportedSongs.h"
#include "game/screens/home/MenuKit.h"
#include "game/screens/home/ModeSelectController.h"
#include "game/screens/select/CharacterSelect.h"
#include "game/screens/select/SelectPanels.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/ui/AlphaLoading.h"
#include "game/state/common/AppConstants.h"
#include "game/state/ui/CommonPopup.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/storage/PlayerStats.h"
#include "game/state/catalogue/SongData.h"
#include "game/state/ui/ToastManager.h"

namespace bb {
namespace {

constexpr const char* kMapKey = "MAP-InUseCharacter";
constexpr const char* kDefaultMap = "default-map";
constexpr const char* kConfirmSound = "confirmMenu";

void PlayConfirm() {
    if (AudioManager2* sound = AudioManager2::Instance()) sound->PlaySFX(kConfirmSound);
}

void Toast(const std::string& text) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text);
}

// Rounded to a whole number, 12.6 giving "13". The length messages use it for minutes too.
std::string Seconds(double s) { return std::to_string(static_cast<long long>(std::lround(s))); }

}  // namespace

// Gives null when there is no mode select screen or it has no panels, so the caller must check.
RhythmDataConverter* RhythmDataConverter::CreateOnModeSelect() {
    ModeSelectController* screen = eng::FindObjectOfType<ModeSelectController>();
    if (!screen || !screen->selectPanels) return nullptr;
    SelectPanels& panels = *screen->selectPanels;
    // The song starts after a rewarded ad: the kept facade, made here when no scene made it yet.
    if (!AdsManager::ins) eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    eng::GameObject* go = eng::GameObject::Create("RhythmDataConverter");
    auto* converter = go->AddComponent<RhythmDataConverter>();
    converter->analyzer = go->AddComponent<eng::RhythmAnalyzer>();
    converter->selectPanels = &panels;
    converter->characterSelect = panels.panels[SelectPanels::kSinger];
    // The root object above the character button; Fail builds its popup there when none exists
    // yet.
    if (screen->gCharacterButton)
        if (eng::Transform* root = screen->gCharacterButton->transform().root())
            converter->messageCanvas = root->gameObject();
    return converter;
}

// Returns at once: the work goes on in routines. Choosing and Failed let a new file in, so the
// player can swap the song or try again after an error.
void RhythmDataConverter::Import(const std::filesystem::path& file) {
    if (state == State::Loading || state == State::Analysing || state == State::Starting) return;
    file_ = file;
    // Must be empty before loading, because the callback below takes a non-empty error as the
    // reason of this import.
    error.clear();
    state = State::Loading;
    eng::Ref<RhythmDataConverter> self(this);
    auto loaded = [self](std::shared_ptr<eng::AudioClip> clip) {
        RhythmDataConverter* converter = self.get();
        if (!converter) return;
        if (!clip) {
            converter->Fail(converter->error.empty() ? "the file could not be read as music" : converter->error);
            return;
        }
        converter->audioClip = std::move(clip);
        // Runs as a routine of its own; from here AnalyzeRoutine moves the state on.
        converter->StartRoutine(converter->AnalyzeRoutine());
    };
    StartRoutine(LoadAudioRoutine(file, std::move(loaded)));
}

// Calls onComplete once, with a null clip on any failure. The parameters are taken by value
// because the routine goes on after the caller's variables are gone.
eng::Routine RhythmDataConverter::LoadAudioRoutine(std::filesystem::path file,
                                                   std::function<void(std::shared_ptr<eng::AudioClip>)> onComplete) {
    // The length comes from the headers first: a file of hours is refused before its samples
    // are decoded into memory.
    std::string why;
    const std::optional<double> seconds = eng::ProbeAudioSeconds(file, why);
    // Both limits are inclusive: a length of exactly kMinSeconds or kMaxSeconds passes.
    if (seconds && *seconds < kMinSeconds)
        why = "the music is too short (" + Seconds(*seconds) + " s; at least " + Seconds(kMinSeconds) + " s)";
    if (seconds && *seconds > kMaxSeconds)
        why = "the music is too long (" + Seconds(*seconds / 60.0) + " min; at most " + Seconds(kMaxSeconds / 60.0) +
              " min)";
    std::shared_ptr<eng::AudioClip> clip;
    // `why` is also the switch: any reason so far skips the decoding and leaves the clip null.
    if (why.empty()) {
        std::shared_ptr<eng::AudioClipLoad> load = eng::AudioClipLoad::Start(file);
        // The wait only borrows this pointer; `load`, kept in the routine's frame, owns the object
        // until the wait is over.
        eng::AudioClipLoad* pending = load.get();
        auto decoded = [pending] { return pending->isDone(); };
        co_await eng::WaitUntil{decoded};
        clip = load->clip();
        if (!clip) why = "the file could not be decoded as music";
    }
    if (!clip) {
        eng::Log::Error(std::string(kFileLoadErrorLog) + why);
        // Set before onComplete runs, as the callback reads it to tell the player the reason.
        error = why;
    }
    if (onComplete) onComplete(std::move(clip));
}

// The order matters: the files are saved before the catalogue or the level controller changes, so
// a failed analysis or save adds no song in memory. Each failure goes through Fail and ends the
// routine.
eng::Routine RhythmDataConverter::AnalyzeRoutine() {
    state = State::Analysing;
    if (AlphaLoading* loading = AlphaLoading::Instance()) loading->StartLoading(0.5f);
    // Covers a converter that was not set up by CreateOnModeSelect.
    if (!analyzer) analyzer = gameObject()->AddComponent<eng::RhythmAnalyzer>();
    analyzer->StartAnalysis(audioClip, kAnalysisSetting);
    eng::RhythmAnalyzer* running = analyzer.get();
    auto analysed = [running] { return running->isDone(); };
    co_await eng::WaitUntil{analysed};
    // Taken only after isDone, when the analysis has finished.
    rhythmData = analyzer->TakeResult();
    eng::Log::Info("Onset count " + std::to_string(rhythmData.onsets.size()));
    if (AlphaLoading* loading = AlphaLoading::Instance()) loading->EndLoading(0.5f);
    // Checked before the empty onsets, so that the analyser's own reason is the one shown.
    if (!rhythmData.error.empty()) {
        Fail(rhythmData.error);
        co_return;
    }
    if (rhythmData.onsets.empty()) {
        Fail("no beats could be found in the music");
        co_return;
    }

    std::string why;
    importedSong = ImportedSongs::Store(file_, rhythmData, why);
    if (!importedSong) {
        Fail(why);
        co_return;
    }
    GameStatic::setSongStatus(importedSong->id, 1);  // the player's own song needs no unlocking
    LevelController* level = LevelController::ins.get();
    if (level) {
        if (level->songData) {
            if (SongPtr old = level->songData->FindSong(importedSong->id)) {
                // Re-imported: the record the lists hold gets the new name.
                old->songName = importedSong->songName;
                old->UpdateSearchNames();
                // From here on the old record is used, so the catalogue holds one record per id
                // and the later start refers to the one already in its lists.
                importedSong = old;
            } else {
                std::vector<SongPtr>& songs = level->songData->listSong;
                // The same week rule as ImportedSongs::AddTo, so the song keeps its place when it
                // is next read from the list.
                if (!songs.empty()) importedSong->week = importedSong->authoredWeek = songs.back()->authoredWeek;
                songs.push_back(importedSong);
            }
        }
        // Comes after the catalogue change, so the list is refreshed with the new song or name in
        // it.
        level->UpdateListSong();
        auto chart = std::make_shared<LevelData>();
        chart->chartId = importedSong->id;
        // Made straight from the rhythm for the difficulty now selected, without reading back the
        // file just stored.
        chart->ReadText(
            ImportedChart::Write(rhythmData, importedSong->songName, ImportedSongs::kSinger, level->gameDifficultMode));
        level->customAudioClip = audioClip;
        level->customSongData = std::move(chart);
    }
    PlayConfirm();
    // Set before the panels open, since EnterGame ignores any call made in another state.
    state = State::Choosing;
    if (selectPanels) selectPanels->Show(SelectPanels::kSinger);
    eng::Ref<RhythmDataConverter> self(this);
    if (characterSelect) {
        characterSelect->Open([self] {
            if (RhythmDataConverter* converter = self.get()) converter->EnterGame();
        });
        // PLAY below stands for the panel's NEXT: it stays on every tab and keeps the panels
        // open when the ad fails, so one button goes on.
        if (characterSelect->nextButton) characterSelect->nextButton->SetActive(false);
        ShowPlayButton();
    }
    eng::Analytics::Instance().DesignEvent("DataConvert:end-load-data");
}

// The button is made on the first import and only switched on again for later ones.
void RhythmDataConverter::ShowPlayButton() {
    if (!playButton && characterSelect) {
        eng::Ref<RhythmDataConverter> self(this);
        // On the panels' top bar, facing BACK: the cells and their buttons stay clear, and it
        // stays while the player looks through the other tabs (the stage among them).
        eng::GameObject* bar = selectPanels ? eng::GameObject::Find("TopBar") : nullptr;
        eng::GameObject* parent = bar ? bar : characterSelect->gameObject();
        eng::Button* button = MenuKit::MakeButton(parent, kPlayButtonName, "PLAY",
                                                  {1.f, 1.f}, {-110.f, -50.f}, {180.f, 70.f}, MenuKit::kPlayColour, 30,
                                                  [self] {
                                                      RhythmDataConverter* c = self.get();
                                                      // Looked up again at each click, as the converter or
                                                      // the panel may be gone and the handler may be
                                                      // unset.
                                                      if (!c || !c->characterSelect || !c->characterSelect->onNext)
                                                          return;
                                                      c->characterSelect->onNext();
                                                  });
        playButton = button->gameObject();
    }
    if (playButton) playButton->SetActive(true);
}

// The state stays Choosing while the ad runs, so after a failed ad the player can press PLAY
// again. Only StartFreePlayGame, called by the reward, moves it on.
void RhythmDataConverter::EnterGame() {
    if (state != State::Choosing) return;
    eng::Ref<RhythmDataConverter> self(this);
    AdsManager* ads = AdsManager::ins.get();
    // Used for both ways to get no ad: no manager at all, or the manager reporting a failure.
    auto failed = [] {
        eng::Log::Info(kNoAdsLog);
        Toast(kNoAdsText);
    };
    if (!ads) {
        failed();
        return;
    }
    ads->ShowRewardedAd(
        [self] {
            if (RhythmDataConverter* converter = self.get()) converter->StartFreePlayGame();
        },
        failed, nullptr, true);
}

void RhythmDataConverter::StartFreePlayGame() {
    // Together with the next line this makes a start happen once: a second reward call finds
    // Starting and returns.
    if (state != State::Choosing) return;
    state = State::Starting;
    StartRoutine(StartGameRoutine(GameMode::FreePlay, false));
    eng::Analytics::Instance().DesignEvent("DataConvert:start-game");
}

// A saved choice other than the default wins. Otherwise a random stage is drawn, and the default
// map remains when there is no level controller or nothing to draw from.
std::string RhythmDataConverter::PickStage() {
    std::string stage = eng::Prefs::GetString(kMapKey, kDefaultMap);
    if (!stage.empty() && stage != kDefaultMap) return stage;
    LevelController* level = LevelController::ins.get();
    if (!level) return kDefaultMap;
    // The songs whose stages the stage panel offers: built in (not in a pack) and flagged.
    std::vector<SongPtr> staged;
    for (const SongPtr& song : level->listSong)
        if (song->isIncludeInBuild && song->isSelectBackground && song->id.rfind(ImportedSongs::kIdPrefix, 0) != 0)
            staged.push_back(song);
    // An index into `staged`, or nothing when the list is empty.
    const std::optional<std::size_t> pick = eng::Random::Default().Pick(staged);
    if (!pick) return kDefaultMap;
    stage = staged[*pick]->id;
    // Saving the draw makes it the player's stage: the next call finds it above and draws no more.
    eng::Prefs::SetString(kMapKey, stage);
    return stage;
}

// Prepares the level first and loads the scene last, either directly or from the callbacks of the
// ad.
eng::Routine RhythmDataConverter::StartGameRoutine(GameMode mode, bool isTryWeek) {
    PlayConfirm();
    if (AlphaLoading* loading = AlphaLoading::Instance()) loading->StartLoading(0.5f);
    co_await eng::WaitSeconds{1.0};
    const std::string stage = PickStage();
    eng::Log::Info("RhythmDataConverter :: stage :: " + stage);
    // The imported song is the one started, so its scores are its own; the stage choice
    // dresses it.
    if (LevelController* level = LevelController::ins.get(); level && importedSong) {
        // The list of the mode about to play, which holds the free-play-only songs.
        if (level->gameMode != mode) {
            // The mode is changed before the refresh and the refresh comes before StartGame, which
            // is given only the song's id.
            level->gameMode = mode;
            level->UpdateListSong();
        }
        level->StartGame(mode, importedSong->id, isTryWeek);
    }
    AdsManager* ads = AdsManager::ins.get();
    // Players with few games played skip this ad, and so does a game without an ads manager.
    if (PlayerStats::GetPlayGameCount() < AppConstants::LAUNCHES_BEFORE_SCENE_ADS || !ads) {
        LoadGameScene();
        co_return;
    }
    eng::Ref<RhythmDataConverter> self(this);
    ads->ShowAdsAndLoading(
        false,
        [self](bool shown) {
            if (RhythmDataConverter* converter = self.get()) converter->OnInterstitialResult(shown);
        },
        [self] {
            if (RhythmDataConverter* converter = self.get()) converter->OnInterstitialDone();
        });
}

// When the ad was shown, nothing happens yet: OnInterstitialDone loads the scene after it. When it
// was not, there is nothing to wait for.
void RhythmDataConverter::OnInterstitialResult(bool shown) {
    if (!shown) LoadGameScene();
}

void RhythmDataConverter::OnInterstitialDone() { LoadGameScene(); }

void RhythmDataConverter::LoadGameScene() {
    if (sceneLoading_) return;  // a result and a close may both ask
    // Set before the routine starts, so a second request cannot begin another load.
    sceneLoading_ = true;
    StartRoutine(LoadSceneRoutine(LevelController::GetSceneGameName()));
}

eng::Routine RhythmDataConverter::LoadSceneRoutine(std::string name) {
    std::shared_ptr<eng::SceneLoadOperation> operation = eng::SceneManager::LoadSceneAsync(name);
    if (!operation || operation->failed()) {
        Fail("the game could not be started");
        co_return;
    }
    // Held until loaded, so the overlay this converter started can be ended before the scene
    // (and this converter with it) is replaced; the overlay outlives scenes and would cover
    // the battle's touches.
    operation->allowSceneActivation = false;
    // A progress of 0.9 counts as loaded while activation is held back. The text is cut to whole
    // percents, 0.257 showing as 25%. A failed operation ends the loop too, so it cannot wait
    // forever.
    while (operation->progress() < 0.9f && !operation->failed()) {
        if (AlphaLoading* loading = AlphaLoading::Instance())
            loading->ShowCustomLoadingText(std::to_string(static_cast<int>(operation->progress() * 100.f)) + "%");
        co_await eng::WaitFrame{};
    }
    if (AlphaLoading* loading = AlphaLoading::Instance()) {
        loading->ShowCustomLoadingText(std::to_string(static_cast<int>(operation->progress() * 100.f)) + "%");
        loading->EndLoading(0.5f);
    }
    // Kept as the last step, because the scene change takes this converter with it.
    operation->allowSceneActivation = true;
}

// The common end of a failed import or start. It keeps the reason, ends the overlay, resets the
// level controller and tells the player; the Failed state lets Import run again.
void RhythmDataConverter::Fail(const std::string& why) {
    error = why;
    state = State::Failed;
    eng::Log::Error("RhythmDataConverter :: import failed :: " + why);
    if (AlphaLoading* loading = AlphaLoading::Instance()) loading->EndLoading(0.5f);
    // Needed because a failed scene load comes after AnalyzeRoutine has handed over the custom
    // clip and chart.
    if (LevelController* level = LevelController::ins.get()) level->ResetCustomSong();
    const std::string message = "The song could not be imported: " + why + ".";
    CommonPopup* popup = CommonPopup::ins.get();
    // An existing popup is used first, then a new one on the canvas found at creation; with
    // neither, the message goes out as a toast.
    if (!popup && messageCanvas) popup = CommonPopup::Create(messageCanvas.get());
    if (popup)
        popup->Show(kErrorTitle, message, "OK", [] {
            // Looked up again at the click instead of captured, as the popup may be gone by then.
            if (CommonPopup* box = CommonPopup::ins.get()) box->Hide();
        }, true);
    else
        Toast(message);
}

}  // namespace bb
