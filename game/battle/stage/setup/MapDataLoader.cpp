/*
 * Turns a song into a playable stage in one coroutine, LoadMapData. It finds a stage template,
 * makes it under `background`, puts the chosen singers and tap areas in place, ties them to the
 * beat and fits the camera. The steps hand results on through members: `mapData` carries the
 * stage, `loadError` and `isLoaded` the outcome, so the order of the steps matters. Because the
 * load waits across frames, the stage can vanish midway, and `mapData` is tested again after such
 * waits. Player choices come from the key-value store and pass through StoredChoice before they
 * become part of a resource name.
 */
#include "game/battle/stage/setup/MapDataLoader.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/scene/Resources.h"
#include "engine/render/camera/Camera.h"
#include "engine/storage/Prefs.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/content/NoteThemeData.h"
#include "game/battle/stage/content/StageContent.h"
#include "game/battle/stage/switcher/AllModLoader.h"
#include "game/music/playback/MusicController.h"
#include "game/music/playback/MusicPlayer.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {

MapDataLoader::MapDataLoader()
    : tapAreaOffsetY(AppConstants::TAP_LINE_Y), tapArea2OffsetY(AppConstants::PERFECT_LINE_OFFSET) {}

// ---------------------------------------------------------------- small rules

float MapDataLoader::CameraSizeFor(float aspect) {
    // The fallback keeps the cap above zero, so the division at the end has a valid divisor even
    // when the constant is unset.
    const float cap = AppConstants::MIN_CAMERA_ASPECT > 0.f ? AppConstants::MIN_CAMERA_ASPECT : 0.6f;
    // No screen yet (aspect 0) is treated as the widest case rather than dividing by zero.
    const float a = aspect > 0.f ? std::min(aspect, cap) : cap;
    // With a cap of 0.6, an aspect of 0.5 gives 3.2 / 0.5 = 6.4, while 1.78 is cut to 0.6 and
    // gives about 5.33.
    return 3.2f / a;
}

std::string MapDataLoader::DifficultySuffix(DifficultMode difficulty) {
    switch (difficulty) {
        case DifficultMode::easy: return "-easy";
        case DifficultMode::hard: return "-hard";
        // The stage and singer-independent lookups test for this empty suffix to skip the
        // difficulty's own file and go straight to the plain song id.
        default: return "";
    }
}

std::optional<std::string> MapDataLoader::StoredChoice(const char* key, const char* def) {
    const std::string value = eng::Prefs::GetString(key, def);
    // The default id counts as no choice, so callers keep what the stage itself brings instead of
    // loading the default by name.
    if (value.empty() || value == def) return std::nullopt;
    // Callers append the id to a folder name such as "maps/" or "chars/", so it is checked here,
    // before a path is built from it.
    if (!StageContent::IsSafeResourceId(value)) {
        eng::Log::Warning(std::string("Stored selection refused, it would leave the resources :: ") + key + " = " +
                          value);
        // A refused id reads as no choice. This function leaves the stored value in place;
        // removing it is up to the caller.
        return std::nullopt;
    }
    return value;
}

// Records the failure but does not end the load: a coroutine that calls this has to co_return
// itself. `mapData` is left as it was, so `isLoaded` is what tells success from failure.
void MapDataLoader::Fail(const std::string& reason) {
    loadError = reason;
    isLoaded = false;
    stagePictures.reset();
}

std::unique_ptr<eng::TexturePrefetch> MapDataLoader::PrefetchStage(const Song& song, DifficultMode difficulty) {
    if (!song.isIncludeInBuild) return nullptr;
    LevelController* level = LevelController::ins.get();
    // The same test as in SongStageTemplate: when the load will take the preloaded stage, there is
    // no file to read ahead for.
    if (level && level->mapPreload && level->mapPreloadId == song.id && difficulty == DifficultMode::normal) return nullptr;
    const std::string suffix = DifficultySuffix(difficulty);
    // The order follows SongStageTemplate. Song "7" on hard tries "maps/7-hard", then "maps/7",
    // then "maps/default-map"; on normal the suffix is empty and the first two names are the same.
    for (const std::string& name : {"maps/" + song.id + suffix, "maps/" + song.id, std::string("maps/") + kDefaultMap}) {
        std::optional<std::string> text = eng::Resources::LoadText(name, {".json"});
        if (!text) continue;
        // With exceptions turned off, bad JSON gives a discarded value, which is not an object, so
        // it ends in the null return below rather than a throw.
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (!j.is_object()) return nullptr;
        // Pictures a loaded stage still shows are not decoded again.
        return std::make_unique<eng::TexturePrefetch>(StageContent::ImageFilesOf(j));
    }
    return nullptr;
}

