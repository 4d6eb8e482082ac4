/*
 * Reads a stage from JSON and builds its scene objects, in two steps. FromJson fills a MapData
 * with plain values and a Layout describing singers, pictures, pieces and bars; it creates no
 * stage objects itself. Instantiate then makes a game object, copies the values onto a new MapData
 * component and builds the Layout's contents beneath it, so one loaded stage can be placed many
 * times. On such an instance the remaining methods pick singers by tag, exchange the two sides and
 * take in singers that are changed during a battle. Most faults in the stage text cost only the
 * part concerned and a log line.
 */
#include "game/battle/stage/content/MapData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoad.h"
#include "engine/core/scene/Resources.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/image/Texture.h"
#include "engine/render/image/TexturePrefetch.h"
#include "engine/sdk/platform/VideoPlayer.h"
#include "game/battle/stage/setup/BeatPulse.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/battle/stage/content/NoteThemeData.h"
#include "game/battle/stage/content/StageContent.h"
#include "game/battle/stage/content/StageEffects.h"
#include "game/battle/stage/switcher/AllModLoader.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/music/triggers/StageTriggers.h"
#include "game/screens/dialog/AnimationTool.h"
#include "game/screens/dialog/StoryDialogueBox.h"

namespace bb {

namespace {

// The callback that Load registers. The path comes without its extension and is stored in the map
// that way, where Instantiate later takes the object's name from it.
std::shared_ptr<MapData> LoadFromResources(const std::string& path) {
    std::optional<std::string> text = eng::Resources::LoadText(path, {".json"});
    if (!text) return nullptr;
    return MapData::FromJson(*text, path);
}

// Reads one singer's place on the stage. Without a character that loads there is no slot at all,
// so a slot that exists has a non-null character, which Place relies on. The other keys fall back
// to defaults.
std::optional<MapData::Slot> ReadSlot(const nlohmann::json& j, const std::string& stagePath) {
    if (!j.is_object()) return std::nullopt;
    const std::string id = StageContent::Text(j, "character");
    // The id is checked before it is joined into a resource path: "default-pl" becomes
    // "chars/default-pl".
    if (!StageContent::IsSafeResourceId(id)) {
        eng::Log::Error("Stage " + stagePath + " :: bad character id \"" + id + "\"");
        return std::nullopt;
    }
    MapData::Slot slot;
    slot.character = CharacterData::Load("chars/" + id);
    if (!slot.character) {
        eng::Log::Error("Stage " + stagePath + " :: character not found :: chars/" + id);
        return std::nullopt;
    }
    slot.position = StageContent::Vec2(j, "position", {0.f, 0.f});
    slot.scale = StageContent::Vec2(j, "scale", {1.f, 1.f});
    slot.order = StageContent::Int(j, "order", 0);
    slot.tag = StageContent::Text(j, "tag");
    slot.tags = StageContent::Texts(j, "tags");
    return slot;
}

// Entries that give no slot are dropped and the rest close up, so a position in the result need
// not match the position in the file.
std::vector<MapData::Slot> ReadSlots(const nlohmann::json& j, const char* key, const std::string& stagePath) {
    std::vector<MapData::Slot> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const nlohmann::json& e : *it)
        if (auto slot = ReadSlot(e, stagePath)) out.push_back(std::move(*slot));
    return out;
}

// Loads the clip before returning, unlike StartClip. No path means no clip and no message; a path
// that cannot be loaded is logged and also gives null.
std::shared_ptr<eng::AudioClip> ReadClip(const nlohmann::json& j, const char* key, const std::string& stagePath) {
    const std::string path = StageContent::Text(j, key);
    if (path.empty()) return nullptr;
    std::optional<std::filesystem::path> file = eng::Resources::FindFile(path, {".mp3", ".wav"});
    std::shared_ptr<eng::AudioClip> clip = file ? eng::AudioClip::LoadFile(*file) : nullptr;
    if (!clip) eng::Log::Warning("Stage " + stagePath + " :: audio not found :: " + path);
    return clip;
}

// A song track is long: its decode starts now and runs beside the rest of the load.
std::shared_ptr<eng::AudioClipLoad> StartClip(const nlohmann::json& j, const char* key, const std::string& stagePath) {
    const std::string path = StageContent::Text(j, key);
    if (path.empty()) return nullptr;
    std::optional<std::filesystem::path> file = eng::Resources::FindFile(path, {".mp3", ".wav"});
    if (!file) {
        eng::Log::Warning("Stage " + stagePath + " :: audio not found :: " + path);
        return nullptr;
    }
    return eng::AudioClipLoad::Start(std::move(*file));
}

// The warnings in ReadPiece spell out this limit and the default pulse below as text, so a change
// to either value has to be made there too.
constexpr float kMaxVideoSeconds = 600.f;
constexpr float kDefaultPulse = 0.1f;

// A picture a piece, bar or effect names; `where` says which in the log line.
std::shared_ptr<eng::Sprite> FindPicture(const std::string& image, const std::string& where) {
    // The name comes without an extension. This function is also passed by address to the bar and
    // tap effect readers, so its signature has to suit them as well.
    std::optional<std::filesystem::path> file = eng::Resources::FindFile(image + ".png");
    std::shared_ptr<eng::Texture> texture = file ? eng::Texture::Load(*file) : nullptr;
    if (!texture) {
        eng::Log::Warning(where + " :: picture not found :: " + image);
        return nullptr;
    }
    return eng::Sprite::Whole(texture);
}

std::shared_ptr<eng::Sprite> ReadPicture(const std::string& image, const std::string& stagePath) {
    // An empty name means that no picture was asked for, so it gives null without the warning
    // FindPicture would log.
    return image.empty() ? nullptr : FindPicture(image, "Stage " + stagePath);
}

// What a piece must carry to be of use where it is listed.
enum class Needs { Play, Animator, Video, Picture };

// Reads everything the piece offers and judges it only at the end. A picture, animator or video
// that fails is logged and left empty, and the piece survives if what `needs` asks for is still
// there. A start animation whose animator is missing is thus kept when it has a dialogue, while a
// tick with an animator but no picture is left out.
std::optional<MapData::Piece> ReadPiece(const nlohmann::json& j, Needs needs, const std::string& key,
                                        const std::string& stagePath) {
    const std::string where = "Stage " + stagePath + " :: " + key;
    if (!j.is_object()) {
        eng::Log::Warning(where + " :: not an object, left out");
        return std::nullopt;
    }
    MapData::Piece piece;
    const std::string image = StageContent::Text(j, "image");
    piece.sprite = ReadPicture(image, stagePath);
    piece.position = StageContent::Vec2(j, "position", {0.f, 0.f});
    piece.scale = StageContent::Vec2(j, "scale", {1.f, 1.f});
    piece.order = StageContent::Int(j, "order", 0);
    if (const std::string anim = StageContent::Text(j, "animator"); !anim.empty()) {
        std::shared_ptr<eng::AnimatorController> loaded = eng::AnimatorController::Load(anim);
        if (!loaded) {
            eng::Log::Warning(where + " :: animator not found :: " + anim);
        } else {
            // Our own copy: frames named after the picture show it, the shared one stays as it was.
            auto own = std::make_shared<eng::AnimatorController>(*loaded);
            if (piece.sprite) own->SetSprites({{image, piece.sprite}});
            piece.animator = std::move(own);
        }
    }
    if (auto v = j.find("video"); v != j.end()) {
        // A video that is not an object gets length 0 and so falls into the same warning as a
        // length out of range.
        const float length = v->is_object() ? StageContent::Float(*v, "length", 0.f) : 0.f;
        // Written as a negated range so that a NaN, which fails every comparison, is refused too.
        if (!(length > 0.f && length <= kMaxVideoSeconds)) {
            eng::Log::Warning(where + " :: video length must be above 0 and at most 600 s");
        } else {
            const std::string card = StageContent::Text(*v, "image");
            // Without a card image the clip is named after its key, such as
            // "listStartAnimation[0]", and has no picture.
            piece.video = eng::VideoClip::Make(card.empty() ? key : card, length, ReadPicture(card, stagePath));
        }
    }
    // Presence alone counts: a "dialogue" that is not an object gives an empty text id, not an
    // absent one. The piece then still passes the Play test and Build still makes the dialogue
    // box.
    if (auto d = j.find("dialogue"); d != j.end())
        piece.dialogue = d->is_object() ? StageContent::Text(*d, "textId") : std::string();
    piece.pulse = StageContent::Float(j, "pulse", kDefaultPulse);
    if (!(piece.pulse >= 0.f && piece.pulse <= 1.f)) {
        eng::Log::Warning(where + " :: pulse must be 0..1, using 0.1");
        piece.pulse = kDefaultPulse;
    }
    bool usable = false;
    switch (needs) {
        // A picture alone does not count here, because there would be nothing to play.
        case Needs::Play: usable = piece.animator || piece.video || piece.dialogue; break;
        case Needs::Animator: usable = piece.animator != nullptr; break;
        case Needs::Video: usable = piece.video != nullptr; break;
        case Needs::Picture: usable = piece.sprite != nullptr; break;
    }
    if (!usable) {
        eng::Log::Warning(where + " :: nothing to " + (needs == Needs::Picture ? "show" : "play") + ", left out");
        return std::nullopt;
    }
    return piece;
}

// An absent key gives an empty list quietly; a value that is not a list is logged. Each piece is
// read under a key such as "listTick[2]", so its log lines point at the entry in the file.
std::vector<MapData::Piece> ReadPieces(const nlohmann::json& j, const char* key, Needs needs,
                                       const std::string& stagePath) {
    std::vector<MapData::Piece> out;
    auto it = j.find(key);
    if (it == j.end()) return out;
    if (!it->is_array()) {
        eng::Log::Warning("Stage " + stagePath + " :: " + key + " :: not a list, left out");
        return out;
    }
    for (size_t i = 0; i < it->size(); ++i)
        if (auto piece = ReadPiece((*it)[i], needs, std::string(key) + "[" + std::to_string(i) + "]", stagePath))
            out.push_back(std::move(*piece));
    return out;
}

// For keys that hold a single object instead of a list. An absent key is not worth a log line,
// whereas a present but unusable one is reported by ReadPiece.
std::optional<MapData::Piece> ReadOnePiece(const nlohmann::json& j, const char* key, Needs needs,
                                           const std::string& stagePath) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    return ReadPiece(*it, needs, key, stagePath);
}

