/*
 * Builds the chart maker's objects in code and wires them together. One object carries the audio
 * source, beat processor, recorder and recording, linked through their public references; a second
 * one fills the song shelf from a row template. Nothing is recorded until the caller of Build uses
 * the returned BeatRecording to call Begin.
 */
#include "game/modes/skystep/tools/ChartMakerScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/UI.h"
#include "game/modes/skystep/tools/BeatRecording.h"
#include "game/modes/skystep/tools/BeatTrackProcessor.h"
#include "game/modes/skystep/tools/DNBGenerateDataController.h"
#include "game/modes/skystep/tools/SongHolder.h"
#include "game/modes/skystep/tools/SongManager.h"
#include "game/state/scene/SceneObjectPool.h"
#include "game/state/ui/UiHelper.h"
#include "game/screens/home/MenuKit.h"

namespace bb {

namespace {

// A shelf row: the song's name and its three stars, placed below the rows before it.
eng::GameObject* BuildSongRow(eng::GameObject* parent) {
    // The child count is read before the new row is added, so the first row sits at 0 and the
    // third, with two rows before it, at -100. Rows 44 high at steps of 50 leave a gap of 6.
    const float y = -50.f * static_cast<float>(parent ? parent->transform().childCount() : 0);
    eng::GameObject* row = MenuKit::Place(parent, "SongHolder", {0.5f, 1.f}, {0.f, y}, {900.f, 44.f});
    auto* holder = row->AddComponent<SongHolder>();
    holder->songName = MenuKit::Title(row, "SongName", "", 28);
    for (int i = 0; i < 3; ++i) {
        // The three stars get x offsets of -120, -80 and -40. They start in the row's inactive
        // colour and are recoloured when SetSong runs.
        eng::GameObject* star = MenuKit::Panel(row, "Star" + std::to_string(i), {1.f, 0.5f},
                                               {-120.f + 40.f * static_cast<float>(i), 0.f}, {30.f, 30.f},
                                               holder->inactiveStars);
        holder->stars[static_cast<std::size_t>(i)] = star->GetComponent<eng::Image>();
    }
    return row;
}

}  // namespace

// The scene callback drops the pointer Build returns, so code that opens the scene by name has to
// look up the BeatRecording itself.
void ChartMakerScene::Register() { eng::SceneManager::Register(kSceneName, [] { Build(); }); }

BeatRecording* ChartMakerScene::Build() {
    eng::GameObject* canvas =
        MenuKit::CreateScreen("ChartMakerCanvas", {0.09f, 0.12f, 0.2f, 1.f}, {0.2f, 0.1f, 0.3f, 1.f});
    MenuKit::Title(MenuKit::Place(canvas, "TitleBox", {0.5f, 0.8f}, {0.f, 0.f}, {900.f, 80.f}), "Title",
                   "Chart maker", 48);
    // Plain text: a shadow copy would keep the first line while this one changes.
    eng::Text* status = UiHelper::Label(MenuKit::Place(canvas, "StatusBox", {0.5f, 0.6f}, {0.f, 0.f}, {1100.f, 60.f}),
                                        "Status", "Waiting for a song", 32);

    eng::GameObject* maker = eng::GameObject::Create("DNBGenerateDataController");
    auto* source = maker->AddComponent<eng::AudioSource>();
    auto* processor = maker->AddComponent<BeatTrackProcessor>();
    auto* recorder = maker->AddComponent<DNBGenerateDataController>();
    // Both references are needed before Begin, which fails at once when either is null.
    recorder->audioSource = source;
    recorder->audioProcessor = processor;
    auto* recording = maker->AddComponent<BeatRecording>();
    recording->recorder = recorder;
    recording->statusText = status;

    eng::GameObject* shelf = MenuKit::Place(canvas, "SongShelf", {0.5f, 0.3f}, {0.f, 0.f}, {900.f, 200.f});
    // Filled in before it wakes, as it builds its rows then.
    eng::GameObject* managerObject = eng::GameObject::Create("SongManager");
    // SongManager's Awake returns without making rows when it has no template, so adding the
    // component to an active object would leave the shelf empty.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<SongManager>();
    manager->contentHolder = shelf;
    manager->songHolderTemplate = std::make_shared<ObjectTemplate>(BuildSongRow);
    managerObject->SetActive(true);
    return recording;
}

}  // namespace bb
