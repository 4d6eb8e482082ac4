#pragma once
// Makes a playable song of a music file the player names: the file is decoded (mp3 or wave),
// its beats and onsets found by the rhythm analyzer, a chart made of them and the song kept in
// free play (ImportedSongs); then the singer panel opens, and its Play button asks for a
// rewarded ad after which the song starts in free play on the stored stage choice (a random
// song's stage, kept, when there is none).
//
// A file that cannot be used (missing, a folder, empty, not audio, broken, too short or too
// long, no beats) ends the import with a message box and `error` set; the screen under it
// stays as it was and nothing is stored.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/RhythmAnalyzer.h"
#include "engine/core/Core.h"
#include "game/state/catalogue/GameMode.h"
#include "game/state/catalogue/Song.h"

namespace eng {
class AudioClip;
}

namespace bb {

class CharacterSelect;
class SelectPanels;

class RhythmDataConverter : public eng::Component {
public:
    static constexpr int kAnalysisSetting = 5;
    static constexpr double kMinSeconds = 5.0;
    static constexpr double kMaxSeconds = 10.0 * 60.0;
    static constexpr const char* kFileLoadErrorLog = "File load error.\n";
    static constexpr const char* kNoAdsLog = "No ads avaiable now";
    static constexpr const char* kNoAdsText = "No ads! Please try again later!";
    static constexpr const char* kErrorTitle = "IMPORT FAILED";
    static constexpr const char* kPlayButtonName = "BtnImportPlay";

    enum class State { Idle, Loading, Analysing, Choosing, Starting, Failed };

    eng::Ref<eng::RhythmAnalyzer> analyzer;
    std::shared_ptr<eng::AudioClip> audioClip;
    eng::RhythmData rhythmData;
    eng::Ref<CharacterSelect> characterSelect;
    eng::Ref<SelectPanels> selectPanels;  // shows the singer panel's canvas; may be unset
    eng::Ref<eng::GameObject> playButton;  // on the singer panel while the import waits on it
    eng::Ref<eng::GameObject> messageCanvas;  // where the message box goes when none is up
    SongPtr importedSong;
    State state = State::Idle;
    std::string error;  // why the import failed, for the player

    // Makes the converter in the mode-select scene that is active, over its singer panel; null
    // when that screen is not up.
    static RhythmDataConverter* CreateOnModeSelect();

    void StartLoadData() {}
    // The one entry: load `file`, analyse it and open the singer panel.
    void Import(const std::filesystem::path& file);

    eng::Routine LoadAudioRoutine(std::filesystem::path file,
                                  std::function<void(std::shared_ptr<eng::AudioClip>)> onComplete);
    eng::Routine AnalyzeRoutine();
    void EnterGame();
    void StartFreePlayGame();
    void LoadGameScene();
    void OnInterstitialResult(bool shown);
    void OnInterstitialDone();

private:
    eng::Routine StartGameRoutine(GameMode mode, bool isTryWeek);
    eng::Routine LoadSceneRoutine(std::string name);
    void Fail(const std::string& why);
    void ShowPlayButton();
    // The stage of this entry: the stored choice, else a random built-in song's, stored.
    static std::string PickStage();

    std::filesystem::path file_;
    bool sceneLoading_ = false;
};

}  // namespace bb