eng::GameObject* MapDataLoader::TapParent() { return tapAreaParent ? tapAreaParent.get() : gameObject(); }

// ---------------------------------------------------------------- the whole load

eng::RoutineHandle MapDataLoader::Begin(SongPtr song, std::function<void(MapData&)> onDone,
                                        std::function<void(const std::string&)> onFailed) {
    return StartRoutine(Run(std::move(song), std::move(onDone), std::move(onFailed)));
}

// The song and callbacks are taken by value so that they live in the coroutine's frame while it
// waits; references could outlive the caller's objects.
eng::Routine MapDataLoader::Run(SongPtr song, std::function<void(MapData&)> onDone,
                                std::function<void(const std::string&)> onFailed) {
    eng::Routine load = LoadMapData(std::move(song));
    co_await load;
    if (isLoaded && mapData) {
        if (onDone) onDone(*mapData);
    } else if (onFailed) {
        // The general text covers a stage that is gone although the load itself recorded no error.
        onFailed(loadError.empty() ? std::string("Stage not loaded") : loadError);
    }
}

// Finds the template only; LoadMapData makes the instance. A built-in song falls back from its
// difficulty's stage to its own and then to the default one, while a pack's song has no default to
// fall back on and fails.
std::shared_ptr<MapData> MapDataLoader::SongStageTemplate(const Song& song, DifficultMode difficulty, bool& failed) {
    failed = false;
    const std::string suffix = DifficultySuffix(difficulty);
    LevelController* level = LevelController::ins.get();
    if (song.isIncludeInBuild) {
        // The preloaded stage is the song's only when the ids are equal: "1" must not take "11"'s.
        if (level && level->mapPreload && level->mapPreloadId == song.id && difficulty == DifficultMode::normal)
            return level->mapPreload;
        std::shared_ptr<MapData> stage;
        if (!suffix.empty()) stage = MapData::Load("maps/" + song.id + suffix);
        if (!stage) stage = MapData::Load("maps/" + song.id);
        if (!stage) {
            eng::Log::Error("Map is not found " + song.id + ", the default stage is used");
            stage = MapData::Load(std::string("maps/") + kDefaultMap);
        }
        failed = !stage;
        return stage;
    }
    const bool hasWeek = hooks.assetPackHasWeek && hooks.assetPackHasWeek(song.weekId);
    std::shared_ptr<MapData> stage;
    if (hasWeek && hooks.assetPackLoadMap) {
        // For song "12" on hard this asks the pack for "12-hard" and then "12". On normal both
        // requests carry the same name.
        stage = hooks.assetPackLoadMap(song.id + suffix);
        if (!stage) stage = hooks.assetPackLoadMap(song.id);
    }
    if (!stage) {
        // The message box is preferred and going home is the substitute, so at most one of the two
        // hooks runs.
        if (hooks.showLoadError) hooks.showLoadError();
        else if (hooks.goToHome) hooks.goToHome();
        loadErrorShown = hooks.showLoadError || hooks.goToHome;
        eng::Log::Error("Map is not found from downloaded asset " + song.weekId);
        failed = true;
    }
    return stage;
}