// Makes the object for one piece. The renderer is added even when the piece has no picture, since
// a video needs it as its target. `shown` is applied last, once all components are in place.
eng::GameObject* Build(const MapData::Piece& p, const std::string& name, eng::GameObject* stage, bool shown) {
    eng::GameObject* go = eng::GameObject::Create(name, stage);
    go->transform().setLocalPosition({p.position, 0.f});
    go->transform().setLocalScale({p.scale, 1.f});
    auto* r = go->AddComponent<eng::SpriteRenderer>();
    r->sprite = p.sprite;
    r->sortingOrder = p.order;
    if (p.animator) {
        go->AddComponent<eng::Animator>()->SetController(p.animator);
        go->AddComponent<AnimationTool>();  // the animator's events drive the battle through it
    }
    if (p.dialogue) StoryDialogueBox::Build(go, *p.dialogue);
    if (p.video) {
        auto* video = go->AddComponent<eng::VideoPlayer>();
        // Switched off before the clip is set, so starting the video is left to other code.
        video->playOnAwake = false;
        video->setClip(p.video);
        video->targetRenderer = r;
    }
    go->SetActive(shown);
    return go;
}

// Everything built here starts hidden. The number in the name counts the pieces that were kept: if
// entry [0] was left out, entry [1] becomes "StartAnimation0".
std::vector<eng::Ref<eng::GameObject>> BuildAll(const std::vector<MapData::Piece>& pieces, const std::string& name,
                                                eng::GameObject* stage) {
    std::vector<eng::Ref<eng::GameObject>> out;
    for (size_t i = 0; i < pieces.size(); ++i) out.emplace_back(Build(pieces[i], name + std::to_string(i), stage, false));
    return out;
}

