#include "engine/render3d/MaterialTweens.h"

#include <string>

#include "engine/render3d/Material.h"

namespace eng {

// The accessors run only while the material lives, so holding its address is safe. The slot's
// name is copied: the caller's view may not outlive the call.

Tween DOMaterialColor(Material& material, std::string_view slot, const Color& to, float duration) {
    Material* m = &material;
    return Tweens::To([m, name = std::string(slot)] { return m->GetColor(name); },
                      [m, name = std::string(slot)](glm::vec4 c) { m->SetColor(name, c); }, to, duration)
        .SetTarget(m);
}

Tween DOMaterialFade(Material& material, std::string_view slot, float alpha, float duration) {
    Material* m = &material;
    return Tweens::To([m, name = std::string(slot)] { return m->GetColor(name).a; },
                      [m, name = std::string(slot)](float a) {
                          Color c = m->GetColor(name);
                          c.a = a;
                          m->SetColor(name, c);
                      },
                      alpha, duration)
        .SetTarget(m);
}

}  // namespace eng
