/*
 * Keeps colours in a short list searched from the front by name. SetColor overwrites a match and
 * appends only when there is none, so names stay unique and the first match is the only one.
 */
#include "engine/render3d/Material.h"

namespace eng {

Material::Material(std::string name) : Object(std::move(name)) {}

Material::Material(const Color& color, std::string name) : Object(std::move(name)) { SetColor(kColor, color); }

Material::Material(const Material& other) : Object(other.name()), slots_(other.slots_) {}

Material& Material::operator=(const Material& other) {
    if (this != &other) {
        setName(other.name());
        slots_ = other.slots_;
    }
    return *this;
}

// The pointer aims into slots_, so it must not be kept across a SetColor or an assignment, which
// can reallocate the list.
const Material::Slot* Material::Find(std::string_view name) const {
    for (const Slot& s : slots_)
        if (s.name == name) return &s;
    return nullptr;
}

void Material::SetColor(std::string_view name, const Color& color) {
    for (Slot& s : slots_) {
        if (s.name == name) {
            s.color = color;
            return;
        }
    }
    slots_.push_back({std::string(name), color});
}

Color Material::GetColor(std::string_view name) const {
    const Slot* s = Find(name);
    return s ? s->color : Colors::White;
}

bool Material::HasColor(std::string_view name) const { return Find(name) != nullptr; }

Color Material::drawColor() const { return GetColor(kColor) * GetColor(kTintColor); }

}  // namespace eng
