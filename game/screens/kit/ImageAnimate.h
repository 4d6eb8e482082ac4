#pragma once
// Plays a list of sprites on the own interface image and/or sprite renderer, one every
// `timeChange` seconds: portraits in the dialogue box, small looping pictures on the menus.
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/sprites/Sprite.h"

namespace eng {
class Image;
class SpriteRenderer;
}  // namespace eng

namespace bb {

class ImageAnimate : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Sprite>> spriteList;
    float timeChange = 0.1f;  // seconds per frame
    bool isLoop = true;
    bool autoPlay = true;

    eng::Ref<eng::Image> image;
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    float elapsed = 0.f;
    int frame = 0;
    bool isPlaying = false;

    void Play();
    // Stops on the last sprite.
    void Stop();
    void UpdateSprite(int index);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace bb
