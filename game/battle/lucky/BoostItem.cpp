/*
 * Builds a boost button in code and runs its trade: a tap asks for a rewarded advertisement, and a
 * watched one sets the boost's flag in the level state and reports an analytics event. That flag
 * is what IsOn reads, so the marker is redrawn from it when the button starts and when an
 * advertisement falls through. The advertisement can outlive the button, so its callbacks hold a
 * reference that may turn up empty, and the grant needs only the boost's type.
 */
#include "game/battle/lucky/BoostItem.h"

#include <charconv>
#include <string>

#include "engine/sdk/analytics/Analytics.h"
#include "engine/ui/UI.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {

namespace {

constexpr glm::vec2 kButtonSize{180.f, 180.f};

// Maps a boost type to its flag inside the level state, so IsOn reads and Grant writes through the
// same table. The pointer belongs to the level state and must not outlive it.
bool* FlagOf(LevelController& level, BoostType type) {
    switch (type) {
        case BoostType::Health: return &level.isBoostHealth;
        case BoostType::SpeedDown: return &level.isBoostSpeedDown;
        case BoostType::SpeedUp: return &level.isBoostSpeedUp;
        case BoostType::GhostTap: return &level.isGhostTapping;
    }
    return nullptr;
}

// "x" and the rate in its shortest form: x2, x0.8.
std::string RateText(float rate) {
    char digits[32];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, rate);
    // The conversion writes no terminating zero, so the text is cut at `end`. If it fails, the
    // digits are left out and only "x" remains.
    return "x" + std::string(digits, ec == std::errc() ? end : digits);
}

const char* Title(BoostType type) {
    switch (type) {
        case BoostType::Health: return "Health";
        case BoostType::SpeedDown: return "Slower";
        case BoostType::SpeedUp: return "Faster";
        case BoostType::GhostTap: return "Ghost tap";
    }
    return "";
}

eng::Color FaceColour(BoostType type) {
    switch (type) {
        case BoostType::Health: return {0.85f, 0.25f, 0.35f, 1.f};
        case BoostType::SpeedDown: return {0.2f, 0.55f, 0.9f, 1.f};
        case BoostType::SpeedUp: return {0.95f, 0.55f, 0.15f, 1.f};
        case BoostType::GhostTap: return {0.55f, 0.35f, 0.85f, 1.f};
    }
    return eng::Colors::White;
}

// A label over a band of its parent (anchors 0..1 of the height), centred.
eng::Text* Band(eng::GameObject* parent, const char* name, float bottom, float top, int size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rect = eng::RectTransform::Of(go);
    rect->SetAnchors({0.f, bottom}, {1.f, top});
    // A zero size delta makes the label exactly as large as its anchor band, so it scales with the
    // parent.
    rect->setSizeDelta({0.f, 0.f});
    auto* text = go->AddComponent<eng::Text>();
    text->setFontSize(size);
    text->alignment = eng::TextAnchor::MiddleCenter;
    // Labels lie over the face and must not take the tap meant for the button.
    text->raycastTarget = false;
    return text;
}

}  // namespace

std::string_view BoostItem::KindName(BoostType type) {
    switch (type) {
        case BoostType::Health: return AnalyticsEventNames::BOOST_HEALTH;
        case BoostType::SpeedDown: return AnalyticsEventNames::BOOST_SPEED_DOWN;
        case BoostType::SpeedUp: return AnalyticsEventNames::BOOST_SPEED_UP;
        case BoostType::GhostTap: return AnalyticsEventNames::BOOST_GHOST_TAP;
    }
    return "";
}

