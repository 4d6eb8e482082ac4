#pragma once
// Small helpers on values: comparisons for progress rules, ordinals, dates and enum texts.
#include <chrono>
#include <ctime>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/ui/widgets/Selectable.h"
#include "game/state/common/CompareMode.h"

namespace bb {

// Description texts for an enum's values. Specialise it right after the enum:
//
//   template <> struct EnumDescriptions<Difficulty> {
//       static constexpr std::pair<Difficulty, std::string_view> table[] = {
//           {Difficulty::Easy, "Easy"}, {Difficulty::Hard, "Hard"}};
//   };
//
// Values missing from the table (or enums without one) have no description.
template <class E>
struct EnumDescriptions {};

template <class E>
concept HasEnumDescriptions = std::is_enum_v<E> && requires { EnumDescriptions<E>::table; };

class CommonExtensions {
public:
    CommonExtensions() = delete;

    // MORE_THAN: value > target; LESS_THAN: value < target; any other mode: value == target.
    static bool Compare(CompareMode mode, int value, int target);
    static bool Compare(CompareMode mode, float value, float target);

    // "<", ">" or "="; wrapped as "<color=" + colour + ">" + symbol + "</color>" when a colour is given.
    static std::string GetCompareSymbol(CompareMode mode, std::string_view colour = {});

    // "1st", "2nd", "3rd", "4th", "11th", "21st", "112th"... Throws AppException for n <= 0.
    static std::string ToOrdinal(int n);

    // "MM/dd/yyyy HH:mm"; the time point is shown in local time ("" if it cannot be converted).
    static std::string ToDateText(const std::tm& date);
    static std::string ToDateText(std::chrono::system_clock::time_point date);

    template <class E>
        requires std::is_enum_v<E>
    static std::string GetEnumDescription(E value) {
        if constexpr (HasEnumDescriptions<E>) {
            for (const auto& [entry, text] : EnumDescriptions<E>::table) {
                if (entry == value) return std::string(text);
            }
        }
        return {};
    }

    // Destroys every child object.
    static void DestroyChildren(eng::GameObject* object);
    // Destroys the object of every T found among the children (not the object itself).
    template <class T> static void DestroyChildren(eng::GameObject* object) {
        if (!object) return;
        for (eng::Transform* child : object->transform().children())
            for (T* found : child->gameObject()->GetComponentsInChildren<T>(true))
                eng::Object::Destroy(found->gameObject());
    }
    // A request body as JSON text, through the body type's to_json.
    template <class T> static std::string ToJson(const T& body) { return nlohmann::json(body).dump(); }

    // Drops every listener of the button's click.
    static void ClearButtonListeners(eng::Button* button);

    // Parents the child and resets its local scale to one.
    static void SetParentKeepUnitScale(eng::Transform& child, eng::Transform* parent);
};

}  // namespace bb