// The numbered steps depend on each other: singers need the stage, beat subscriptions need the
// final singers and tap areas, and the camera fit moves what the earlier steps made. Every failure
// goes through Fail and ends the routine before `isLoaded` is set.
eng::Routine MapDataLoader::LoadMapData(SongPtr song) {
    isLoaded = false;
    loadError.clear();
    loadErrorShown = false;
    if (!song) {
        Fail("No song to load");
        co_return;
    }
    LevelController* level = LevelController::ins.get();
    const DifficultMode difficulty = level ? level->gameDifficultMode : DifficultMode::normal;

    // 1-2: the stage instance.
    selectedMapId = eng::Prefs::GetString(kMapKey, kDefaultMap);
    // Stays null unless a picked stage takes over below; the singer steps use that to know whether
    // there is a second stage to take singers from.
    eng::Ref<MapData> songStage;
    if (background) {
        bool failed = false;
        std::shared_ptr<MapData> stageTemplate = SongStageTemplate(*song, difficulty, failed);
        if (failed || !stageTemplate) {
            Fail(song->isIncludeInBuild ? "Map is not found " + song->id
                                        : "Map is not found from downloaded asset " + song->weekId);
            co_return;
        }
        mapData = stageTemplate->Instantiate(background.get());
        // The song's own stage decides whether it may be replaced. When it forbids this, the
        // stored pick is not touched and waits for a song that allows it.
        if (mapData->isAllowChangeCharacter) {
            if (std::optional<std::string> picked = StoredChoice(kMapKey, kDefaultMap)) {
                const std::string suffix = DifficultySuffix(difficulty);
                std::shared_ptr<MapData> pickedTemplate;
                if (!suffix.empty()) pickedTemplate = MapData::Load("maps/" + *picked + suffix);
                if (!pickedTemplate) pickedTemplate = MapData::Load("maps/" + *picked);
                if (pickedTemplate) {
                    songStage = mapData;
                    // Hidden rather than destroyed, because the singer steps still move its
                    // characters over to the picked stage.
                    songStage->gameObject()->SetActive(false);
                    mapData = pickedTemplate->Instantiate(background.get());
                    // The song's own music plays on any stage.
                    mapData->musicInst = songStage->musicInst;
                    mapData->musicVoice = songStage->musicVoice;
                    mapData->musicInstLoad = songStage->musicInstLoad;
                    mapData->musicVoiceLoad = songStage->musicVoiceLoad;
                } else {
                    eng::Log::Error("Picked stage not found :: maps/" + *picked);
                }
                // The pick is used up by this load whether or not its stage was found.
                eng::Prefs::DeleteKey(kMapKey);
            }
        }
        // The stage's singers stay out of sight until LoadCharacter has settled who fills each
        // slot and switches that one on.
        for (Character* c : {mapData->myPlayer.get(), mapData->opPlayer.get(), mapData->partnerPlayer.get()})
            if (c) c->gameObject()->SetActive(false);
    }
    // Without a `background` nothing is instantiated above, so the load goes on only if `mapData`
    // was already set beforehand.
    if (!mapData) {
        Fail("No stage parent");
        co_return;
    }
    MapData& stage = *mapData;

    // 3: a timed stage switcher preloads its stages, then shows the first row.
    if (stage.allModLoader) {
        // Held through a Ref because the switcher may be destroyed during the waits. The loop ends
        // when it is done, when it is gone, or when the stage is gone.
        eng::Ref<AllModLoader> switcher = stage.allModLoader;
        while (switcher && !switcher->isLoadMapDone && mapData) co_await eng::WaitFrame{};
        if (!mapData) {
            Fail("The stage went away while loading");
            co_return;
        }
        if (switcher) switcher->SetCurrentMap();
    }
    // 4-6: music, camera focus pace, the battle's reset.
    if (hooks.initMusic) hooks.initMusic(song, stage);
    // Asked after `initMusic`, so the tempo can come from the song that hook has just set up.
    const float bpm = hooks.songBpm ? hooks.songBpm() : 0.f;
    // Beats times 60 over bpm gives seconds: 4 beats at 120 bpm would be 2 seconds. Without a
    // tempo the interval is 0.
    focusInterval = bpm > 0.f ? static_cast<float>(AppConstants::FOCUS_CHANGE_BEATS) * 60.f / bpm : 0.f;
    char line[96];
    std::snprintf(line, sizeof line, " time change focus num %g + bpm %g ", static_cast<double>(focusInterval),
                  static_cast<double>(bpm));
    eng::Log::Info(line);
    if (hooks.resetGame) hooks.resetGame();

    // 7-8: singers, one after the other; then the song's stage is no longer needed.
    eng::Routine player = hooks.loadMyPlayer ? hooks.loadMyPlayer(songStage.get()) : LoadMyPlayer(songStage.get());
    co_await player;
    eng::Routine partner =
        hooks.loadPartnerPlayer ? hooks.loadPartnerPlayer(songStage.get()) : LoadPartnerPlayer(songStage.get());
    co_await partner;
    eng::Routine opponent = hooks.loadOPPlayer ? hooks.loadOPPlayer(songStage.get()) : LoadOPPlayer(songStage.get());
    co_await opponent;
    // This has to wait for all three singer steps, since each may still take a character out of
    // the song's stage.
    if (songStage) eng::Object::Destroy(songStage->gameObject());
    if (!mapData) {
        Fail("The stage went away while loading");
        co_return;
    }

    // 9: sides.
    if (level) {
        // The flag is cleared when the swap is not carried out, so after this step it tells
        // whether the sides really are swapped.
        if (level->isSwapCharacter && song->IsSwapCharacterUnlocked()) stage.SwapCharacter();
        else level->isSwapCharacter = false;
    }

    // 10-13.
    eng::Routine tap = hooks.loadTapArea ? hooks.loadTapArea() : LoadTapArea();
    co_await tap;
    // Subscribes whoever stands in the slots now, so it must come after the singers are replaced
    // and the sides are settled.
    AddTick(stage);
    // This hook runs before InitPerfectArea, so `perfectArea` does not yet point at this load's
    // tap area while it runs.
    if (hooks.stageReady) hooks.stageReady(stage);
    InitPerfectArea();

    // 14: camera fit.
    if (mainCamera) {
        // The old size is read before it is overwritten, because the scaling works from the ratio
        // of the two.
        const float oldSize = mainCamera->orthographicSize;
        const float newSize = CameraSizeFor(mainCamera->aspect());
        baseCameraSize = newSize;
        mainCamera->orthographicSize = newSize;
        // Taken from the stage's own local scale. ScaleToScreen resizes its parent, `background`,
        // so these values do not include the screen ratio.
        baseMapScale = mapZoom = stage.transform().localScale().x;
        if (hooks.scaleToScreen) hooks.scaleToScreen(oldSize, newSize);
        else ScaleToScreen(oldSize, newSize);
    }
    if (hooks.afterCameraFit) hooks.afterCameraFit();

    // 16-17.
    isLoaded = true;
    stagePictures.reset();
    if (hooks.startAfterLoad) hooks.startAfterLoad(stage);
    if (level) {
        // The preload serves one finished load. A load that failed earlier returns before this
        // point and leaves it in place.
        level->mapPreload.reset();
        level->mapPreloadId.clear();
    }
}

