/*
 * Moves a song's stage from the loader into the battle. LoadMapData copies the controller's
 * references and flags into the MapDataLoader, sets the hooks the loader calls back through, waits
 * for the load and then either leaves a playable stage or reports the failure. Results travel back
 * through AdoptLoadedStage, which runs at several points of the load, because the HUD, tap area
 * and intro steps that follow it read the controller and not the loader. The custom bars go in
 * before anything is attached to a bar. The last part defines the GameController methods that
 * forward here, so a hook goes from the loader to the controller, to StageSetup and, for singers
 * and tap areas, back to the loader.
 */
#include "game/battle/stage/setup/StageSetup.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClipLoad.h"
#include "engine/core/Core.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/hud/bars/MusicTimeBar.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/setup/MapDataLoader.h"
#include "game/music/playback/MusicController.h"
#include "game/music/playback/MusicPlayer.h"
#include "game/state/common/AppConstants.h"
#include "game/state/ui/SceneLoading.h"

namespace bb {

namespace {

// A stage's own HUD piece takes the place of the scene's: same parent, scale, position and
// order among its siblings; the scene's piece is hidden and the HUD list points at the new one.
// The stage object is taken over rather than copied: it belongs to this battle alone.
void TakeHudPlace(eng::GameObject& piece, eng::GameObject& old) {
    eng::Transform& from = old.transform();
    eng::Transform& to = piece.transform();
    // The parent is set first because the local scale, local position and sibling index that
    // follow all count relative to it.
    to.SetParent(from.parent(), false);
    to.setLocalScale(from.localScale());
    to.setLocalPosition(from.localPosition());
    eng::RectTransform* oldRect = old.GetComponent<eng::RectTransform>();
    // The anchors, pivot and anchored position are copied only when the old piece has a
    // RectTransform; otherwise the local position set above places the piece. No size is copied.
    if (eng::RectTransform* rect = oldRect ? eng::RectTransform::Of(&piece) : nullptr) {
        rect->SetAnchors(oldRect->anchorMin(), oldRect->anchorMax());
        rect->setPivot(oldRect->pivot());
        rect->setAnchoredPosition(oldRect->anchoredPosition());
    }
    to.SetSiblingIndex(from.GetSiblingIndex());
    old.SetActive(false);
}

// Swaps the first entry that holds a T anywhere below it, inactive objects included, and stops
// there. The entry is overwritten in place, so the list keeps its length and order. Without a HUD
// or a matching entry nothing changes.
template <class T>
void ReplaceHudEntry(GameUI* ui, eng::GameObject* piece) {
    if (!ui) return;
    for (auto& entry : ui->listStartGame)
        if (entry && entry->GetComponentInChildren<T>(true)) {
            entry = piece;
            return;
        }
}

}  // namespace

// ---------------------------------------------------------------- the loader

MapDataLoader& StageSetup::Loader() {
    GameController& b = battle_;
    if (!b.mapDataLoader) {
        // A loader already attached to the controller's object is used before a new one is added.
        // Either way it is stored on the controller, so later calls and RemoveTick find the same
        // one.
        b.mapDataLoader = b.GetComponent<MapDataLoader>();
        if (!b.mapDataLoader) b.mapDataLoader = b.gameObject()->AddComponent<MapDataLoader>();
    }
    return *b.mapDataLoader;
}

// Runs several times during one load, so it has to cope with a loader that is only partly done. An
// object the loader has not made yet leaves the controller's reference alone, while the lane lists
// are rebuilt from scratch on each call.
void StageSetup::AdoptLoadedStage() {
    GameController& b = battle_;
    MapDataLoader& loader = Loader();
    if (loader.mapData) b.mapData = loader.mapData;
    b.selectedMapId = loader.selectedMapId;
    if (loader.tTapArea) b.tTapArea = loader.tTapArea;
    if (loader.tTapArea2) b.tTapArea2 = loader.tTapArea2;
    if (loader.perfectArea) b.perfectArea = loader.perfectArea;
    if (loader.boxSquareTemplate) b.boxSquareTemplate = loader.boxSquareTemplate;
    if (loader.boxSquareLongTemplate) b.boxSquareLongTemplate = loader.boxSquareLongTemplate;
    // A camera size of 0 or less does not overwrite the controller's value. The map scale and zoom
    // have no such guard and are copied as they are.
    b.baseCameraSize = loader.baseCameraSize > 0.f ? loader.baseCameraSize : b.baseCameraSize;
    b.baseMapScale = loader.baseMapScale;
    b.mapZoom = loader.mapZoom;
    auto lanesOf = [](eng::GameObject* area, std::vector<eng::Ref<eng::GameObject>>& out) {
        // Clearing comes before the null check, so a missing area gives an empty list and repeated
        // calls do not pile up entries.
        out.clear();
        if (!area) return;
        for (int lane = 0; lane < GameController::kLaneCount; ++lane) {
            // The index in the list is the lane number, so a missing lane is stored as null
            // instead of being skipped. With Lane0, Lane1 and Lane3 present, index 2 is null and
            // Lane3 is still found at index 3.
            eng::Transform* t = area->transform().Find("Lane" + std::to_string(lane));
            out.emplace_back(t ? t->gameObject() : nullptr);
        }
    };
    lanesOf(b.tTapArea.get(), b.listTouchEffect);
    // The second area's lanes are read only in these two modes; in the others listNoteTargetEffect
    // is left untouched.
    if (b.isNoteDownToUp || b.isTwoDuelerMode) lanesOf(b.tTapArea2.get(), b.listNoteTargetEffect);
}

// ---------------------------------------------------------------- the load

eng::Routine StageSetup::LoadMapData(SongPtr song) {
    GameController& b = battle_;
    MapDataLoader& loader = Loader();
    // The inputs and hooks are all in place before the loader's routine is created further down.
    // Changing one of these fields on the controller afterwards does not reach the loader from
    // here.
    loader.background = b.background;
    loader.mainCamera = b.mainCamera;
    loader.tapAreaParent = b.gameObject();
    loader.bottom1Transform = b.bottom1Transform;
    loader.topTransform = b.topTransform;
    loader.musicController = b.musicController;
    loader.tapAreaOffsetY = b.tapAreaOffsetY;
    loader.tapArea2OffsetY = b.tapArea2OffsetY;
    loader.isNoteDownToUp = b.isNoteDownToUp;
    loader.isTwoDuelerMode = b.isTwoDuelerMode;
    loader.defaultNoteSkin = b.defaultNoteSkin;
    // Cleared for each load, since a failure left from an earlier song would make this one be
    // reported as unplayable.
    isChartFailed_ = false;

    // The hooks reach the battle through the façade, so a mode's own operations run.
    eng::Ref<GameController> self(&b);
    MapDataLoader::Hooks& hooks = loader.hooks;
    // Each hook holds a Ref and looks the controller up when called, so a call that comes after
    // the controller has gone does nothing or returns an empty value.
    hooks.goToHome = [self] {
        if (GameController* me = self.get()) me->GoToHome();
    };
    hooks.initMusic = [self](const SongPtr& loadSong, MapData& stage) {
        GameController* me = self.get();
        MusicController* music = me ? me->musicController.get() : nullptr;
        if (!music) return;
        // The stage goes on the controller before Init, because Init is handed the controller and
        // not the stage.
        me->mapData = &stage;
        music->Init(loadSong, me);
        // The hook returns nothing to the loader, so the failure is kept as a flag that
        // LoadMapData checks once the load has ended. Returning here also skips LoadMusic.
        if (music->IsChartLoadFailed()) {
            // Nothing to play: the song never starts and the player goes home.
            me->stageSetup().isChartFailed_ = true;
            eng::Log::Error("Load chart fail :: " + music->GetChartLoadError());
            return;
        }
        // The stage's tracks may still be decoding: once the player has them, the stage has
        // them too (the result panel plays its instrumental).
        if (MusicPlayer* player = me->musicPlayer.get()) {
            StageSetup& setup = me->stageSetup();
            // One subscription is kept at a time: the one from an earlier load is dropped before
            // the new one replaces its id. Subscribing before LoadMusic below means a completion
            // raised during that call is not missed.
            if (setup.musicLoadedSub_) player->onLoadMusicCompleted.Unsubscribe(setup.musicLoadedSub_);
            eng::Ref<MapData> stageRef(&stage);
            setup.musicLoadedSub_ = player->onLoadMusicCompleted.Subscribe([stageRef] {
                MapData* s = stageRef.get();
                if (!s) return;
                // Each track is filled in separately, and only when the stage has none yet and its
                // own load is done. A clip the stage already holds is not replaced.
                if (!s->musicInst && s->musicInstLoad && s->musicInstLoad->isDone()) s->musicInst = s->musicInstLoad->clip();
                if (!s->musicVoice && s->musicVoiceLoad && s->musicVoiceLoad->isDone())
                    s->musicVoice = s->musicVoiceLoad->clip();
            });
        }
        music->LoadMusic(loadSong);
    };
    hooks.songBpm = [self] {
        GameController* me = self.get();
        MusicController* music = me ? me->musicController.get() : nullptr;
        return music ? static_cast<float>(music->bpm) : 0.f;
    };
    hooks.resetGame = [self] {
        if (GameController* me = self.get()) me->ResetGame();
    };
    // The order matters. Adoption puts the stage on the controller, where LoadCustomTimeBar looks
    // for it. The custom health bar replaces the scene's before the colours, the onDie
    // subscription and the Reset, since all of those go to whichever bar the controller holds at
    // that moment.
    hooks.stageReady = [self](MapData& stage) {
        GameController* me = self.get();
        if (!me) return;
        me->stageSetup().AdoptLoadedStage();
        me->onStageReady.Invoke(stage);
        me->LoadCustomHealthBar(&stage);
        me->LoadCustomCharacterHealthBar(stage.myPlayer.get(), stage.opPlayer.get());
        if (HealthBar* bar = me->healthBar.get()) {
            if (me->healthDieSub_) bar->onDie.Unsubscribe(me->healthDieSub_);
            me->healthDieSub_ = bar->onDie.Subscribe([self] {
                if (GameController* battle = self.get()) battle->PreGameOver();
            });
            bar->Reset(stage.GetMaxHealth());
        }
        me->LoadCustomTimeBar();
        // The stage's judgement text, for the texts made from now on.
        if (stage.textScoreBonusEffect) me->textTouchEffPool.templateObject = stage.textScoreBonusEffect;
        me->AppendStageChartEvents();
    };
    // Adoption comes first because InitPerfectArea copies the tap area it puts on the controller.
    // SceneLoading ends last, once the pools are filled and the lane keys registered.
    hooks.afterCameraFit = [self] {
        GameController* me = self.get();
        if (!me) return;
        me->stageSetup().AdoptLoadedStage();
        me->InitPerfectArea();
        me->InitDistanceMoving();
        me->resetSpeed();
        me->FillPools();
        me->RegisterLaneKeys();
        if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
    };
    hooks.startAfterLoad = [self](MapData& stage) {
        GameController* me = self.get();
        if (!me) return;
        me->stageSetup().AdoptLoadedStage();
        // Without start animations the battle goes straight on. Otherwise the ready flag is
        // lowered and the list handed over before the routine that plays it starts.
        if (stage.listStartAnimation.empty()) {
            me->StartAfterIntro();
        } else {
            me->isReadyToStart = false;
            me->playingAnimations = stage.listStartAnimation;
            me->animationRoutine = me->StartRoutine(me->PlayStartAnimationsCor());
        }
    };
    hooks.setTapAreaLayers = [self] {
        if (GameController* me = self.get()) me->SetTapAreaLayers();
    };
    // A controller that went has nothing left to load (an empty routine ends at once).
    hooks.loadMyPlayer = [self](MapData* songStage) {
        GameController* me = self.get();
        return me ? me->LoadMyPlayer(songStage) : eng::Routine{};
    };
    hooks.loadPartnerPlayer = [self](MapData* songStage) {
        GameController* me = self.get();
        return me ? me->LoadPartnerPlayer(songStage) : eng::Routine{};
    };
    hooks.loadOPPlayer = [self](MapData* songStage) {
        GameController* me = self.get();
        return me ? me->LoadOPPlayer(songStage) : eng::Routine{};
    };
    hooks.loadTapArea = [self] {
        GameController* me = self.get();
        return me ? me->LoadTapArea() : eng::Routine{};
    };
    hooks.scaleToScreen = [self](float oldSize, float newSize) {
        if (GameController* me = self.get()) me->ScaleToScreen(oldSize, newSize);
    };

    eng::Routine load = loader.LoadMapData(song);
    co_await load;
    // Picks up what the load made after the last hook ran, and also covers a load that ended
    // before reaching those hooks.
    AdoptLoadedStage();
    // The camera turns every few beats; a chart without a tempo never turns it by itself.
    MusicController* music = b.musicController.get();
    // The tempo is read after the load because the initMusic hook sets up the music during it. The
    // interval is beats * 60 / bpm in seconds: if FOCUS_CHANGE_BEATS were 4, a tempo of 120 would
    // give 4 * 60 / 120 = 2. A tempo of 0 gives 0 and avoids the division.
    const int bpm = music ? music->bpm : 0;
    b.focusInterval = bpm > 0 ? static_cast<float>(AppConstants::FOCUS_CHANGE_BEATS) * 60.f / static_cast<float>(bpm)
                              : 0.f;
    // Two separate failures end here: the loader's own, described by loadError, and the chart flag
    // set in initMusic, which wins in the log. The loading screen is ended here too, since a
    // failed load may not have reached afterCameraFit.
    if (!loader.isLoaded || isChartFailed_) {
        eng::Log::Error("GameController :: the song cannot be played :: " +
                        (isChartFailed_ ? std::string("chart") : loader.loadError));
        if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
        // A pack stage that is not there has told the player already.
        if (!loader.loadErrorShown) ReportLoadError();
    }
}

void StageSetup::ReportLoadError() {
    MapDataLoader& loader = Loader();
    // LoadMapData does not set this hook, so a handler installed elsewhere survives each load.
    if (loader.hooks.showLoadError) loader.hooks.showLoadError();
    else battle_.GoToHome();
}

// The loader's loadMyPlayer hook calls the controller's method, which forwards here and so returns
// to the loader's own LoadMyPlayer. The partner and opponent versions take the same round trip.
eng::Routine StageSetup::LoadMyPlayer(MapData* songStage) { return Loader().LoadMyPlayer(songStage); }

eng::Routine StageSetup::LoadPartnerPlayer(MapData* songStage) { return Loader().LoadPartnerPlayer(songStage); }

eng::Routine StageSetup::LoadOPPlayer(MapData* songStage) { return Loader().LoadOPPlayer(songStage); }

eng::Routine StageSetup::LoadTapArea() {
    eng::Routine load = Loader().LoadTapArea();
    co_await load;
    // The new tap areas and their lane lists are on the controller by the time the caller's wait
    // ends.
    AdoptLoadedStage();
}

// ---------------------------------------------------------------- the beat

void StageSetup::AddTick(MapData* stage) {
    if (stage) Loader().AddTick(*stage);
}

void StageSetup::AddSingerTick(Character& singer) {
    MusicController* music = battle_.musicController.get();
    if (!music) return;
    eng::Ref<Character> ref(&singer);
    // The id is kept so that RemoveTick can end the subscription. The callback holds a Ref, so a
    // singer destroyed in the meantime is skipped. Call this once per singer, as repeated calls
    // are not filtered out.
    beatSubs_.push_back(music->onBPMTick.Subscribe([ref](int bpm) {
        if (ref) ref->Idle(static_cast<float>(bpm));
    }));
}

void StageSetup::RemoveTick(MapData* stage) {
    GameController& b = battle_;
    // Uses the stored loader directly, because Loader() would add a new one just to take a stage
    // off the beat.
    if (stage && b.mapDataLoader) b.mapDataLoader->RemoveTick(*stage);
    if (MusicController* music = b.musicController.get())
        for (eng::Subscription id : beatSubs_) music->onBPMTick.Unsubscribe(id);
    // The singers' subscriptions all go, whichever stage was passed in, even null. A singer that
    // should stay on the beat has to be added again.
    beatSubs_.clear();
}

// ---------------------------------------------------------------- the stage's own HUD pieces

void StageSetup::LoadCustomHealthBar(MapData* stage) {
    GameController& b = battle_;
    eng::GameObject* custom = stage ? stage->healthBarCustom.get() : nullptr;
    HealthBar* old = b.healthBar.get();
    // The checks here and below come before the first change, so a stage with an unusable piece
    // leaves the scene's bar and the HUD list as they were.
    if (!custom || !old) return;
    HealthBar* bar = custom->GetComponentInChildren<HealthBar>(true);
    if (!bar) {
        eng::Log::Warning("LoadCustomHealthBar :: the stage's health bar has no HealthBar; the scene's stays");
        return;
    }
    ReplaceHudEntry<HealthBar>(b.gameUI.get(), custom);
    TakeHudPlace(*custom, *old->gameObject());
    // The piece is left hidden, but listStartGame now points at it if it had a health bar entry,
    // so code that goes through that list reaches this piece.
    custom->SetActive(false);
    b.healthBar = bar;
}

void StageSetup::LoadCustomCharacterHealthBar(Character* player, Character* opponent) {
    HealthBar* bar = battle_.healthBar.get();
    if (!bar) return;
    // Each side is coloured on its own, and only when its singer asks for it and the bar has that
    // image. This must follow LoadCustomHealthBar, or the colours would land on the bar that is
    // being replaced.
    if (player && player->isCustomHealthBarColor && bar->myHealthImage) bar->myHealthImage->setColor(player->healthBarColor);
    if (opponent && opponent->isCustomHealthBarColor && bar->opHealthImage)
        bar->opHealthImage->setColor(opponent->healthBarColor);
}

void StageSetup::LoadCustomTimeBar() {
    GameController& b = battle_;
    eng::GameObject* custom = b.mapData ? b.mapData->timeBarCustom.get() : nullptr;
    if (!custom) return;
    MusicTimeBar* old = nullptr;
    // The search covers inactive objects and would also find the bar inside the custom piece, so
    // bars below that piece are passed over. Otherwise the piece could be told to take its own
    // place and then be hidden.
    for (MusicTimeBar* bar : eng::FindObjectsOfType<MusicTimeBar>(true))
        if (!bar->transform().IsChildOf(&custom->transform())) {
            old = bar;
            break;
        }
    if (!old) return;
    ReplaceHudEntry<MusicTimeBar>(b.gameUI.get(), custom);
    TakeHudPlace(*custom, *old->gameObject());
}

// ---------------------------------------------------------------- places

void StageSetup::InitPerfectArea() { battle_.perfectArea = battle_.tTapArea; }

void StageSetup::ScaleToScreen(float oldCameraSize, float newCameraSize) {
    Loader().ScaleToScreen(oldCameraSize, newCameraSize);
}

// ---- GameController's stage operations, forwarded to the StageSetup

MapDataLoader& GameController::Loader() { return stageSetup_->Loader(); }
// These GameController methods pass straight on to stageSetup_, which has to exist before they are
// called.
void GameController::AdoptLoadedStage() { stageSetup_->AdoptLoadedStage(); }
eng::Routine GameController::LoadMapData(SongPtr song) { return stageSetup_->LoadMapData(std::move(song)); }
eng::Routine GameController::LoadMyPlayer(MapData* songStage) { return stageSetup_->LoadMyPlayer(songStage); }
eng::Routine GameController::LoadPartnerPlayer(MapData* songStage) { return stageSetup_->LoadPartnerPlayer(songStage); }
eng::Routine GameController::LoadOPPlayer(MapData* songStage) { return stageSetup_->LoadOPPlayer(songStage); }
eng::Routine GameController::LoadTapArea() { return stageSetup_->LoadTapArea(); }
// AllModLoader uses this and RemoveTick to move the beat from the leaving stage to the new one.
void GameController::AddTick(MapData* stage) { stageSetup_->AddTick(stage); }
void GameController::AddSingerTick(Character& singer) { stageSetup_->AddSingerTick(singer); }
void GameController::RemoveTick(MapData* stage) { stageSetup_->RemoveTick(stage); }
void GameController::LoadCustomHealthBar(MapData* stage) { stageSetup_->LoadCustomHealthBar(stage); }
void GameController::LoadCustomCharacterHealthBar(Character* player, Character* opponent) {
    stageSetup_->LoadCustomCharacterHealthBar(player, opponent);
}
void GameController::LoadCustomTimeBar() { stageSetup_->LoadCustomTimeBar(); }
void GameController::InitPerfectArea() { stageSetup_->InitPerfectArea(); }
void GameController::ScaleToScreen(float oldCameraSize, float newCameraSize) {
    stageSetup_->ScaleToScreen(oldCameraSize, newCameraSize);
}

}  // namespace bb