// Creates the slot's singer under the stage object. The slot must hold a character, as every slot
// from ReadSlot does.
Character* Place(const MapData::Slot& slot, eng::GameObject* stage) {
    Character* c = slot.character->Instantiate(stage);
    c->transform().setLocalScale({slot.scale, 1.f});
    // The slot's position is relative to the stage, so it is turned into a world point before it
    // is handed over.
    c->SetPosition(stage->transform().TransformPoint({slot.position, 0.f}));
    c->SetSortingOrder(slot.order);
    // The stage's tags replace the singer's own only when given; an empty one leaves what
    // Instantiate set.
    if (!slot.tag.empty()) c->tag = slot.tag;
    if (!slot.tags.empty()) c->tags = slot.tags;
    return c;
}

}  // namespace

std::shared_ptr<MapData> MapData::Load(std::string_view path) {
    // Registering on every call means no start-up step has to run before the first Load.
    eng::Resources::RegisterLoader<MapData>(&LoadFromResources);
    return eng::Resources::Load<MapData>(path);
}

// Returns null only when the text does not parse to an object. Any other fault leaves its field
// empty or at its default, so a returned map may still lack singers, a skin or music. The long
// decodes are started first and the picture prefetch comes before the readers that use those
// pictures; moving either further down would lose the overlap.
std::shared_ptr<MapData> MapData::FromJson(std::string_view text, const std::string& path) {
    std::optional<nlohmann::json> parsed = StageContent::ParseObject(text, path);
    if (!parsed) return nullptr;
    const nlohmann::json& j = *parsed;
    auto map = std::make_shared<MapData>();
    auto layout = std::make_shared<Layout>();
    map->path = path;
    map->musicInstLoad = StartClip(j, "musicInst", path);
    map->musicVoiceLoad = StartClip(j, "musicVoice", path);
    // The stage's pictures and its singers' and skins' atlases decode side by side; the reads
    // below take them as they come.
    eng::TexturePrefetch pictures(StageContent::ImageFilesOf(j));

    if (auto it = j.find("background"); it != j.end() && it->is_array()) {
        for (const nlohmann::json& p : *it) {
            if (!p.is_object()) continue;
            const std::string image = StageContent::Text(p, "image");
            std::optional<std::filesystem::path> file = eng::Resources::FindFile(image + ".png");
            std::shared_ptr<eng::Texture> texture = file ? eng::Texture::Load(*file) : nullptr;
            if (!texture) {
                eng::Log::Warning("Stage " + path + " :: picture not found :: " + image);
                continue;
            }
            Picture picture;
            picture.sprite = eng::Sprite::Whole(texture);
            picture.position = StageContent::Vec2(p, "position", {0.f, 0.f});
            picture.scale = StageContent::Vec2(p, "scale", {1.f, 1.f});
            // Background pictures default to order -100, whereas singers and pieces default to 0.
            picture.order = StageContent::Int(p, "order", -100);
            layout->background.push_back(std::move(picture));
        }
    }
    if (auto it = j.find("myPlayer"); it != j.end()) layout->myPlayer = ReadSlot(*it, path);
    if (auto it = j.find("opPlayer"); it != j.end()) layout->opPlayer = ReadSlot(*it, path);
    if (auto it = j.find("partnerPlayer"); it != j.end()) layout->partnerPlayer = ReadSlot(*it, path);
    // A stage that only ever shows as a switcher row may leave a side out: the battle keeps the
    // singer it had there.
    const bool isRow = path.starts_with("maps/rows/");
    // Only logged: the map is still returned with that side empty, and Instantiate skips singers
    // that have no slot.
    if (!isRow && (!layout->myPlayer || !layout->opPlayer))
        eng::Log::Error("Stage " + path + " :: needs a usable \"myPlayer\" and \"opPlayer\"");
    layout->myPlayers = ReadSlots(j, "myPlayers", path);
    layout->opPlayers = ReadSlots(j, "opPlayers", path);
    layout->partnerPlayers = ReadSlots(j, "partnerPlayers", path);
    if (std::string skin = StageContent::Text(j, "noteSkin"); !skin.empty()) {
        // The skin id gets the same check as a character id before it becomes part of a path. A
        // refused id and a skin that does not load both end as null and share the log line below.
        layout->noteSkin = StageContent::IsSafeResourceId(skin) ? NoteSkinData::Load("notes/" + skin) : nullptr;
        if (!layout->noteSkin) eng::Log::Error("Stage " + path + " :: note skin not found :: " + skin);
    }
    if (layout->noteSkin) {
        // The skin's templates are kept on the map itself as well, so CopyValuesFrom carries them
        // to each instance. Without a skin they are left unset here.
        map->shortNote = layout->noteSkin->shortNote;
        map->longNote = layout->noteSkin->longNote;
    }

    // `needs` differs by list: the three animation lists want something that plays, ticks want a
    // picture, and the two single pieces want an animator and a video.
    layout->startAnimations = ReadPieces(j, "listStartAnimation", Needs::Play, path);
    layout->endAnimations = ReadPieces(j, "listEndAnimation", Needs::Play, path);
    layout->loseAnimations = ReadPieces(j, "listLoseAnimation", Needs::Play, path);
    layout->ticks = ReadPieces(j, "listTick", Needs::Picture, path);
    layout->gameOver = ReadOnePiece(j, "animCustomGameOver", Needs::Animator, path);
    layout->video = ReadOnePiece(j, "videoPlayer", Needs::Video, path);

    // Each of these blocks is read only when its key is present, so a stage without it keeps the
    // empty value. The bars and the mod table go into the layout, because Instantiate builds
    // objects from them; the two effects go onto the map as plain values.
    if (auto it = j.find("healthBarCustom"); it != j.end())
        layout->healthBar = HudBars::ReadHealthBarLook(*it, "Stage " + path + " :: healthBarCustom", &FindPicture);
    if (auto it = j.find("timeBarCustom"); it != j.end())
        layout->timeBar = HudBars::ReadTimeBarLook(*it, "Stage " + path + " :: timeBarCustom", &FindPicture);
    if (auto it = j.find("tapEffect"); it != j.end())
        map->tapEffect = StageEffects::ReadTapEffect(*it, "Stage " + path + " :: tapEffect", &FindPicture);
    if (auto it = j.find("textScoreBonusEffect"); it != j.end())
        map->textScoreBonusEffect = StageEffects::ReadJudgementText(*it, "Stage " + path + " :: textScoreBonusEffect");
    if (auto it = j.find("allModLoader"); it != j.end())
        layout->allModLoader = AllModLoader::ReadTable(*it, "Stage " + path + " :: allModLoader");

    map->backgroundMusicStart = ReadClip(j, "backgroundMusicStart", path);
    map->backgroundMusicEnd = ReadClip(j, "backgroundMusicEnd", path);
    for (const std::string& chart : StageContent::Texts(j, "noteDatas")) {
        std::optional<std::string> chartText = eng::Resources::LoadText(chart, {".json"});
        if (!chartText) eng::Log::Warning("Stage " + path + " :: chart not found :: " + chart);
        // A chart that cannot be read still takes its place as an empty string, so the later ones
        // keep their index: with the second of three missing, the third stays at index 2.
        map->noteDatas.push_back(chartText.value_or(""));
    }
    if (auto it = j.find("noteMapping"); it != j.end() && it->is_object()) {
        // The callback turns a skin id into its short and long note templates, or a pair of nulls
        // when the skin cannot be had. It captures `path` by reference, so it must not be kept
        // beyond this call.
        map->noteMappingData = NoteMappingData::FromJson(*it, [&](const std::string& skinId) {
            std::shared_ptr<const NoteSkinData> skin =
                StageContent::IsSafeResourceId(skinId) ? NoteSkinData::Load("notes/" + skinId) : nullptr;
            if (!skin) {
                eng::Log::Warning("Stage " + path + " :: note skin not found :: " + skinId);
                return std::make_pair(std::shared_ptr<const NoteTemplate>(), std::shared_ptr<const NoteTemplate>());
            }
            return std::make_pair(skin->shortNote, skin->longNote);
        });
    }
    map->enemyDamage = StageContent::Float(j, "enemyDamage", 0.f);
    map->minHPRemainWhenEnemyDamage = StageContent::Int(j, "minHPRemainWhenEnemyDamage", 0);
    map->hpReduceWhenPressWrong = StageContent::Int(j, "hpReduceWhenPressWrong", 1);
    // 0 stands for "not given": GetMaxHealth replaces anything below 1 with the default.
    map->maxHealth = StageContent::Int(j, "maxHealth", 0);
    map->isAllowChangeCharacter = StageContent::Bool(j, "isAllowChangeCharacter", true);
    map->isAllowSwapPosition = StageContent::Bool(j, "isAllowSwapPosition", false);

    // Triggers and beat effects.
    layout->triggers = StageTriggers::Read(j, path);

    // The layout is handed over once complete, and `layout` is empty after this line, so further
    // reads into it belong above.
    map->layout = std::move(layout);
    return map;
}

