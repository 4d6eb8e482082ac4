#pragma once
// The duel's two highways without a song: the battle's judge fixture with the duel's
// controller, the lower tap line at -4.2 and the upper one at +4.2, the upper half's anchors,
// container and far end line, the shared bar, and a match of chosen totals. Notes are placed
// by their distance before their own half's line.
#include <memory>

#include "game/battle/JudgeFixture.h"
#include "game/battle/hud/bars/TwoDuelerHealthBar.h"
#include "game/modes/duel/TwoDuelerGameController.h"
#include "game/modes/duel/TwoDuelerPlayerStats.h"

namespace bb::test {

class DuelFixture : public JudgeFixture {
protected:
    static constexpr float kDuelLine = 4.2f;

    GameController* MakeBattle(eng::GameObject* object) override {
        return object->AddComponent<TwoDuelerGameController>();
    }

    void SetUp() override {
        JudgeFixture::SetUp();
        duel = static_cast<TwoDuelerGameController*>(battle);
        AppConstants::ResetToDefaults();
        duel->InitTapAreaOffsets();
        battle->tTapArea->transform().setPosition({0.f, -kDuelLine, 0.f});
        eng::GameObject* upper = eng::GameObject::Create("TapArea2");
        upper->transform().setPosition({0.f, kDuelLine, 0.f});
        battle->tTapArea2 = upper;
        duel->boxsContainer2 = eng::GameObject::Create("BoxsContainer2");
        for (size_t lane = 0; lane < 4; ++lane) {
            eng::GameObject* receptor = eng::GameObject::Create("Lane" + std::to_string(lane), upper);
            receptor->transform().setLocalPosition({kLaneX[lane], 0.f, 0.f});
            battle->listNoteTargetEffect.emplace_back(receptor);
            eng::GameObject* anchor = eng::GameObject::Create("Anchor2" + std::to_string(lane));
            anchor->transform().setPosition({kLaneX[lane], -0.8f, 0.f});
            duel->defaulBoxPos2[lane] = anchor;
            battle->defaulBoxPos[lane]->transform().setPosition({kLaneX[lane], 0.8f, 0.f});
        }
        eng::GameObject* bottom2 = eng::GameObject::Create("Bottom2");
        bottom2->transform().setPosition({0.f, 7.f, 0.f});
        duel->bottom2Transform = bottom2;
        bar = eng::GameObject::Create("SharedBar")->AddComponent<TwoDuelerHealthBar>();
        battle->healthBar = bar;
        // At the duel's base speed the judge window is one unit.
        battle->boxSpeed = AppConstants::TWO_PLAYER_BASE_NOTE_SPEED;
        SetMatch(20, 20);
    }

    void SetMatch(int firstUnits, int secondUnits) {
        duel->match = std::make_shared<TwoDuelerMatch>(
            std::make_shared<TwoDuelerPlayerStats>("Player 1", "P1", firstUnits, firstUnits),
            std::make_shared<TwoDuelerPlayerStats>("Player 2", "P2", secondUnits, secondUnits));
    }

    static float LineOf(bool upper) { return upper ? kDuelLine : -kDuelLine; }

    // A note of a half whose head is `before` units short of that half's line (negative: past it).
    BoxBase* SpawnOn(bool upper, int lane, float before, float size = AppConstants::NOTE_SIZE, bool opponent = false) {
        eng::GameObject* object = battle->GetBoxObject(1, size, lane, "", !opponent);
        BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
        if (!box) return nullptr;
        eng::GameObject* container = duel->GetBoxsContainer(upper);
        object->transform().SetParent(&container->transform(), false);
        box->isNoteDownToUp = upper;
        const float y = upper ? kDuelLine - before : -kDuelLine + before;
        const float containerY = container->transform().position().y;
        ++spawned_;
        box->initBox(spawned_, 1, lane, lane, opponent, true, "", 1.f, 0.f,
                     {kLaneX[static_cast<size_t>(lane)], y - containerY, 0.f}, 0.f, lane);
        box->setScaleBox(size, 1);
        return box;
    }

    // A press on a lane at a height of the screen, down one frame and up the next.
    void PressAt(int lane, float worldY, int finger = 1) {
        Touch(finger, eng::TouchPhase::Began, kLaneX[static_cast<size_t>(lane)], worldY);
        Frame();
        Touch(finger, eng::TouchPhase::Ended, kLaneX[static_cast<size_t>(lane)], worldY);
        Frame();
    }

    ITwoDuelerPlayerStats& First() { return duel->match->FirstPlayer(); }
    ITwoDuelerPlayerStats& Second() { return duel->match->SecondPlayer(); }

    TwoDuelerGameController* duel = nullptr;
    TwoDuelerHealthBar* bar = nullptr;

private:
    int spawned_ = 1000;
};

}  // namespace bb::test
