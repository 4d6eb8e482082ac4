/*
 * Steps through a sprite list on a timer. Play rewinds the counters, Update spends the elapsed
 * time and passes the due frame to UpdateSprite, which writes to whichever targets exist. A run
 * without looping ends by clearing isPlaying after its last sprite.
 */
#include "game/screens/kit/ImageAnimate.h"

#include "engine/core/time/Time.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/ui/widgets/Image.h"

namespace bb {

void ImageAnimate::Start() {
    // Set beforehand, they may point elsewhere (a part of a larger picture).
    if (!image) image = gameObject()->GetComponent<eng::Image>();
    if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<eng::SpriteRenderer>();
    if (autoPlay) Play();
}

void ImageAnimate::Play() {
    elapsed = 0.f;
    frame = 0;
    isPlaying = true;
}

void ImageAnimate::Stop() {
    isPlaying = false;
    frame = static_cast<int>(spriteList.size()) - 1;
    if (frame >= 0) UpdateSprite(frame);
}

void ImageAnimate::UpdateSprite(int index) {
    if (spriteList.empty()) return;
    const int count = static_cast<int>(spriteList.size());
    // Wraps indices past either end: with 4 sprites, -1 gives (-1 + 4) % 4 = 3 and 5 gives 1.
    const std::shared_ptr<eng::Sprite>& sprite = spriteList[static_cast<std::size_t>(((index % count) + count) % count)];
    if (image) image->setSprite(sprite);
    if (spriteRenderer) spriteRenderer->sprite = sprite;
}

void ImageAnimate::Update() {
    const int count = static_cast<int>(spriteList.size());
    if (count == 0 || (!image && !spriteRenderer) || timeChange <= 0.f || !isPlaying) return;
    if (!isLoop && frame >= count) return;
    elapsed += eng::Time::deltaTime();
    if (elapsed <= timeChange) return;
    // Keeping the remainder stops the pace from drifting. One sprite at most is shown per update,
    // so a long frame is caught up over the following ones.
    elapsed -= timeChange;
    UpdateSprite(frame);
    ++frame;
    if (isLoop) frame %= count;  // the shown sprite is the same, and the count never overflows
    else if (frame >= count) isPlaying = false;
}

}  // namespace bb