// Copies the stage's data but none of the scene references, such as the singers, listTick or the
// bars, because Instantiate creates those anew for each instance. The layout is shared by pointer,
// so changing it through one instance would show in the others. A new data field has to be added
// here, or instances will keep its default.
void MapData::CopyValuesFrom(const MapData& o) {
    shortNote = o.shortNote;
    longNote = o.longNote;
    tapEffect = o.tapEffect;
    textScoreBonusEffect = o.textScoreBonusEffect;
    backgroundMusicStart = o.backgroundMusicStart;
    backgroundMusicEnd = o.backgroundMusicEnd;
    musicInst = o.musicInst;
    musicVoice = o.musicVoice;
    musicInstLoad = o.musicInstLoad;
    musicVoiceLoad = o.musicVoiceLoad;
    noteDatas = o.noteDatas;
    // Runtime rows are added per play, so each stage copy gets its own table.
    noteMappingData = o.noteMappingData ? std::make_shared<NoteMappingData>(*o.noteMappingData) : nullptr;
    isStreamVideoOnly = o.isStreamVideoOnly;
    enemyDamage = o.enemyDamage;
    minHPRemainWhenEnemyDamage = o.minHPRemainWhenEnemyDamage;
    hpReduceWhenPressWrong = o.hpReduceWhenPressWrong;
    maxHealth = o.maxHealth;
    isAllowChangeCharacter = o.isAllowChangeCharacter;
    isAllowSwapPosition = o.isAllowSwapPosition;
    path = o.path;
    layout = o.layout;
}