BoostItem* BoostItem::Create(eng::GameObject* parent, BoostType type) {
    eng::GameObject* root = eng::GameObject::Create("BoostItem", parent);
    auto* rect = eng::RectTransform::Of(root);
    rect->setSizeDelta(kButtonSize);
    auto* face = root->AddComponent<eng::Image>();
    face->setColor(FaceColour(type));
    auto* button = root->AddComponent<eng::Button>();
    button->targetGraphic = face;

    // A boost without a rate (ghost tapping) has its name across the whole face.
    const bool rated = type != BoostType::GhostTap;
    // The title takes 0.66 to 0.95 of the height when a rate sits below it, and 0.3 to 0.95 when
    // there is none. Ghost tapping still gets an Info label, which Start leaves blank.
    eng::Text* title = Band(root, "Title", rated ? 0.66f : 0.3f, 0.95f, rated ? 26 : 30);
    title->setText(Title(type));
    title->bold = !rated;
    eng::Text* info = Band(root, "Info", 0.3f, 0.66f, 48);
    info->bold = true;

    eng::GameObject* inUse = eng::GameObject::Create("InUse", root);
    auto* badge = eng::RectTransform::Of(inUse);
    badge->SetAnchors({0.08f, 0.04f}, {0.92f, 0.28f});
    badge->setSizeDelta({0.f, 0.f});
    auto* badgeFace = inUse->AddComponent<eng::Image>();
    badgeFace->setColor({0.1f, 0.7f, 0.3f, 1.f});
    badgeFace->raycastTarget = false;
    Band(inUse, "Text", 0.f, 1.f, 22)->setText("IN USE");
    inUse->SetActive(false);

    // Start reads boostType, gInUse and txtInfo, so they have to be filled in before it runs.
    auto* boost = root->AddComponent<BoostItem>();
    boost->boostType = type;
    boost->gInUse = inUse;
    boost->txtInfo = info;
    return boost;
}

bool BoostItem::IsOn() const {
    LevelController* level = LevelController::ins.get();
    const bool* flag = level ? FlagOf(*level, boostType) : nullptr;
    // Without a level state the boost counts as off.
    return flag && *flag;
}

void BoostItem::ShowState() {
    if (gInUse) gInUse->SetActive(IsOn());
}

void BoostItem::Start() {
    if (txtInfo) {
        switch (boostType) {
            case BoostType::Health: txtInfo->setText(RateText(AppConstants::HEALTH_BOOST_RATE)); break;
            case BoostType::SpeedDown: txtInfo->setText(RateText(AppConstants::SLOW_DOWN_RATE)); break;
            case BoostType::SpeedUp: txtInfo->setText(RateText(AppConstants::SPEED_UP_RATE)); break;
            case BoostType::GhostTap: txtInfo->setText(""); break;
        }
    }
    ShowState();
    if (auto* button = GetComponent<eng::Button>()) clickSub_ = button->onClick.SubscribeScoped([this] { OnBtnClick(); });
}

void BoostItem::OnBtnClick() {
    eng::Ref<BoostItem> self(this);
    // A boost that stays on keeps its marker whatever the advertisement did.
    auto notGranted = [self] {
        if (BoostItem* me = self.get()) me->ShowState();
    };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        eng::Log::Info("No ads avaiable now");
        notGranted();
        return;
    }
    // Copied out because the success callback may run after the button is destroyed, when
    // boostType can't be read.
    const BoostType type = boostType;
    ads->ShowRewardedAd(
        [self, type] {
            // The player watched to the end: the boost is theirs even if the button has gone.
            if (BoostItem* me = self.get())
                me->OnActive();
            else
                Grant(type);
        },
        [notGranted] {
            eng::Log::Info("No ads avaiable now");
            notGranted();
        },
        notGranted, true);
}

void BoostItem::OnActive() {
    if (gInUse) gInUse->SetActive(true);
    Grant(boostType);
}

void BoostItem::Grant(BoostType type) {
    LevelController* level = LevelController::ins.get();
    // Granting twice leaves the flag simply true, so boosts don't stack, yet each grant sends its
    // own event.
    if (bool* flag = level ? FlagOf(*level, type) : nullptr) *flag = true;
    const SongPtr song = level ? level->GetCurrentSong() : nullptr;
    eng::Analytics::Instance().DesignEvent(AnalyticsEventNames::BoostItem(KindName(type), song ? song->id : ""));
}

}  // namespace bb
