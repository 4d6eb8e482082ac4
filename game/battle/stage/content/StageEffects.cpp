/*
 * Builds object templates for a stage's own hit effect and judgement text. Each reader checks its
 * JSON once, replacing bad values with built-in ones and a warning, and wraps a built-in template
 * in a new one whose function instantiates the base and then applies the settings. The JSON is not
 * needed after reading, because the functions hold copies of the values. A null result means the
 * section was not an object.
 */
#include "game/battle/stage/content/StageEffects.h"

#include <array>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "engine/render/image/Color.h"
#include "engine/render/sprites/ParticleEmitter.h"
#include "game/battle/hud/labels/TextScoreBonusEffect.h"
#include "game/battle/props/TouchEffect.h"
#include "game/battle/stage/content/StageContent.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {

namespace {

constexpr float kMinTime = 0.05f, kMaxTime = 5.f;
constexpr int kMaxBurst = 64;  // the effect's emitter holds 64 particles
constexpr size_t kMaxIdLength = 64;

// An absent key gives nullopt quietly and a bad value gives it with a warning; either way the
// caller leaves the built-in colour alone.
std::optional<eng::Color> Colour(const nlohmann::json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    std::optional<eng::Color> c = it->is_string() ? eng::ParseHtmlColor(it->get<std::string>()) : std::nullopt;
    if (!c) eng::Log::Warning(where + " :: " + key + " is not a colour, the built-in one is kept");
    return c;
}

}  // namespace

std::shared_ptr<ObjectTemplate> StageEffects::ReadTapEffect(const nlohmann::json& j, const std::string& where,
                                                            PictureFinder picture) {
    if (!j.is_object()) {
        eng::Log::Warning(where + " :: not an object, the battle's hit effect stays");
        return nullptr;
    }
    std::vector<eng::Color> lanes = TouchEffect::DefaultLaneColours();
    if (auto it = j.find("laneColors"); it != j.end()) {
        // The list is taken whole or not at all. Colours gather in a separate vector and the first
        // bad entry stops the loop, so the defaults in lanes are replaced only after all have
        // parsed.
        bool ok = it->is_array() && it->size() == lanes.size();
        std::vector<eng::Color> read;
        for (size_t i = 0; ok && i < it->size(); ++i) {
            std::optional<eng::Color> c =
                (*it)[i].is_string() ? eng::ParseHtmlColor((*it)[i].get<std::string>()) : std::nullopt;
            if (c) read.push_back(*c);
            else ok = false;
        }
        if (ok) lanes = std::move(read);
        else eng::Log::Warning(where + " :: laneColors must be four colours, the built-in ones are kept");
    }
    std::string id = StageContent::Text(j, "id", "stage");
    if (id.empty() || id.size() > kMaxIdLength) {
        eng::Log::Warning(where + " :: id must be 1 to 64 characters, using \"stage\"");
        id = "stage";
    }
    float time = StageContent::Float(j, "time", 1.f);
    // Written as a negated range so that NaN, which fails every comparison, is also replaced by 1.
    if (!(time >= kMinTime && time <= kMaxTime)) {
        eng::Log::Warning(where + " :: time must be 0.05..5 s, using 1");
        time = 1.f;
    }
    int burst = StageContent::Int(j, "burst", 16);
    // Out-of-range counts go back to 16 instead of the nearest limit: 65 gives 16, not 64.
    if (burst < 1 || burst > kMaxBurst) {
        eng::Log::Warning(where + " :: burst must be 1..64, using 16");
        burst = 16;
    }
    std::shared_ptr<eng::Sprite> spark;
    // With no image named, no finder given, or a null result from it, spark stays null and the
    // effect keeps its own particle sprite.
    if (const std::string image = StageContent::Text(j, "image"); !image.empty() && picture)
        spark = picture(image, where);

    std::shared_ptr<ObjectTemplate> base = TouchEffect::MakeTemplate(std::move(lanes), std::move(id));
    // Captured by value because the function runs long after this call has returned. The shared
    // pointers keep the base template and the spark alive for as long as the new template exists.
    return std::make_shared<ObjectTemplate>([base, time, burst, spark](eng::GameObject* parent) {
        eng::GameObject* object = base->Instantiate(parent);
        // The base may yield no object, or one without this component; the settings are then
        // skipped and the object is returned as it is.
        if (auto* effect = object ? object->GetComponent<TouchEffect>() : nullptr) {
            effect->time = time;
            effect->burstCount = burst;
            if (spark && effect->particle) effect->particle->sprite = spark;
        }
        return object;
    });
}

std::shared_ptr<ObjectTemplate> StageEffects::ReadJudgementText(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) {
        eng::Log::Warning(where + " :: not an object, the battle's judgement text stays");
        return nullptr;
    }
    const std::string form = StageContent::Text(j, "form", "full");
    // An unknown form only warns here. It ends up as the full text because the choice below tests
    // for "simple" alone.
    if (form != "full" && form != "simple")
        eng::Log::Warning(where + " :: form must be \"full\" or \"simple\", using \"full\"");
    std::shared_ptr<ObjectTemplate> base =
        form == "simple" ? TextScoreBonusEffect::MakeSimpleTemplate() : TextScoreBonusEffect::MakeTemplate();
    // The order must stay perfect, good, cool, bad, as the values are matched by index with the
    // slots below.
    const std::array<std::optional<eng::Color>, 4> colours{
        Colour(j, "perfectColor", where), Colour(j, "goodColor", where), Colour(j, "coolColor", where),
        Colour(j, "badColor", where)};
    return std::make_shared<ObjectTemplate>([base, colours](eng::GameObject* parent) {
        eng::GameObject* object = base->Instantiate(parent);
        if (auto* text = object ? object->GetComponent<TextScoreBonusEffect>() : nullptr) {
            // Pointers into this instance's component, so colours are set per object and the base
            // template is not changed.
            eng::Color* slots[] = {&text->colorEffectPerfect, &text->colorEffectGood, &text->colorEffectCool,
                                   &text->colorEffectBad};
            // Colours left unset are skipped, so a stage can recolour one judgement and keep the
            // other three as the base template made them.
            for (size_t i = 0; i < colours.size(); ++i)
                if (colours[i]) *slots[i] = *colours[i];
        }
        return object;
    });
}

}  // namespace bb