// Builds in order of dependence: values first, then pictures, singers, pieces and bars, and last
// the parts that are given the finished map or its lists. The returned component belongs to the
// new game object under `parent`.
MapData* MapData::Instantiate(eng::GameObject* parent) const {
    // The object is named after the last part of the path: "maps/rows/a" gives "a". A path with no
    // slash is used whole, since npos + 1 wraps to 0.
    const std::string name = path.empty() ? std::string("Stage") : path.substr(path.find_last_of('/') + 1);
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* map = go->AddComponent<MapData>();
    map->CopyValuesFrom(*this);
    // A map that did not come from FromJson may have no layout; it then gives a bare object
    // carrying only the copied values.
    if (!layout) return map;
    for (size_t i = 0; i < layout->background.size(); ++i) {
        const Picture& p = layout->background[i];
        eng::GameObject* picture = eng::GameObject::Create("Background" + std::to_string(i), go);
        picture->transform().setLocalPosition({p.position, 0.f});
        picture->transform().setLocalScale({p.scale, 1.f});
        auto* r = picture->AddComponent<eng::SpriteRenderer>();
        r->sprite = p.sprite;
        r->sortingOrder = p.order;
    }
    // An absent slot leaves the reference empty, so users of these three have to allow for null.
    if (layout->myPlayer) map->myPlayer = Place(*layout->myPlayer, go);
    if (layout->opPlayer) map->opPlayer = Place(*layout->opPlayer, go);
    if (layout->partnerPlayer) map->partnerPlayer = Place(*layout->partnerPlayer, go);
    for (const Slot& s : layout->myPlayers) map->myPlayers.push_back(Place(s, go));
    for (const Slot& s : layout->opPlayers) map->opPlayers.push_back(Place(s, go));
    for (const Slot& s : layout->partnerPlayers) map->partnerPlayers.push_back(Place(s, go));
    map->listStartAnimation = BuildAll(layout->startAnimations, "StartAnimation", go);
    map->listEndAnimation = BuildAll(layout->endAnimations, "EndAnimation", go);
    map->listLoseAnimation = BuildAll(layout->loseAnimations, "LoseAnimation", go);
    for (size_t i = 0; i < layout->ticks.size(); ++i) {
        const Piece& p = layout->ticks[i];
        // Ticks are shown from the start, unlike the animation pieces and the game-over piece.
        eng::GameObject* tick = Build(p, "Tick" + std::to_string(i), go, true);
        auto* pulse = tick->AddComponent<BeatPulse>();
        pulse->pulse = p.pulse;
        // The same scale that Build gave the object, so the pulse and the transform agree on its
        // size at rest.
        pulse->restScale = {p.scale, 1.f};
        map->listTick.emplace_back(tick);
    }
    if (layout->gameOver)
        map->animCustomGameOver = Build(*layout->gameOver, "GameOver", go, false)->GetComponent<eng::Animator>();
    if (layout->video) map->videoPlayer = Build(*layout->video, "Video", go, true)->GetComponent<eng::VideoPlayer>();
    if (layout->healthBar) {
        HealthBar* bar = HudBars::BuildHealthBar(go, *layout->healthBar);
        // Both custom bars are built switched off, and the map keeps a reference through which
        // they can be turned on.
        bar->gameObject()->SetActive(false);
        map->healthBarCustom = bar->gameObject();
    }
    if (layout->timeBar) {
        eng::GameObject* bar = HudBars::BuildTimeBar(go, *layout->timeBar);
        bar->SetActive(false);
        map->timeBarCustom = bar;
    }
    // Comes after the singers, pieces and bars because it is given the map that holds them.
    if (layout->allModLoader) map->allModLoader = AllModLoader::Build(*map, *layout->allModLoader);
    if (layout->noteSkin) {
        eng::GameObject* area = layout->noteSkin->BuildTapArea(go);
        // The tap area sits at the game's common tap line, whatever the skin. The map's tapArea
        // and perfectArea are the same object, so moving or hiding one does so to both.
        area->transform().setLocalPosition({0.f, AppConstants::TAP_LINE_Y, 0.f});
        map->tapArea = area;
        map->perfectArea = area;
    }
    // Needs listTick already filled, so it has to stay below the tick loop.
    if (layout->triggers) layout->triggers->Build(*go, map->listTick);
    return map;
}

