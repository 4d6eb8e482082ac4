#pragma once
// Gives each ball-mode round one theme colour: tints the background objects, the road and the
// platforms, all over tweenTime. One per scene: a second copy in the same scene removes itself,
// and the next scene's copy takes over (it is not kept across scenes, as its lists are the
// scene's own objects and materials).
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/tween/Tween.h"
#include "game/modes/skystep/theme/GameColor.h"

namespace eng {
class Material;
}

namespace bb {

class GameTheme : public eng::Component {
public:
    // The scene's theme, or null when the scene has none.
    static GameTheme* Instance();

    std::vector<eng::Ref<eng::GameObject>> bgList;  // objects to tint
    std::vector<std::shared_ptr<eng::Material>> roadShaderList;
    std::vector<std::shared_ptr<eng::Material>> platformShaderList;
    float roadAlpha = 0.4f;
    float platformColorFactor = 1.3f;
    float tweenTime = 2.f;
    int currentTheme = 0;
    GameColor currentGameColor;
    // The colours to choose from (the tuning table's unless a scene sets others).
    std::vector<GameColor> themeColors;

    GameTheme();

    // A theme other than the current one, chosen at random (the one colour when there is only
    // one), applied with SetTheme.
    void RandomTheme();
    // Applies theme `index`; an index outside the colours is refused with a warning.
    void SetTheme(int index);
    // Tweens the colour of the object's image, text and sprite over tweenTime; a particle
    // emitter on it gets at once a start colour between `color` and white.
    void SetColor(eng::GameObject& object, const GameColor& color);
    // The colour with `alpha` when alpha >= 0, else with its own alpha.
    static eng::Color GetColor(const GameColor& color, float alpha);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void KillTweens();

    std::vector<eng::Tween> tweens_;
};

}  // namespace bb
