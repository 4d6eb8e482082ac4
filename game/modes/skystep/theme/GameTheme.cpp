/*
 * Applies a theme by starting a colour tween on each tinted object and material, and keeps those
 * tweens so they can be stopped together. RandomTheme picks an index and SetTheme does the work:
 * it ends the previous tweens first, so two never pull the same colour at once. A static
 * reference, taken in Awake and given up in OnDestroy, names the theme in charge.
 */
#include "game/modes/skystep/theme/GameTheme.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/base/Random.h"
#include "engine/render/sprites/ParticleEmitter.h"
#include "engine/render/sprites/RenderTweens.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render3d/Material.h"
#include "engine/render3d/MaterialTweens.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/UITweens.h"
#include "game/modes/skystep/theme/SkyStepConfig.h"

namespace bb {

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
eng::Ref<GameTheme>& Held() {
    static eng::Ref<GameTheme> held;
    return held;
}
}  // namespace

GameTheme* GameTheme::Instance() { return Held().get(); }

GameTheme::GameTheme() : themeColors(SkyStepConfig::THEME_COLORS) {}

void GameTheme::Awake() {
    GameTheme* held = Held().get();
    if (held && held != this) {
        eng::Log::Warning("GameTheme :: a second theme in the scene removes itself");
        eng::Object::Destroy(this);
        // Returns without taking the reference; the check in OnDestroy then leaves the first
        // theme's registration alone.
        return;
    }
    Held() = this;
}

void GameTheme::OnDestroy() {
    if (Held().get() == this) Held() = nullptr;
    // The materials are shared and can outlive this component, so their tweens are ended here.
    KillTweens();
}

void GameTheme::RandomTheme() {
    const int count = static_cast<int>(themeColors.size());
    if (count == 0) {
        eng::Log::Warning("GameTheme :: no theme colours");
        return;
    }
    int index = 0;
    if (count > 1) {
        // Draw among the others, so one draw always does.
        if (currentTheme >= 0 && currentTheme < count) {
            index = eng::Random::Default().Range(0, count - 1);
            // Skips over the current theme. With 4 colours and theme 1 current, the draw is 0, 1
            // or 2; 0 stays, 1 becomes 2 and 2 becomes 3, each equally likely.
            if (index >= currentTheme) ++index;
        } else {
            index = eng::Random::Default().Range(0, count);
        }
    }
    SetTheme(index);
}

void GameTheme::SetTheme(int index) {
    // Checked before anything is touched, so a refused index leaves the current theme and its
    // running tweens as they were.
    if (index < 0 || index >= static_cast<int>(themeColors.size())) {
        eng::Log::Warning("GameTheme :: no theme " + std::to_string(index));
        return;
    }
    KillTweens();
    currentTheme = index;
    currentGameColor = themeColors[static_cast<std::size_t>(index)];
    for (const eng::Ref<eng::GameObject>& object : bgList)
        if (object) SetColor(*object, currentGameColor);
    const eng::Color road = GetColor(currentGameColor, roadAlpha);
    for (const std::shared_ptr<eng::Material>& material : roadShaderList)
        if (material) tweens_.push_back(eng::DOMaterialColor(*material, "_TintColor", road, tweenTime));
    // Scaling can pass 1: a blue of 1.0 becomes 1.3 with the default factor. The alpha of -1 keeps
    // the theme's own.
    const eng::Color platform = GetColor(currentGameColor.Scale(platformColorFactor), -1.f);
    for (const std::shared_ptr<eng::Material>& material : platformShaderList)
        if (material) tweens_.push_back(eng::DOMaterialColor(*material, "_Color", platform, tweenTime));
}

// The checks are independent, so an object with several of these components has each one tinted.
void GameTheme::SetColor(eng::GameObject& object, const GameColor& color) {
    const eng::Color to = color.ToColor();
    // Kept, so the next theme stops these before its own start.
    if (auto* image = object.GetComponent<eng::Image>()) tweens_.push_back(eng::DOColor(*image, to, tweenTime));
    if (auto* text = object.GetComponent<eng::Text>()) tweens_.push_back(eng::DOColor(*text, to, tweenTime));
    if (auto* sprite = object.GetComponent<eng::SpriteRenderer>())
        tweens_.push_back(eng::DOColor(*sprite, to, tweenTime));
    if (auto* particles = object.GetComponent<eng::ParticleEmitter>())
        particles->startColor = glm::mix(to, eng::Colors::White, eng::Random::Default().Value());
}

eng::Color GameTheme::GetColor(const GameColor& color, float alpha) {
    // Zero counts as a real alpha, fully transparent; only a negative value selects the colour's
    // own.
    return alpha >= 0.f ? color.ToColor(alpha) : color.ToColor();
}

void GameTheme::KillTweens() {
    // Killed without completing, so colours stay where they had got to and the next tweens start
    // from there.
    for (eng::Tween& tween : tweens_) tween.Kill();
    tweens_.clear();
}

}  // namespace bb