int MapData::GetMaxHealth() const { return maxHealth < 1 ? AppConstants::DEFAULT_MAX_HEALTH : maxHealth; }

// Collects the singers whose own tag or tag list contains `tag`. With an empty tag, or when nobody
// matches, the answer is the main singer alone, whose tags are not looked at. The result thus has
// at least one entry, but that entry is null when the side has no main singer.
std::vector<Character*> MapData::Tagged(const std::vector<eng::Ref<Character>>& singers,
                                        const eng::Ref<Character>& main, const std::string& tag) {
    std::vector<Character*> out;
    if (!tag.empty()) {
        for (const auto& s : singers) {
            if (!s) continue;
            if (s->tag == tag || std::find(s->tags.begin(), s->tags.end(), tag) != s->tags.end())
                out.push_back(s.get());
        }
    }
    if (out.empty()) out.push_back(main.get());
    return out;
}

// Gives the first entry Tagged would give, without building a list. The matching rule is written
// out in both, so a change to one has to be made in the other.
Character* MapData::FirstTagged(const std::vector<eng::Ref<Character>>& singers, const eng::Ref<Character>& main,
                                const std::string& tag) {
    if (!tag.empty())
        for (const auto& s : singers)
            if (s && (s->tag == tag || std::find(s->tags.begin(), s->tags.end(), tag) != s->tags.end()))
                return s.get();
    return main.get();
}

