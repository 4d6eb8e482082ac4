/*
 * Builds the demo scene in code and keeps it moving to a steady beat. RegisterDemoScene hands
 * BuildDemo to the world; BuildDemo makes the stage first, then the interface, and ends the
 * loading overlay last. On the stage, one conductor component holds references to the objects it
 * drives and works out their state from the clock in each update. The interface's Play button
 * loads the same scene again, so everything here has to be able to run more than once.
 */
#include "examples/demo/DemoScene.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/core/tween/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/ParticleEmitter.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "examples/demo/DemoArt.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/scene/SceneController.h"
#include "game/state/ui/SceneLoading.h"
#include "game/state/catalogue/SongData.h"
#include "game/state/ui/ToastManager.h"

namespace demo {
namespace {

constexpr double kDemoBpm = 120.0;
// The lanes lie 1.5 apart. The tap test in Update reaches 0.7 to each side, so neighbouring lanes
// cannot both claim one touch; wider reach or closer lanes would break that.
constexpr float kLaneX[4] = {-3.6f, -2.1f, -0.6f, 0.9f};
constexpr float kReceptorY = 2.6f;
const eng::Color kLaneColors[4] = {{0.76f, 0.29f, 0.6f, 1}, {0.0f, 1.f, 1.f, 1}, {0.07f, 0.98f, 0.02f, 1},
                                   {0.98f, 0.22f, 0.25f, 1}};

// Keeps the demo alive on a 120 bpm beat: the backdrop glows, the singer sings, sparks fly,
// and a lane key or tap on a receptor makes it jump.
class DemoConductor : public eng::Component {
public:
    // BuildDemoScene fills these references. Update tests each one before using it, so an object
    // that has gone simply drops out of the show.
    eng::Ref<eng::Camera> camera;
    eng::Ref<eng::Animator> singer;
    eng::Ref<eng::ParticleEmitter> sparks;
    eng::Ref<eng::GameObject> receptors[4];
    eng::Ref<eng::GameObject> notes[4];
    eng::Ref<eng::AudioSource> metronome;
    std::shared_ptr<eng::AudioClip> tick, accent;

protected:
    void Update() override {
        // At 2.25 seconds this gives 4.5 beats: beat 4, phase 0.5. Everything follows from the
        // clock and not from summed frame times, so a slow frame causes no drift.
        double beats = eng::Time::timeAsDouble() * kDemoBpm / 60.0;
        long long beat = static_cast<long long>(beats);
        double phase = beats - static_cast<double>(beat);
        // The glow is 1 on the beat and fades fast: about 0.05 halfway to the next one.
        float glow = static_cast<float>(std::exp(-6.0 * phase));
        if (camera) camera->backgroundColor = eng::Color(0.09f + 0.2f * glow, 0.06f + 0.08f * glow, 0.16f + 0.3f * glow, 1);
        // Testing for a change, not for the next number, means a frame that skips several beats
        // triggers one round of sound and sparks, and not a burst to catch up.
        if (beat != lastBeat_) {
            lastBeat_ = beat;
            if (singer) singer->SetTrigger("Sing");
            if (sparks) sparks->Emit(12);
            if (metronome) metronome->PlayOneShot(beat % 4 == 0 ? accent : tick, 0.5f);
        }
        // One note per lane climbs to its receptor each bar, a beat apart.
        for (int lane = 0; lane < 4; ++lane) {
            if (!notes[lane]) continue;
            // The lane number shifts the phase. At 4.5 beats lane 0 is at 0.125 of its climb and
            // lane 3 at 0.875, so lane 3 arrives first and lane 0 last. On arrival the remainder
            // wraps to 0 and the note starts again from the bottom.
            double t = std::fmod(beats + lane, 4.0) / 4.0;
            notes[lane]->transform().setPosition({kLaneX[lane], -4.5f + static_cast<float>(t) * (kReceptorY + 4.5f), 0});
        }
        for (int lane = 0; lane < 4; ++lane) {
            if (!receptors[lane]) continue;
            for (const eng::Touch& touch : eng::Input::touches()) {
                // Just the first frame of a touch counts, so a held finger does not restart the
                // jump in every update.
                if (touch.phase != eng::TouchPhase::Began || !camera) continue;
                glm::vec3 p = camera->ScreenToWorldPoint({touch.position, 0});
                if (std::abs(p.x - kLaneX[lane]) < 0.7f && std::abs(p.y - kReceptorY) < 0.9f) Pulse(lane);
            }
        }
    }

private:
    // The caller must have checked that the lane's receptor is still there.
    void Pulse(int lane) {
        eng::Transform& t = receptors[lane]->transform();
        // Without the reset, a second hit within the quarter second would start from a scale the
        // first one had left stretched.
        t.setLocalScale(glm::vec3(1.f));
        eng::DOPunchScale(t, glm::vec3(0.3f), 0.25f);
    }
    // Beats count from 0, so -1 makes the first update count as a new beat.
    long long lastBeat_ = -1;
};

// A short decaying tone: the demo's metronome.
std::shared_ptr<eng::AudioClip> MakeClick(const char* name, double hz) {
    const int rate = eng::kAudioSampleRate;
    // A twentieth of a second in two interleaved channels: at a rate of 48000 that would be 2400
    // frames and 4800 samples.
    std::vector<float> samples(static_cast<size_t>(rate / 20) * 2);
    for (size_t i = 0; i < samples.size() / 2; ++i) {
        double t = static_cast<double>(i) / rate;
        // The decay brings the level from at most 0.6 down to about 0.03 at the end, so the cut
        // there is barely heard.
        float v = static_cast<float>(std::sin(2 * 3.14159265358979 * hz * t) * std::exp(-t * 60.0) * 0.6);
        samples[2 * i] = samples[2 * i + 1] = v;
    }
    return eng::AudioClip::FromSamples(name, samples);
}

std::shared_ptr<eng::AnimatorController> SingerController() {
    // Idle shows 2 frames at 4 a second, one 0.5 second beat per loop. Sing shows 4 frames at 16 a
    // second, 0.25 seconds, so it is over well before the next beat triggers it again. Changing
    // the tempo or the frame rates shifts this fit.
    auto controller = eng::AnimatorController::FromJson(R"({
        "parameters": [{"name": "Sing", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "frames": ["closed", "half"], "frameRate": 4, "loop": true},
            {"name": "Sing", "frames": ["half", "open", "open", "half"], "frameRate": 16, "loop": false}
        ],
        "transitions": [
            {"from": "*", "to": "Sing", "conditions": [{"parameter": "Sing"}]},
            {"from": "Sing", "to": "Idle"}
        ]
    })", "demo-singer");
    eng::Color skin{1.f, 0.8f, 0.55f, 1};
    // The keys have to match the frame names in the states above. The half-open face is drawn once
    // and serves both states.
    controller->SetSprites({{"closed", MakeSingerSprite(128, skin, 0.f)},
                            {"half", MakeSingerSprite(128, skin, 0.45f)},
                            {"open", MakeSingerSprite(128, skin, 1.f)}});
    return controller;
}

void BuildDemoScene() {
    // The camera is placed and sized before anything else because the lane key points further down
    // are worked out through it.
    eng::GameObject* camObject = eng::GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform().setPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<eng::Camera>();
    camera->orthographicSize = 5.f;

    eng::GameObject* conductorObject = eng::GameObject::Create("Conductor");
    auto* conductor = conductorObject->AddComponent<DemoConductor>();
    conductor->camera = camera;
    conductor->metronome = conductorObject->AddComponent<eng::AudioSource>();
    conductor->tick = MakeClick("tick", 880.0);
    conductor->accent = MakeClick("accent", 1320.0);

    for (int lane = 0; lane < 4; ++lane) {
        eng::GameObject* receptor = eng::GameObject::Create("Receptor" + std::to_string(lane));
        receptor->transform().setPosition({kLaneX[lane], kReceptorY, 0});
        auto* r = receptor->AddComponent<eng::SpriteRenderer>();
        r->sprite = MakeArrowSprite(lane, 96, eng::Color(0.55f, 0.6f, 0.7f, 1));
        r->sortingOrder = 1;
        conductor->receptors[lane] = receptor;

        // The note gets no position here; the conductor places it in its first update.
        eng::GameObject* note = eng::GameObject::Create("Note" + std::to_string(lane));
        auto* n = note->AddComponent<eng::SpriteRenderer>();
        n->sprite = MakeArrowSprite(lane, 96, kLaneColors[lane]);
        n->sortingOrder = 2;
        conductor->notes[lane] = note;

        // Update looks at touches alone, so each lane key is given the screen point of its
        // receptor, where a press can count as a tap.
        glm::vec3 screen = camera->WorldToScreenPoint({kLaneX[lane], kReceptorY, 0});
        eng::Input::SetLaneKeyPoint(lane, {screen.x, screen.y});
    }

    eng::GameObject* singer = eng::GameObject::Create("Singer");
    singer->transform().setPosition({-6.8f, -1.2f, 0});
    singer->transform().setLocalScale(glm::vec3(1.2f));
    // No sprite is set on the renderer, as the singer's pictures come with the animator's
    // controller.
    singer->AddComponent<eng::SpriteRenderer>();
    auto* animator = singer->AddComponent<eng::Animator>();
    animator->SetController(SingerController());
    conductor->singer = animator;

    eng::GameObject* sparks = eng::GameObject::Create("Sparks");
    sparks->transform().setPosition({-6.8f, 0.6f, 0});
    auto* emitter = sparks->AddComponent<eng::ParticleEmitter>();
    emitter->sprite = MakeDotSprite(16);
    // The emitter stays quiet by itself; its sparks come from the conductor's burst on each beat.
    emitter->playOnAwake = false;
    emitter->startLifetime = 0.8f;
    emitter->startColor = eng::Color(1.f, 0.85f, 0.3f, 1);
    emitter->startVelocityMin = {-2.f, 1.f};
    // The fastest spark rises at 4 against a pull of 6, so it peaks after about 0.67 seconds, 1.33
    // units up, and is already falling when its 0.8 seconds end.
    emitter->startVelocityMax = {2.f, 4.f};
    emitter->gravity = {0, -6.f};
    emitter->startSize = 0.18f;
    emitter->sortingOrder = 3;
    conductor->sparks = emitter;
}

// Makes a child object with a rect placed by anchors (0..1 of the parent) and a size.
eng::RectTransform* Place(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
                          glm::vec2 position, glm::vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rect = eng::RectTransform::Of(go);
    // With both anchors on one point the rect does not stretch with its parent, so the size delta
    // set below is its plain size. Anchor and pivot {1, 1} with position {-40, -30} put its top
    // right corner 40 left of and 30 below the parent's.
    rect->SetAnchors(anchor, anchor);
    rect->setPivot(pivot);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
    return rect;
}

eng::Text* AddText(eng::GameObject* parent, const std::string& name, const std::string& text, int size,
                   eng::TextAnchor alignment) {
    // The text gets a child of its own that fills the parent, so it can lie over a picture the
    // parent carries.
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    eng::RectTransform::Of(go)->StretchToParent();
    auto* t = go->AddComponent<eng::Text>();
    t->setText(text);
    t->setFontSize(size);
    t->alignment = alignment;
    // The label covers its parent, so it has to let clicks through to the button face beneath it.
    t->raycastTarget = false;
    return t;
}

void BuildDemoInterface() {
    eng::GameObject* canvasObject = eng::GameObject::Create("Canvas");
    auto* scaler = canvasObject->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The offsets below are laid out for this size. The song list ends 540 from the top, which is
    // 180 from the bottom, and the button's top edge is at 104, so the two stay apart.
    scaler->referenceResolution = {1280.f, 720.f};
    canvasObject->AddComponent<eng::Canvas>();
    canvasObject->AddComponent<bb::ToastHolder>();

    auto* title = Place(canvasObject, "Title", {1, 1}, {1, 1}, {-40, -30}, {460, 80});
    AddText(title->gameObject(), "TitleText", "<color=#ffcc33>Beat</color> <color=#66e0ff>Bout</color>", 60,
            eng::TextAnchor::MiddleRight)->bold = true;
    auto* hint = Place(canvasObject, "Hint", {1, 1}, {1, 1}, {-40, -110}, {460, 30});
    AddText(hint->gameObject(), "HintText", "Lane keys <color=#ffffff>D F J K</color> or the arrows", 20,
            eng::TextAnchor::MiddleRight)->setColor({0.75f, 0.75f, 0.85f, 1});

    // The song list: every catalogue song, recycled rows.
    auto* listRect = Place(canvasObject, "SongList", {1, 1}, {1, 1}, {-40, -160}, {460, 380});
    auto* list = listRect->gameObject()->AddComponent<eng::RecyclingListView>();
    list->cellSize = 56.f;
    list->spacing = 6.f;
    auto songs = bb::SongData::LoadBuiltIn();
    // The factory makes a row without content. Rows are reused as the list scrolls, so whatever
    // differs between songs belongs in the binder.
    list->SetCellFactory([](eng::RectTransform& content) {
        eng::GameObject* cell = eng::GameObject::Create("Row", content.gameObject());
        auto* bg = cell->AddComponent<eng::Image>();
        bg->setColor({0.2f, 0.16f, 0.32f, 0.9f});
        AddText(cell, "Label", "", 22, eng::TextAnchor::MiddleLeft);
        return cell;
    });
    // The binder runs after this function has returned, so it captures the songs by value. It
    // replaces the whole label, which leaves nothing of the song the row showed before.
    list->SetBinder([songs](eng::GameObject& cell, int row) {
        const auto& song = songs->listSong[static_cast<size_t>(row)];
        if (auto* label = cell.GetComponentInChildren<eng::Text>())
            label->setText("   " + song->songName + "  <color=#9a9ab8>" + song->singer + "</color>");
    });
    // The count comes last, when the list already has the means to make and fill rows. It also
    // keeps the binder's row index within the song list.
    list->SetCount(static_cast<int>(songs->listSong.size()));

    // A button that answers in the status line.
    auto* buttonRect = Place(canvasObject, "PlayButton", {1, 0}, {1, 0}, {-40, 40}, {220, 64});
    auto* face = buttonRect->gameObject()->AddComponent<eng::Image>();
    face->setColor({0.95f, 0.45f, 0.2f, 1});
    auto* button = buttonRect->gameObject()->AddComponent<eng::Button>();
    button->targetGraphic = face;
    AddText(buttonRect->gameObject(), "Label", "Play", 30, eng::TextAnchor::MiddleCenter)->bold = true;
    auto* statusRect = Place(canvasObject, "Status", {1, 0}, {1, 0}, {-280, 40}, {400, 64});
    // Held as a reference that can be tested, since the click handler uses it long after this
    // function ends.
    eng::Ref<eng::Text> status = AddText(statusRect->gameObject(), "StatusText", "", 22, eng::TextAnchor::MiddleRight);
    // A scene change behind the loading overlay (and the interstitial gate) back to this scene.
    auto* scenes = canvasObject->AddComponent<bb::SceneController>();
    button->onClick.Subscribe([status, ctrl = eng::Ref<bb::SceneController>(scenes)] {
        if (status) status->setText("Loading...");
        if (ctrl) ctrl->LoadScene(kDemoScene);
    });
}

void BuildDemo() {
    // The advertising facade is placed in the first scene; the first copy keeps itself.
    eng::GameObject::Create("AdsManager")->AddComponent<bb::AdsManager>();
    // The stage comes before the interface, and the overlay is ended after both, so the player
    // does not see a scene half built.
    BuildDemoScene();
    BuildDemoInterface();
    bb::SceneLoading::Instance()->EndLoading();
}

}  // namespace

// The Play button loads by this same name, so both must keep using kDemoScene.
void RegisterDemoScene(eng::World& world) { world.RegisterScene(kDemoScene, BuildDemo); }

}  // namespace demo
