#pragma once
// A song of the battle held still (the tutorial pause: no spawning, no automatic camera turns,
// but the camera still follows objects), with a stage of singers made in code: the player "pl"
// right of the opponent "op", the partner "pt" between them, and one more singer per side
// waiting hidden in its list ("pl2", "op2", "pt2"). Every singer knows the clips "idle", "hey"
// and "win". The stage also holds two lyric labels: "InGameShowText" (hidden) and
// "Lyrics/Top".
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/battle/stage/characters/Character.h"
#include "game/modes/textgame/TextAnimation.h"
#include "game/music/events/NoteEventItem.h"

namespace bb::test {

inline std::shared_ptr<eng::AnimatorController> SingerClips() {
    auto c = eng::AnimatorController::FromJson(R"({"states": [
        {"name": "idle", "frames": ["f"]},
        {"name": "hey", "frames": ["f", "f", "f", "f"], "frameRate": 4, "loop": false},
        {"name": "win", "frames": ["f", "f"], "frameRate": 2, "loop": false}]})",
                                               "singer");
    c->SetSprites({{"f", eng::Sprite::Create(eng::Texture::Solid(4, 4, 0xffffffffu, "f"), {0, 0, 4, 4})}});
    return c;
}

class EventsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Free play: the story's first song would bring the tutorial, which pauses by itself.
        StartSong("battle-basic", GameMode::FreePlay);
        RunToMusicStart();
        ASSERT_TRUE(battle->mapData) << "the stage never loaded";
        // The intro zoom has run its course by the time the music starts.
        ASSERT_FALSE(battle->isFocusLocked);
        battle->PauseTutorial();
        ASSERT_EQ(battle->gameState, GameState::PAUSE_TUTORIAL);

        MapData& stage = *battle->mapData;
        pl = AddSinger("pl", {1.6f, 0.3f});
        op = AddSinger("op", {-1.6f, 0.3f});
        pt = AddSinger("pt", {0.f, 0.75f});
        pl2 = AddSinger("pl2", {1.6f, 0.3f}, false);
        op2 = AddSinger("op2", {-1.6f, 0.3f}, false);
        pt2 = AddSinger("pt2", {0.f, 0.75f}, false);
        stage.myPlayer = pl;
        stage.opPlayer = op;
        stage.partnerPlayer = pt;
        stage.myPlayers = {pl, pl2};
        stage.opPlayers = {op, op2};
        stage.partnerPlayers = {pt2};  // the partner on stage is not listed yet

        hiddenLabel = AddLabel("InGameShowText", stage.gameObject());
        hiddenLabel->gameObject()->SetActive(false);
        eng::GameObject* lyrics = eng::GameObject::Create("Lyrics", stage.gameObject());
        topLabel = AddLabel("Top", lyrics);

        baseCamera = battle->baseCameraSize;
        baseStage = battle->baseMapScale;
        backgroundStart = battle->background->transform().position();
    }

    Character* AddSinger(const std::string& name, glm::vec2 at, bool shown = true) {
        eng::GameObject* go = eng::GameObject::Create(name, battle->mapData->gameObject());
        go->transform().setPosition({at.x, at.y, 0.f});
        auto* sprite = go->AddComponent<eng::SpriteRenderer>();
        sprite->sprite = eng::Sprite::Create(eng::Texture::Solid(100, 200, 0xffffffffu), {0, 0, 100, 200}, {0.5f, 0.f});
        go->AddComponent<eng::Animator>()->SetController(SingerClips());
        auto* singer = go->AddComponent<Character>();
        go->SetActive(shown);
        return singer;
    }

    static TextAnimation* AddLabel(const std::string& name, eng::GameObject* parent) {
        eng::GameObject* go = eng::GameObject::Create(name, parent);
        eng::RectTransform::Of(go);
        go->AddComponent<eng::Text>();
        return go->AddComponent<TextAnimation>();
    }

    // A chart event as the chart names it ("Add Camera Zoom"), its values read as written.
    static VOX::NoteEventItem Event(const std::string& name, const std::string& value1, const std::string& value2) {
        return VOX::NoteEventItem(-1, name + "-" + value1 + "-" + value2, name, value1, value2, true,
                                  VOX::GameEventType::DATA_MUSIC_TRIGGER);
    }

    static bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

    static std::string NameOf(const eng::Ref<Character>& c) { return c ? c->gameObject()->name() : "none"; }

    std::vector<Character*> Singers() const { return {pl, op, pt, pl2, op2, pt2}; }

    int Frames(float seconds) const { return static_cast<int>(std::ceil(seconds / kFrame)) + 2; }

    float Beat() const { return battle->musicController->timePerBeat; }

    Character *pl = nullptr, *op = nullptr, *pt = nullptr, *pl2 = nullptr, *op2 = nullptr, *pt2 = nullptr;
    TextAnimation* hiddenLabel = nullptr;
    TextAnimation* topLabel = nullptr;
    float baseCamera = 0.f, baseStage = 0.f;
    glm::vec3 backgroundStart{0.f};
};

}  // namespace bb::test