Character* MapData::FirstSinger(bool opponent, const std::string& tag) const {
    return opponent ? FirstTagged(opPlayers, opPlayer, tag) : FirstTagged(myPlayers, myPlayer, tag);
}

std::vector<Character*> MapData::GetMyPlayer(const std::string& tag) const { return Tagged(myPlayers, myPlayer, tag); }

std::vector<Character*> MapData::GetOpPlayer(const std::string& tag) const { return Tagged(opPlayers, opPlayer, tag); }

std::vector<Character*> MapData::GetPartnerPlayer(const std::string& tag) const {
    return Tagged(partnerPlayers, partnerPlayer, tag);
}

// Exchanges the two sides' main singers and tagged lists; partners stay as they are. The singers
// change places on the stage only when the map allows it, but the roles are exchanged either way.
void MapData::SwapCharacter() {
    if (isAllowSwapPosition) SwapCharacter(myPlayer.get(), opPlayer.get(), false);
    std::swap(myPlayer, opPlayer);
    std::swap(myPlayers, opPlayers);
    const bool selected = LevelController::ins && LevelController::ins->isSwapCharacter;
    // Set from the current selection, not toggled, so calling this twice brings the singers back
    // to their sides but does not flip the flags back.
    const bool mirrored = selected && isAllowSwapPosition;
    if (myPlayer) myPlayer->isSwapCharacter = mirrored;
    if (opPlayer) opPlayer->isSwapCharacter = mirrored;
}