// ---------------------------------------------------------------- singers

eng::Routine MapDataLoader::LoadMyPlayer(MapData* songStage) { return LoadCharacter(Slot::Player, songStage); }

eng::Routine MapDataLoader::LoadPartnerPlayer(MapData* songStage) { return LoadCharacter(Slot::Partner, songStage); }

eng::Routine MapDataLoader::LoadOPPlayer(MapData* songStage) { return LoadCharacter(Slot::Opponent, songStage); }

// Fills one singer slot from the first source that applies: the stored choice if the stage allows
// changes, else the singer of the song's own stage when a picked stage replaced it, else the
// singer the stage came with.
eng::Routine MapDataLoader::LoadCharacter(Slot slot, MapData* songStage) {
    if (!mapData) co_return;
    MapData& stage = *mapData;
    const char* key = slot == Slot::Player ? kPlayerKey : slot == Slot::Partner ? kPartnerKey : kOpponentKey;
    const char* def = slot == Slot::Player    ? kDefaultPlayer
                      : slot == Slot::Partner ? kDefaultPartner
                                              : kDefaultOpponent;
    // Returns a reference to the slot, so assigning through it changes the stage itself; the same
    // helper reads the matching slot of the song's stage.
    auto slotOf = [slot](MapData& m) -> eng::Ref<Character>& {
        return slot == Slot::Player ? m.myPlayer : slot == Slot::Partner ? m.partnerPlayer : m.opPlayer;
    };
    eng::Ref<Character>& current = slotOf(stage);
    if (slot == Slot::Partner && !current) co_return;  // a stage without a partner keeps none

    std::optional<std::string> chosen = StoredChoice(key, def);
    if (slot == Slot::Opponent) {
        // A picked opponent is for one song.
        const std::string stored = eng::Prefs::GetString(key, def);
        // `chosen` already holds its own copy, so the key can go now. It is deleted even when the
        // stage does not allow a change or the id was refused.
        if (!stored.empty() && stored != def) eng::Prefs::DeleteKey(key);
    }
    // The old singer must still be alive while MapData::SwapCharacter works on the pair, so it is
    // destroyed afterwards. An empty slot has nobody to trade with, and the newcomer goes straight
    // under the stage.
    auto replace = [&](Character* incoming) {
        Character* old = current.get();
        if (old) {
            MapData::SwapCharacter(incoming, old, true);
            eng::Object::Destroy(old->gameObject());
        } else {
            incoming->transform().SetParent(&stage.transform(), false);
        }
        current = incoming;
    };
    if (chosen && stage.isAllowChangeCharacter) {
        // If the chosen character turns out not to exist, `current` is unchanged and the last step
        // of this routine shows it again.
        if (current) current->gameObject()->SetActive(false);
        std::shared_ptr<const CharacterData> data = CharacterData::Load("chars/" + *chosen);
        if (!data) {
            eng::Log::Error("Character is not found :: chars/" + *chosen);
        } else {
            // The newcomer is made beside the singer it replaces, or under the stage when the slot
            // is empty or that singer has no parent.
            eng::Transform* parent = current ? current->transform().parent() : &stage.transform();
            Character* incoming = data->Instantiate(parent ? parent->gameObject() : stage.gameObject(), false);
            replace(incoming);
        }
    } else if (songStage) {
        eng::Ref<Character>& own = slotOf(*songStage);
        if (own && (slot != Slot::Partner || current)) {
            Character* moved = own.get();
            // The slot in the song's stage is emptied after the pointer is saved, so that stage no
            // longer refers to a singer that now belongs to the other one.
            own = nullptr;
            replace(moved);
        }
    }
    if (current) current->gameObject()->SetActive(true);
    co_return;
}

