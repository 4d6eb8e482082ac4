#pragma once
// Keeps a screen's interface clear of the bottom banner: the area on the canvas sizes itself to
// the banner's height and lifts the bottom edge of the listed panels above it. The layout is
// applied again only when the banner's ratio changes.
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/image/Color.h"

namespace eng {
class RectTransform;
}

namespace bb {

class BannerArea : public eng::Component {
public:
    static constexpr float kMargin = 10.f;  // canvas units kept free even with no banner

    // Banner height over banner width in pixels; 0 while the banner is hidden.
    static inline float heightDevideWidth = 0.f;
    // The area of the current screen: the last one woken.
    static inline eng::Ref<BannerArea> ins;

    float appliedRatio = -1.f;
    std::vector<eng::Ref<eng::RectTransform>> listReposition;

    // An area along the bottom of `canvas` lifting `panels`; its backing shows under the banner.
    static BannerArea* AddTo(eng::GameObject* canvas, std::vector<eng::Ref<eng::RectTransform>> panels,
                             const eng::Color& backing);

    void Show();
    void Hide();
    // The height the area and the lifted panels' bottom take for `ratio` on this canvas.
    float HeightFor(float ratio) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply(float ratio);
};

}  // namespace bb
