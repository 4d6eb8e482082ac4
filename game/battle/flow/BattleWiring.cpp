/*
 * Joins a battle's controller to the pieces around it in both directions: the pieces read the
 * controller through one shared view, and their events run calls on it. View and subscriptions sit
 * in a links component, added to the battle's object on first use, so they share that object's
 * life. The hooks that act on the battle capture a reference to it and test it at each call. The
 * battle's own links are made first, then whole object trees are searched for known piece types:
 * the HUD's tree at the start, a stage's tree each time one is ready.
 */
#include "game/battle/flow/BattleWiring.h"

#include <algorithm>
#include <vector>

#include "engine/render/camera/Camera.h"
#include "game/Game.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/hud/bars/HealthBarAnimation.h"
#include "game/battle/hud/bars/MusicTimeBar.h"
#include "game/battle/hud/bars/PlayerHealth2.h"
#include "game/battle/lucky/LuckyItemController.h"
#include "game/battle/panels/GameOverController.h"
#include "game/battle/panels/ReplayGame.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/battle/panels/VOXWeekClear.h"
#include "game/battle/props/OnTapSprite.h"
#include "game/battle/stage/content/MapData.h"
#include "game/music/events/DataEventHandler.h"
#include "game/music/events/EventHandler.h"
#include "game/music/playback/MusicController.h"
#include "game/music/triggers/TimeMusicTrigger.h"
#include "game/services/packs/AssetDeliveryDownload.h"
#include "game/battle/stage/setup/MapDataLoader.h"
#include "game/battle/stage/setup/StageSetup.h"
#include "game/state/ui/CommonPopup.h"
#include "game/state/ui/SceneLoading.h"

namespace bb {

namespace {

using BattleRef = eng::Ref<GameController>;

// Each getter tests the reference first and gives a neutral answer once the battle is gone:
// PREPARING, false, null or 0. Pieces hold the view by shared pointer and may outlive the battle,
// so they can ask without a check of their own. Nothing is cached, so a changed song, stage or
// state shows at the next call.
class ControllerView final : public IBattleView {
public:
    explicit ControllerView(GameController& battle) : battle_(&battle) {}

    bool HasBattle() const override { return static_cast<bool>(battle_); }
    GameState State() const override { return battle_ ? battle_->gameState : GameState::PREPARING; }
    bool IsTwoDuelerMode() const override { return battle_ && battle_->isTwoDuelerMode; }
    bool IsNoteDownToUp() const override { return battle_ && battle_->isNoteDownToUp; }
    MapData* Stage() const override { return battle_ ? battle_->mapData.get() : nullptr; }
    MusicController* Music() const override { return battle_ ? battle_->musicController.get() : nullptr; }
    SongPtr CurrentSong() const override { return battle_ ? battle_->currentSong : nullptr; }
    eng::GameObject* TapArea(int index) const override {
        if (!battle_) return nullptr;
        // Index 0 is the first tap area; every other value gives the second.
        return (index == 0 ? battle_->tTapArea : battle_->tTapArea2).get();
    }
    HealthBar* Health() const override { return battle_ ? battle_->healthBar.get() : nullptr; }
    eng::Camera* MainCamera() const override { return battle_ ? battle_->mainCamera.get() : nullptr; }
    float NoteSpeed() const override { return battle_ ? battle_->GetNoteSpeed() : 0.f; }
    eng::GameObject* LaneAnchor(int lane) const override {
        // The range test must come before the cast below: lane -1 would turn into a huge index
        // there, while here it gives null.
        if (!battle_ || lane < 0 || lane >= GameController::kLaneCount) return nullptr;
        // The anchors depend on the direction the notes travel, so the set is picked at each call
        // and not kept.
        return battle_->GetDefaultBoxPos(battle_->isNoteDownToUp)[static_cast<std::size_t>(lane)].get();
    }

private:
    BattleRef battle_;
};

// Held by the battle's object: its view, the subscriptions that end with it, and the pieces
// already wired.
class BattleLinks final : public eng::Component {
public:
    // Copied into each handler that Answer makes, so it has to be set before the first
    // subscription.
    BattleRef battle;
    BattleViewPtr view;
    std::vector<eng::ScopedSubscription> subscriptions;
    // References, not raw pointers: an entry whose piece was destroyed reads as null, so a later
    // piece at the same address is not mistaken for it.
    std::vector<eng::Ref<eng::Component>> wired;