// ---------------------------------------------------------------- tap areas

std::shared_ptr<const NoteSkinData> MapDataLoader::SceneNoteSkin() const {
    return defaultNoteSkin ? defaultNoteSkin : NoteSkinData::Load(std::string("notes/") + kDefaultNote);
}

// Moves the given object and returns the same one, not a copy; null passes through, which lets
// CopyTapArea hand over whatever the skin built.
eng::GameObject* MapDataLoader::TakeOverTapArea(eng::GameObject* area, float y) {
    if (!area) return nullptr;
    eng::Transform& t = area->transform();
    // The parent is changed first because the local scale and rotation set next are relative to
    // it. The position is then set in world space: x from the parent, y as given, z kept.
    t.SetParent(&TapParent()->transform(), true);
    t.setLocalScale({1.f, 1.f, 1.f});
    t.setLocalRotation({1.f, 0.f, 0.f, 0.f});
    t.setPosition({TapParent()->transform().position().x, y, t.position().z});
    return area;
}

// A copy is a fresh build from the skin recorded on the area's TapAreaSkin, not a clone of the
// object. The scene's skin steps in only when there is no area to imitate.
eng::GameObject* MapDataLoader::CopyTapArea(eng::GameObject* area, float y) {
    std::shared_ptr<const NoteSkinData> skin;
    if (area)
        if (auto* made = area->GetComponent<TapAreaSkin>()) skin = made->skin;
    if (!skin && !area) skin = SceneNoteSkin();
    if (!skin) {
        if (area) {
            eng::Log::Warning("Tap area " + area->name() + " cannot be copied; it is taken over");
            // Here the result is `area` itself, so a caller that cleans up the source must first
            // compare the pointers, as LoadTapArea does.
            return TakeOverTapArea(area, y);
        }
        eng::Log::Error("No tap area: the stage has none and there is no default note skin");
        return nullptr;
    }
    return TakeOverTapArea(skin->BuildTapArea(TapParent()), y);
}