// Puts `a` where `b` stands and the reverse, exchanging parent, foot position and sorting order. A
// null singer, or the same one twice, changes nothing. With `useSelectionScale`, `a` takes its
// size from `b` and `b` keeps its scale; otherwise both keep their size and are mirrored.
void MapData::SwapCharacter(Character* a, Character* b, bool useSelectionScale) {
    if (!a || !b || a == b) return;
    eng::Transform& at = a->transform();
    eng::Transform& bt = b->transform();
    // The values of `a` are saved before it is moved, because `b` needs them afterwards, when `a`
    // already has its new parent, place and order.
    const glm::vec3 aFoot = a->GetFootPosition();
    const int aOrder = a->GetSortingOrder();
    eng::Transform* aParent = at.parent();
    const glm::vec3 aScale = at.localScale();
    const glm::vec3 bFoot = b->GetFootPosition();

    const glm::vec3 bScale = bt.localScale();
    at.SetParent(bt.parent(), false);
    if (useSelectionScale) {
        // A selection scale of 0 would divide by zero, so it counts as 1. Example: with b at scale
        // (2, 2, 1) and selection scales 1.5 for a and 0.5 for b, k is 3 and a becomes (6, 6, 1).
        const float bSel = b->characterSelectionScale != 0.f ? b->characterSelectionScale : 1.f;
        const float k = a->characterSelectionScale / bSel;
        glm::vec3 s{bScale.x * k, bScale.y * k, bScale.z};
        // Singers drawn facing different ways need a mirrored x to face as `b` did; in the example
        // x becomes -6.
        if (a->isPlayerTemplate != b->isPlayerTemplate) s.x = -s.x;
        at.setLocalScale(s);
    } else {
        // Negating x turns the singer round for the other side of the stage: (1, 1, 1) becomes
        // (-1, 1, 1).
        at.setLocalScale({-aScale.x, aScale.y, aScale.z});
    }
    a->SetPosition(bFoot);
    a->SetSortingOrder(b->GetSortingOrder());

    bt.SetParent(aParent, false);
    if (!useSelectionScale) bt.setLocalScale({-bScale.x, bScale.y, bScale.z});
    b->SetPosition(aFoot);
    b->SetSortingOrder(aOrder);
}

// The shared check behind the three Change methods. It gives the object's Character, or null when
// there is no object, no battle is running or the object has no such component. Only the last case
// logs a warning.
Character* MapData::Changed(eng::GameObject* object, const char* what) const {
    if (!object) return nullptr;
    // A hasBattle hook, when set, decides alone; the global game controller is asked only without
    // one.
    const bool battle = battleHooks.hasBattle ? battleHooks.hasBattle()
                                              : (GameStatic::ins && GameStatic::ins->gameController);
    if (!battle) return nullptr;
    eng::Log::Info(std::string(what) + " " + object->name());
    auto* c = object->GetComponent<Character>();
    if (!c) eng::Log::Warning("Doi nhan vat khong thanh cong - kiem tra lai - null");
    return c;
}

// Makes `c` the main singer of the side it now belongs to. Unswapped, the player's singer goes to
// myPlayer and the opponent's to opPlayer; swapped, it is the other way round. Only that reference
// changes: the tagged lists and the previous singer's object are left alone.
void MapData::AdoptSinger(Character* c, bool playerSide) {
    if (!c) return;
    // With sides swapped the player sings the opponent's part.
    const bool swapped = LevelController::ins && LevelController::ins->isSwapCharacter;
    (playerSide != swapped ? myPlayer : opPlayer) = c;
    // The hooks run after the assignment, so they find the new singer in place. Either may be
    // unset.
    if (battleHooks.subscribeIdle) battleHooks.subscribeIdle(*c);
    if (battleHooks.updateHealthBar) battleHooks.updateHealthBar();
}

void MapData::ChangeMyPlayerInMap(eng::GameObject* object) {
    AdoptSinger(Changed(object, "ChangeMyPlayerInMap"), true);
}

void MapData::ChangeOpPlayerInMap(eng::GameObject* object) {
    AdoptSinger(Changed(object, "ChangeOpPlayerInMap"), false);
}

// Partners have no swapped side and cause no health bar update, so this sets the reference
// directly and calls only the idle hook.
void MapData::ChangePartnerInMap(eng::GameObject* object) {
    Character* c = Changed(object, "ChangePartnerInMap");
    if (!c) return;
    partnerPlayer = c;
    if (battleHooks.subscribeIdle) battleHooks.subscribeIdle(*c);
}

}  // namespace bb
