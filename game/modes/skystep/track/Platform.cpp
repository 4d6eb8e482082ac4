/*
 * Drives the looks of one platform: animator triggers for a landing, the note's icon, and an alpha
 * blink on the material for a miss. Reset and the blink both kill the running tweens first, so an
 * earlier fade can't go on writing the alpha. Without an animator, icon renderer or material the
 * matching effect is skipped, yet the note id and the miss count are still updated.
 */
#include "game/modes/skystep/track/Platform.h"

#include "engine/render/animation/Animator.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render3d/Material.h"
#include "engine/render3d/MaterialTweens.h"
#include "engine/render3d/MeshRenderer.h"

namespace bb {

void Platform::Hit(bool perfect) {
    if (!anim) return;
    anim->SetTrigger("Hit");
    if (perfect) anim->SetTrigger("Perfect");
}

void Platform::SetSprite(int noteId, const std::shared_ptr<eng::Sprite>& icon) {
    noteID = noteId;
    if (!sprite) return;
    sprite->gameObject()->SetActive(true);
    sprite->sprite = icon;
}

void Platform::SetSprite(int noteId) {
    // The second step brings negative ids into 0..3: -1 % 4 is -1, plus 4 is 3.
    noteID = ((noteId % 4) + 4) % 4;
    SetSprite(noteID, noteSprites[static_cast<size_t>(noteID)]);
}

void Platform::KillTweens() {
    failTween_.Kill();
    if (meshRenderer && meshRenderer->material) eng::Tweens::Kill(meshRenderer->material.get());
}

void Platform::Reset() {
    if (!meshRenderer || !meshRenderer->material) return;
    KillTweens();
    eng::Material& material = *meshRenderer->material;
    eng::Color c = material.GetColor(eng::Material::kColor);
    c.a = 0.f;
    material.SetColor(eng::Material::kColor, c);
}

void Platform::PlayFailEff() {
    ++failEffectCount;
    if (!meshRenderer || !meshRenderer->material) return;
    KillTweens();
    eng::Material& material = *meshRenderer->material;
    eng::Sequence blink = eng::Tweens::Sequence();
    blink.Append(eng::DOMaterialFade(material, eng::Material::kColor, 1.f, 0.1f));
    blink.Append(eng::DOMaterialFade(material, eng::Material::kColor, 0.f, 0.1f));
    // One loop takes 0.2 s, so the blink lasts 0.6 s and ends at alpha 0, as after Reset.
    blink.SetLoops(3);
    failTween_ = blink;
}

void Platform::OnDestroy() { KillTweens(); }

}  // namespace bb