void MapDataLoader::ApplyStageTemplates(MapData& stage) {
    // The scene's skin is looked up only if a template is missing. The two are then chosen
    // separately, so a stage with just a short note keeps it and borrows the long one.
    std::shared_ptr<const NoteSkinData> scene = (stage.shortNote && stage.longNote) ? nullptr : SceneNoteSkin();
    boxSquareTemplate = stage.shortNote ? stage.shortNote : (scene ? scene->shortNote : nullptr);
    boxSquareLongTemplate = stage.longNote ? stage.longNote : (scene ? scene->longNote : nullptr);
}

// Makes the tap area, plus a second one for the modes that need it, and sets the note templates to
// match. A chosen skin replaces the stage's look; otherwise the stage's own areas are moved, and
// an area from outside the stage is copied.
eng::Routine MapDataLoader::LoadTapArea() {
    if (!mapData) co_return;
    MapData& stage = *mapData;
    const bool secondArea = isNoteDownToUp || isTwoDuelerMode;
    tTapArea = nullptr;
    tTapArea2 = nullptr;
    auto isStages = [&stage](eng::GameObject* o) { return o && o->transform().IsChildOf(&stage.transform()); };

    if (std::optional<std::string> chosen = StoredChoice(kNoteKey, kDefaultNote)) {
        // Remembered before the stage's fields are pointed at the chosen skin below; the clean-up
        // loop needs the originals.
        const eng::Ref<eng::GameObject> ownTap = stage.tapArea, ownPerfect = stage.perfectArea;
        std::shared_ptr<const NoteSkinData> skin = NoteSkinData::Load("notes/" + *chosen);
        if (!skin) {
            eng::Log::Error("Note skin is not found :: notes/" + *chosen);
            ApplyStageTemplates(stage);
            tTapArea = CopyTapArea(stage.tapArea ? stage.tapArea.get() : gDefaultTapArea.get(), tapAreaOffsetY);
        } else {
            NoteThemeData* theme = skin->Instantiate(TapParent());
            // The theme object serves as a holder and stays hidden; its tap area is moved out from
            // under it a few lines further down.
            theme->gameObject()->SetActive(false);
            stage.tapArea = theme->tapArea;
            // Both fields name the new tap area, so a second area is copied from the chosen skin
            // and not from the stage's old perfect area.
            stage.perfectArea = theme->tapArea;
            boxSquareTemplate = theme->shortNote;
            boxSquareLongTemplate = theme->longNote;
            tTapArea = TakeOverTapArea(theme->tapArea.get(), tapAreaOffsetY);
        }
        if (secondArea) {
            eng::GameObject* perfect = stage.perfectArea ? stage.perfectArea.get() : stage.tapArea.get();
            tTapArea2 = CopyTapArea(perfect, tapArea2OffsetY);
        }
        // The stage's own areas that were copied rather than taken over go.
        for (const eng::Ref<eng::GameObject>& own : {ownTap, ownPerfect})
            if (own && own.get() != tTapArea.get() && own.get() != tTapArea2.get() && own->transform().parent())
                eng::Object::Destroy(own.get());
    } else {
        ApplyStageTemplates(stage);
        eng::GameObject* tap = stage.tapArea ? stage.tapArea.get() : gDefaultTapArea.get();
        // An area inside the stage can be used up. The scene's default lies outside it and is
        // copied, so that it remains for another load.
        tTapArea = isStages(tap) ? TakeOverTapArea(tap, tapAreaOffsetY) : CopyTapArea(tap, tapAreaOffsetY);
        if (secondArea) {
            eng::GameObject* perfect = stage.perfectArea ? stage.perfectArea.get() : tap;
            // When both fields name one object, the first area has already claimed it. One object
            // cannot stand at two heights, so the second is a copy.
            tTapArea2 = (isStages(perfect) && perfect != tTapArea.get()) ? TakeOverTapArea(perfect, tapArea2OffsetY)
                                                                        : CopyTapArea(perfect, tapArea2OffsetY);
        }
    }

    // Hidden until the HUD's intro ends; both areas follow the beat.
    for (eng::GameObject* area : {tTapArea.get(), tTapArea2.get()}) {
        if (!area) continue;
        area->SetActive(false);
        if (musicController) musicController->AddToTickList(area);
    }
    // Runs after both areas are settled, including the case where the second one is null.
    if (hooks.setTapAreaLayers) hooks.setTapAreaLayers();
    co_return;
}