    // False when `piece` was wired before; else it is wired from now on.
    bool TakeNew(eng::Component* piece) {
        const auto isPiece = [piece](const eng::Ref<eng::Component>& w) { return w.get() == piece; };
        if (std::any_of(wired.begin(), wired.end(), isPiece)) return false;
        // Entries of destroyed pieces are swept when a new one comes in, so the list does not grow
        // with each stage that is loaded and dropped.
        std::erase_if(wired, [](const eng::Ref<eng::Component>& w) { return !w; });
        wired.emplace_back(piece);
        return true;
    }

    // `event` runs `act` on the battle while the battle is there.
    template <class... Args, class F> void Answer(eng::Event<Args...>& event, F act) {
        // The handler captures its own copy of the reference and not this component, and does
        // nothing once the battle is gone. The scoped subscription has to be kept in the list,
        // because dropping it ends the link.
        subscriptions.push_back(event.SubscribeScoped([target = battle, act](Args... args) {
            if (GameController* b = target.get()) act(*b, args...);
        }));
    }
};

// Finds the battle's links or makes them on first use. Every wiring function comes through here,
// so whichever runs first creates the component and the later ones share its view and its list of
// wired pieces.
BattleLinks& LinksOf(GameController& battle) {
    BattleLinks* links = battle.GetComponent<BattleLinks>();
    if (!links) {
        links = battle.gameObject()->AddComponent<BattleLinks>();
        links->battle = &battle;
        links->view = std::make_shared<ControllerView>(battle);
    }
    return *links;
}

// ---------------------------------------------------------------- the HUD and its panels

void WireHud(BattleLinks& links, GameUI& ui) {
    ui.battleView = links.view;
    links.Answer(ui.onPauseClick, [](GameController& b) { b.PauseGame(); });
    links.Answer(ui.onResumeClick, [](GameController& b) { b.ResumeGame(); });
    links.Answer(ui.onHomeClick, [](GameController& b) { b.GoToHome(); });
    links.Answer(ui.onSkipClick, [](GameController& b) { b.SkipAnimation(); });
    links.Answer(ui.onLoadNextLevel, [](GameController& b) { b.StartLoadNextLevel(); });
    links.Answer(ui.onAddPlayScore, [](GameController& b) { b.AddPlayScoreToLevel(); });
    links.Answer(ui.onRevival, [](GameController& b, bool isHalfHealth) {
        b.AddPlayScoreToLevel();
        b.Revival(isHalfHealth);
    });
    links.Answer(ui.onGiveUp, [](GameController& b) { b.gameOver(); });
    links.Answer(ui.onReplay, [](GameController& b) { b.ReplayLevel(); });
}

void WireResult(BattleLinks& links, VOXGameResult& panel) {
    links.Answer(panel.onNextClick, [](GameController& b) { b.OnBtnNextClick(); });
    links.Answer(panel.onNextLevel, [](GameController& b) { b.NextLevel(); });
    links.Answer(panel.onHomeClick, [](GameController& b) { b.GoToHome(); });
    links.Answer(panel.onLoadNextLevel, [](GameController& b) { b.StartLoadNextLevel(); });
    links.Answer(panel.onReplay, [](GameController& b) { b.ReplayLevel(); });
}

// The offer's events lead to the same calls as the HUD's own revival and give-up events in
// WireHud, so a change to one of the two usually belongs in the other as well.
void WireRevivalOffer(BattleLinks& links, ReplayGame& offer) {
    offer.battleView = links.view;
    links.Answer(offer.onRevival, [](GameController& b, bool isHalfHealth) {
        b.AddPlayScoreToLevel();
        b.Revival(isHalfHealth);
    });
    links.Answer(offer.onGiveUp, [](GameController& b) { b.gameOver(); });
}

void WireGameOver(BattleLinks& links, GameOverController& panel) {
    links.Answer(panel.onLoadNextLevel, [](GameController& b) { b.StartLoadNextLevel(); });
    links.Answer(panel.onReplay, [](GameController& b) { b.ReplayLevel(); });
    links.Answer(panel.onHomeClick, [](GameController& b) { b.GoToHome(); });
    links.Answer(panel.onStartReplay, [](GameController& b) {
        b.StartLoadNextLevel();
        // Set after the load call so that it applies to the operation that call leaves behind; the
        // new scene may then take over as soon as it is loaded. With no operation there is nothing
        // to release.
        if (b.sceneLoadOperation) b.sceneLoadOperation->allowSceneActivation = true;
    });
}

// ---------------------------------------------------------------- the smaller pieces

void WireHealthBar(BattleLinks& links, HealthBar& bar) {
    bar.battleView = links.view;
    links.Answer(bar.onBarUpdated, [](GameController& b, Character* player, Character* opponent) {
        b.LoadCustomCharacterHealthBar(player, opponent);
    });
}

void WireScriptedHealth(BattleLinks& links, PlayerHealth2& health) {
    health.battleView = links.view;
    links.Answer(health.onHealthOut, [](GameController& b) { b.PreGameOver(); });
}

void WireProp(BattleLinks& links, OnTapSprite& prop) {
    // The controller's frame handles touches only while canTouchedNote is true, so a blocked
    // report stops the player's hits while the notes keep moving. The flag is shared: with several
    // props, the last report wins.
    links.Answer(prop.onNoteTouchesBlocked, [](GameController& b, bool blocked) { b.canTouchedNote = !blocked; });
}

void WireLuckyItems(BattleLinks& links, LuckyItemController& spawner) {
    spawner.battleView = links.view;
    // The items get their view through their spawner, as the tree search does not look for them. A
    // spawner is wired once, so its list should be filled by then; empty slots are skipped.
    for (const eng::Ref<LuckyItem>& item : spawner.AllLuckyItems)
        if (item) item->battleView = links.view;
}

// Wires every new `T` on `root` and below with `wire`.
template <class T, class F> void WireEach(BattleLinks& links, eng::GameObject& root, F wire) {
    // The search includes inactive objects, so panels that are still hidden get their links too.
    // TakeNew comes before the wiring: a HUD met on two passes is subscribed on the first only,
    // and one pause click stays one PauseGame call.
    for (T* piece : root.GetComponentsInChildren<T>(true))
        if (links.TakeNew(piece)) wire(links, *piece);
}

// A song that cannot be played: the loading overlay goes and the message box offers the way
// home; with no box to show, home at once.
void ShowLoadError(GameController& battle) {
    eng::Log::Error("GameController :: the song cannot be played, load error shown");
    if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
    GameUI* ui = battle.gameUI.get();
    CommonPopup* popup = CommonPopup::ins.get();
    // An existing box is reused; a new one goes under the HUD's panel canvas, or under the
    // battle's object when there is no HUD or canvas.
    if (!popup) popup = CommonPopup::Create(ui && ui->panelCanvas ? ui->panelCanvas.get() : battle.gameObject());
    if (!popup) {
        battle.GoToHome();
        return;
    }
    // The button is pressed later, when the box or the battle may be gone, so the handler keeps
    // references and tests each on its own: the way home still works without the box.
    eng::Ref<CommonPopup> box(popup);
    BattleRef self(&battle);
    popup->Show("ERROR", "Load assets fail, please back to home and try again!", "Home", [box, self] {
        if (box) box->Hide();
        if (GameController* b = self.get()) b->GoToHome();
    }, false);
}

}  // namespace

BattleViewPtr BattleViewOf(GameController& battle) { return LinksOf(battle).view; }

// Call once per battle, with its music controller already assigned. Nothing here checks for
// earlier subscriptions, so a second call would have each app pause answered twice.
void WireBattle(GameController& battle) {
    BattleLinks& links = LinksOf(battle);
    BattleRef self(&battle);

    // What a stage asks of the battle it stands in.
    MapData::battleHooks.hasBattle = [self] { return static_cast<bool>(self); };
    MapData::battleHooks.subscribeIdle = [self](Character& singer) {
        if (GameController* b = self.get()) b->AddSingerTick(singer);
    };
    // The health bar is looked up when the hook runs, so a bar that is assigned later or replaced
    // is still the one updated.
    MapData::battleHooks.updateHealthBar = [self] {
        if (GameController* b = self.get(); b && b->healthBar) b->healthBar->UpdateBar();
    };
    // Chart events reach the battle and fire on its song's play time while it lives.
    VOX::EventHandler::SetBattleHandler(&battle, [self](const VOX::NoteEventItem& item) {
        if (GameController* b = self.get()) b->HandleEvent(item);
    });
    // The clock is read through the battle at each call and stands at 0 seconds while there is no
    // battle or no music controller.
    DataEventHandler::SetBattleClock(&battle, [self] {
        GameController* b = self.get();
        MusicController* music = b ? b->musicController.get() : nullptr;
        return music ? music->GetCurrentTimePlay() : 0.f;
    });
    // The stage's timed triggers follow the same song clock.
    TimeMusicTrigger::SetBattleClock(&battle, [self] {
        GameController* b = self.get();
        MusicController* music = b ? b->musicController.get() : nullptr;
        return music ? music->GetCurrentTimePlay() : 0.f;
    });

    // Errors reach the player: a chart, stage or song list that cannot be read, or audio that
    // does not decode.
    battle.stageSetup().Loader().hooks.showLoadError = [self] {
        if (GameController* b = self.get()) ShowLoadError(*b);
    };
    // A song that is not built in takes its stage from the week's asset pack, which the song
    // start fetched.
    battle.stageSetup().Loader().hooks.assetPackHasWeek = [](const std::string& weekId) {
        // The pack component is looked up at each call, so one that appears after the wiring is
        // still found. All three must hold: the component exists, its map is loaded, and its week
        // matches. A loaded pack of another week answers false.
        AssetDeliveryDownload* packs = eng::FindObjectOfType<AssetDeliveryDownload>(true);
        return packs && packs->HasLoadedMap() && packs->weekId == weekId;
    };
    battle.stageSetup().Loader().hooks.assetPackLoadMap = [](const std::string& name) -> std::shared_ptr<MapData> {
        AssetDeliveryDownload* packs = eng::FindObjectOfType<AssetDeliveryDownload>(true);
        return packs ? packs->LoadMap(name) : nullptr;
    };
    // Tested once, here: a music controller assigned after this point would not have its audio
    // errors reported.
    if (MusicController* music = battle.musicController.get())
        links.Answer(music->onSongAudioLoadError, [](GameController& b) { b.stageSetup().ReportLoadError(); });

    links.Answer(ApplicationPaused(), [](GameController& b, bool paused) { b.OnApplicationPause(paused); });
    // Runs for each stage that becomes ready. The stage's pieces join the same links as the HUD's,
    // so they share one view.
    links.Answer(battle.onStageReady, [](GameController& b, MapData& stage) {
        WireBattlePieces(b, *stage.gameObject());
    });
}

// The list of piece types the battle knows. A new kind of piece needs its own line here, or its
// events go unanswered and its view stays unset.
void WireBattlePieces(GameController& battle, eng::GameObject& root) {
    BattleLinks& links = LinksOf(battle);
    WireEach<GameUI>(links, root, WireHud);
    WireEach<VOXGameResult>(links, root, WireResult);
    WireEach<VOXWeekClear>(links, root, [](BattleLinks& l, VOXWeekClear& panel) {
        l.Answer(panel.onContinueClick, [](GameController& b) { b.OnBtnClearWeekClick(); });
    });
    WireEach<ReplayGame>(links, root, WireRevivalOffer);
    WireEach<GameOverController>(links, root, WireGameOver);
    WireEach<HealthBar>(links, root, WireHealthBar);
    WireEach<MusicTimeBar>(links, root, [](BattleLinks& l, MusicTimeBar& bar) {
        bar.battleView = l.view;
        l.Answer(bar.onSkipTime, [](GameController& b, float seconds) { b.SkipTime(seconds); });
    });
    WireEach<HealthBarAnimation>(links, root,
                                 [](BattleLinks& l, HealthBarAnimation& pose) { pose.battleView = l.view; });
    WireEach<PlayerHealth2>(links, root, WireScriptedHealth);
    WireEach<OnTapSprite>(links, root, WireProp);
    WireEach<LuckyItemController>(links, root, WireLuckyItems);
}

// The battle's own links come first, so the stage-ready subscription is in place before the
// scene's pieces are wired. A piece found under both trees is still wired once.
void WireBattleScene(GameController& battle, GameUI& hud, eng::GameObject* others) {
    WireBattle(battle);
    WireBattlePieces(battle, *hud.gameObject());
    if (others) WireBattlePieces(battle, *others);
}

}  // namespace bb
