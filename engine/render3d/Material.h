#pragma once
// How a mesh is coloured: colour slots by name. "_Color" is the main colour and "_TintColor" a
// tint multiplied into it; a slot never set reads white, so either alone gives the colour.
// Materials are shared between renderers (std::shared_ptr<Material>): changing one recolours
// every mesh that uses it. A material is an engine object so tweens can target it and die with it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene/Object.h"
#include "engine/render/image/Color.h"

namespace eng {

class Material : public Object {
public:
    explicit Material(std::string name = "Material");
    explicit Material(const Color& color, std::string name = "Material");
    // A copy has the same slots, and is a new object of its own (tweens on the original stay there).
    Material(const Material& other);
    Material& operator=(const Material& other);

    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kTintColor = "_TintColor";

    void SetColor(std::string_view name, const Color& color);
    // White when the slot was never set.
    Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const;

    // "_Color" with the main colour's shortcut names.
    Color color() const { return GetColor(kColor); }
    void setColor(const Color& c) { SetColor(kColor, c); }
    // What a mesh is painted with: "_Color" times "_TintColor", alpha included.
    Color drawColor() const;

private:
    struct Slot {
        std::string name;
        Color color;
    };
    const Slot* Find(std::string_view name) const;

    std::vector<Slot> slots_;
};

}  // namespace eng