// ---------------------------------------------------------------- beat and screen

void MapDataLoader::AddTick(MapData& stage) {
    if (!musicController) return;
    std::vector<Character*> singers{stage.myPlayer.get(), stage.opPlayer.get()};
    for (const auto& c : stage.myPlayers) singers.push_back(c.get());
    for (const auto& c : stage.opPlayers) singers.push_back(c.get());
    if (stage.partnerPlayer != stage.opPlayer) singers.push_back(stage.partnerPlayer.get());
    for (Character* c : singers) {
        if (!c) continue;
        // A singer may be in a single slot and in a list as well, or be known from an earlier
        // call; a second subscription would make it react twice to one beat.
        const bool already = std::any_of(beatListeners_.begin(), beatListeners_.end(),
                                         [c](const BeatListener& l) { return l.singer.get() == c; });
        if (already) continue;
        eng::Ref<Character> singer(c);
        // The handler holds a Ref and tests it, so a beat that arrives after the singer was
        // destroyed does nothing.
        eng::Subscription id = musicController->onBPMTick.Subscribe([singer](int bpm) {
            if (singer) singer->Idle(static_cast<float>(bpm));
        });
        beatListeners_.push_back({singer, id});
    }
    musicController->AddToTickList(stage.gameObject());
    for (const auto& o : stage.listTick)
        if (o) musicController->AddToTickList(o.get());
}

// The reverse of AddTick for one stage. Singers are matched by their place in the hierarchy, so
// call it while they are still under the stage.
void MapDataLoader::RemoveTick(MapData& stage) {
    if (!musicController) return;
    auto ofStage = [&stage](Character* c) {
        return c && c->transform().IsChildOf(&stage.transform());
    };
    std::erase_if(beatListeners_, [&](const BeatListener& l) {
        // Keeps living singers of other stages. Entries whose singer has been destroyed are
        // dropped along with this stage's own.
        if (l.singer && !ofStage(l.singer.get())) return false;
        musicController->onBPMTick.Unsubscribe(l.id);
        return true;
    });
    musicController->RemoveFromTickList(stage.gameObject());
    for (const auto& o : stage.listTick)
        if (o) musicController->RemoveFromTickList(o.get());
}

void MapDataLoader::ScaleToScreen(float oldSize, float newSize) {
    // A change from 5 to 6.4 gives r = 1.28, so a line at height -3 moves to -3.84. An old size of
    // 0 leaves everything unscaled.
    const float r = oldSize > 0.f ? newSize / oldSize : 1.f;
    for (eng::GameObject* line : {bottom1Transform.get(), topTransform.get()})
        if (line) line->transform().setLocalPosition(line->transform().localPosition() * r);
    // Built from the offset and not from the current position, which also puts the area at x and z
    // 0 under its parent.
    if (tTapArea) tTapArea->transform().setLocalPosition(glm::vec3(0.f, tapAreaOffsetY, 0.f) * r);
    if (tTapArea2 && (isNoteDownToUp || isTwoDuelerMode))
        tTapArea2->transform().setLocalPosition(glm::vec3(0.f, tapArea2OffsetY, 0.f) * r);
    // The stage was made under `background`, so it grows along with it and its own local scale
    // stays the same.
    if (background) background->transform().setLocalScale(background->transform().localScale() * r);
}

}  // namespace bb
