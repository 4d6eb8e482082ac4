/*
 * Small stateless helpers: comparisons picked by an enum value, text for ordinals and dates, and a
 * few operations on scene objects. Compare and GetCompareSymbol agree that a mode other than
 * MORE_THAN or LESS_THAN means equality, so the symbol shown fits the test made.
 */
#include "game/state/common/CommonExtensions.h"

#include <cstdio>

#include "game/state/common/AppException.h"

namespace bb {

bool CommonExtensions::Compare(CompareMode mode, int value, int target) {
    switch (mode) {
        case CompareMode::MORE_THAN: return value > target;
        case CompareMode::LESS_THAN: return value < target;
        default: return value == target;
    }
}

// Equality is exact, with no tolerance, so calculated values can miss a target by a rounding
// error.
bool CommonExtensions::Compare(CompareMode mode, float value, float target) {
    switch (mode) {
        case CompareMode::MORE_THAN: return value > target;
        case CompareMode::LESS_THAN: return value < target;
        default: return value == target;
    }
}

std::string CommonExtensions::GetCompareSymbol(CompareMode mode, std::string_view colour) {
    std::string symbol;
    switch (mode) {
        case CompareMode::LESS_THAN: symbol = "<"; break;
        case CompareMode::MORE_THAN: symbol = ">"; break;
        default: symbol = "="; break;
    }
    if (colour.empty()) return symbol;
    return "<color=" + std::string(colour) + ">" + symbol + "</color>";
}

std::string CommonExtensions::ToOrdinal(int n) {
    // Refusing zero and negatives also keeps the remainders below from being negative.
    if (n <= 0) throw AppException("number " + std::to_string(n) + " is invalid order");
    // 11, 12 and 13 (and 111, 212...) are "th" whatever their last digit says.
    const char* suffix = "th";
    // 112 leaves 12 and keeps "th"; 121 leaves 21, so its last digit decides and gives "121st".
    if (n % 100 < 11 || n % 100 > 13) {
        switch (n % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return std::to_string(n) + suffix;
}

std::string CommonExtensions::ToDateText(const std::tm& date) {
    // Printed from the fields directly, so a hand-built tm with odd values cannot upset it.
    char text[80];
    using Wide = long long;  // tm_year + 1900 must not overflow int
    // tm counts months from 0 and years from 1900, so month 0 of year 124 prints as 01 and 2024.
    const int length = std::snprintf(text, sizeof text, "%02lld/%02d/%04lld %02d:%02d",
                                     Wide{date.tm_mon} + 1, date.tm_mday, Wide{date.tm_year} + 1900,
                                     date.tm_hour, date.tm_min);
    if (length <= 0) return {};
    // The text is never cut short: five fields of at most 11 characters and four separators make
    // 59, below the 80 available.
    return std::string(text, static_cast<std::size_t>(length));
}

std::string CommonExtensions::ToDateText(std::chrono::system_clock::time_point date) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return {};
    return ToDateText(local);
}

void CommonExtensions::DestroyChildren(eng::GameObject* object) {
    if (!object) return;
    for (eng::Transform* child : object->transform().children()) eng::Object::Destroy(child->gameObject());
}

void CommonExtensions::ClearButtonListeners(eng::Button* button) {
    if (button) button->onClick.Clear();
}

void CommonExtensions::SetParentKeepUnitScale(eng::Transform& child, eng::Transform* parent) {
    child.SetParent(parent);
    // Has to follow SetParent, so that whatever local scale the move leaves is replaced by 1.
    child.setLocalScale(glm::vec3(1.f));
}

}  // namespace bb
