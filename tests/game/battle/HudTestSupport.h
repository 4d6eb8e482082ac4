#pragma once
// Helpers of the HUD tests: a battle scene driven through its buttons and keys, and a bare
// health bar with its pictures beside a stage of two singers with faces of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BattleTestSupport.h"
#include "JudgeFixture.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/UI.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/stage/content/MapData.h"

namespace bb::test {

// A whole battle whose HUD is worked like a player would: pointer clicks, taps and keys.
class HudBattleTest : public BattleTest {
protected:
    // Press and release over a button, each seen in its own frame.
    void Click(eng::Button* button) {
        ASSERT_NE(button, nullptr);
        const glm::vec2 at = eng::RectTransform::Of(button->gameObject())->GetScreenBounds().center();
        eng::Input::InjectPointer(true, at);
        Tick();
        eng::Input::InjectPointer(false, at);
        Tick();
    }
    void Touch(eng::Button* button) {
        ASSERT_NE(button, nullptr);
        const glm::vec2 at = eng::RectTransform::Of(button->gameObject())->GetScreenBounds().center();
        eng::Input::InjectTouch(7, eng::TouchPhase::Began, at);
        Tick();
        eng::Input::InjectTouch(7, eng::TouchPhase::Ended, at);
        Tick();
    }
    void Key(SDL_Keycode key) {
        eng::Input::InjectKey(key, true);
        Tick();
        eng::Input::InjectKey(key, false);
        Tick();
    }
    GameUI& Hud() { return *battle->gameUI; }
    bool PausePanelShown() { return Hud().gPausePanel && Hud().gPausePanel->activeSelf(); }
};

// A sprite to tell faces apart by.
inline std::shared_ptr<eng::Sprite> Face(const std::string& name, int w = 40, int h = 40) {
    return eng::Sprite::Create(eng::Texture::Solid(w, h, 0xffffffffu, name), {0, 0, w, h}, {0.5f, 0.5f}, 100.f, name);
}

// The judging fixture's controller with a stage of two singers, and a health bar with its fill,
// slider, icons, number and both colour halves.
class HudBarTest : public JudgeFixture {
protected:
    void SetUp() override {
        JudgeFixture::SetUp();
        stage = eng::GameObject::Create("Stage")->AddComponent<MapData>();
        me = Singer("Me", eng::Color{0.2f, 0.7f, 1.f, 1.f});
        op = Singer("Op", eng::Color{1.f, 0.3f, 0.3f, 1.f});
        stage->myPlayer = me;
        stage->opPlayer = op;
        battle->mapData = stage;

        eng::GameObject* root = health->gameObject();
        auto image = [root](const char* name) {
            return eng::GameObject::Create(name, root)->AddComponent<eng::Image>();
        };
        health->myHealthImage = image("PlayerHealth");
        health->opHealthImage = image("OpponentHealth");
        health->fillImage = health->opHealthImage;
        health->iconSlider = eng::GameObject::Create("IconSlider", root)->AddComponent<eng::Slider>();
        health->myIcon = image("PlayerIcon");
        health->opIcon = image("OpponentIcon");
        health->txtHealth = eng::GameObject::Create("HealthText", root)->AddComponent<eng::Text>();
    }

    Character* Singer(const std::string& name, eng::Color barColour) {
        auto* singer = eng::GameObject::Create(name)->AddComponent<Character>();
        singer->icon = Face(name + "-icon");
        singer->iconDie = Face(name + "-die");
        singer->isCustomHealthBarColor = true;
        singer->healthBarColor = barColour;
        return singer;
    }

    static std::string FaceOf(const eng::Ref<eng::Image>& icon) {
        return icon && icon->sprite() ? icon->sprite()->name : "";
    }

    MapData* stage = nullptr;
    Character* me = nullptr;
    Character* op = nullptr;
};

}  // namespace bb::test
