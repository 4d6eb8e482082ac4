/*
 * Builds the weapon picker in code, then fills it from the weapons file. Build lays out the panel,
 * hands each widget the picker works with to the WeaponSelect on that panel, and wires the buttons
 * to it; MakeCell then turns each accepted entry into a clickable cell. The widgets come first, so
 * the picker is already furnished when a cell's Init receives it. A file that is missing or can't
 * be parsed costs only the cells: the panel is still built and returned, hidden.
 */
#include "game/modes/shooting/weapons/WeaponPanel.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/ui/UI.h"
#include "game/battle/stage/content/StageContent.h"
#include "game/modes/shooting/weapons/WeaponProperty.h"
#include "game/modes/shooting/weapons/WeaponSelect.h"
#include "game/modes/shooting/weapons/WeaponSelectCell.h"
#include "game/state/ui/UiHelper.h"

namespace bb {

namespace {

const eng::Color kShade{0.f, 0.f, 0.f, 0.65f};
const eng::Color kBox{0.13f, 0.1f, 0.22f, 0.97f};
const eng::Color kCell{0.24f, 0.19f, 0.4f, 1.f};
const eng::Color kLit{1.f, 0.85f, 0.3f, 1.f};
const eng::Color kLocked{0.f, 0.f, 0.f, 0.6f};
const eng::Color kInUse{0.22f, 0.7f, 0.38f, 1.f};
const eng::Color kPage{0.48f, 0.36f, 0.8f, 1.f};
const eng::Color kClose{0.95f, 0.45f, 0.2f, 1.f};
constexpr float kCellSize = 130.f;
constexpr float kCellGap = 12.f;

eng::GameObject* At(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    return UiHelper::Place(parent, name, anchor, pos, size)->gameObject();
}

eng::Button* MakeButton(eng::GameObject* parent, const std::string& name, const std::string& label, glm::vec2 pos,
                        glm::vec2 size, const eng::Color& colour) {
    return UiHelper::Button(parent, name, label, {0.5f, 0.f}, pos, size, colour, 32);
}

glm::vec3 Vec3(const nlohmann::json& entry, const char* key, glm::vec3 def) {
    auto it = entry.find(key);
    // All or nothing: unless the value is an array of exactly three numbers, the default is
    // returned whole. Checking the types first matters because get<float> throws on a string, for
    // example. Numbers out of range are clamped, not refused: [0, 250, -3] becomes (0, 100, -3),
    // while [0, 1] gives the default.
    if (it == entry.end() || !it->is_array() || it->size() != 3 ||
        !std::all_of(it->begin(), it->end(), [](const nlohmann::json& v) { return v.is_number(); }))
        return def;
    constexpr float kBound = 100.f;
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) v[i] = std::clamp((*it)[static_cast<std::size_t>(i)].get<float>(), -kBound, kBound);
    return v;
}

// One cell: its face, the weapon model (a swatch of its colour), its name and three markers.
WeaponSelectCell* MakeCell(WeaponSelect& picker, eng::GameObject& content, const nlohmann::json& entry,
                           const std::string& id, int index) {
    // The anchor is the middle of the content's left edge, so x counts from there to the cell's
    // centre: 12 + 65 = 77 for index 0, then 142 more for each further cell.
    eng::GameObject* go = At(&content, "Cell-" + id, {0.f, 0.5f},
                             {kCellGap + kCellSize / 2.f + static_cast<float>(index) * (kCellSize + kCellGap), 0.f},
                             {kCellSize, kCellSize});
    auto* cell = go->AddComponent<WeaponSelectCell>();
    // The lit picture is made before the face and reaches 8 units past the cell on each side, so
    // the face covers its middle and a rim remains visible.
    eng::GameObject* select = UiHelper::Stretched(go, "Select");
    select->AddComponent<eng::Image>()->setColor(kLit);
    auto* selectRect = eng::RectTransform::Of(select);
    selectRect->setOffsetMin({-8.f, -8.f});
    selectRect->setOffsetMax({8.f, 8.f});
    auto* face = UiHelper::Stretched(go, "Face")->AddComponent<eng::Image>();
    face->setColor(kCell);

    eng::GameObject* model = At(go, id, {0.5f, 0.5f}, {0.f, 12.f}, {70.f, 70.f});
    const std::optional<eng::Color> colour = eng::ParseHtmlColor(StageContent::Text(entry, "color", "#ffffff"));
    // White covers both cases: a missing colour reads as "#ffffff", and one that can't be parsed
    // falls back here.
    model->AddComponent<eng::Image>()->setColor(colour.value_or(eng::Color{1.f, 1.f, 1.f, 1.f}));
    auto* property = model->AddComponent<WeaponProperty>();
    // The lower bound keeps a scale of zero or less from collapsing or mirroring the model; 0
    // becomes 0.01.
    property->scale = std::clamp(StageContent::Float(entry, "scale", 1.f), 0.01f, 100.f);
    property->offsetPosition = Vec3(entry, "offsetPosition", property->offsetPosition);
    property->offsetRotation = Vec3(entry, "offsetRotation", property->offsetRotation);
    property->offsetScale = Vec3(entry, "offsetScale", property->offsetScale);
    property->description = StageContent::Text(entry, "description");
    cell->coin = std::clamp(StageContent::Int(entry, "coin", 0), 0, WeaponPanel::kMaxCoin);
    // The property and the price are filled in before Init receives the model, and the name label
    // comes after it because it asks the cell for its display name.
    cell->Init(picker, *model);
    UiHelper::Label(At(go, "Name", {0.5f, 0.f}, {0.f, 26.f}, {kCellSize - 6.f, 40.f}), "Text", cell->GetDisplayName(), 17);

    eng::GameObject* lock = UiHelper::Stretched(go, "Lock");
    lock->AddComponent<eng::Image>()->setColor(kLocked);
    // A weapon without a price, which includes a negative one clamped to 0 above, reads "LOCKED"
    // instead of an amount.
    UiHelper::Label(lock, "Text", cell->coin > 0 ? std::to_string(cell->coin) + " coins" : "LOCKED", 26)->bold = true;
    eng::GameObject* inUse = At(go, "InUse", {0.5f, 1.f}, {0.f, -14.f}, {104.f, 30.f});
    inUse->AddComponent<eng::Image>()->setColor(kInUse);
    UiHelper::Label(inUse, "Text", "IN USE", 17)->bold = true;
    cell->gSelect = select;
    cell->gLock = lock;
    cell->gInUse = inUse;

    auto* button = go->AddComponent<eng::Button>();
    button->targetGraphic = face;
    eng::Ref<WeaponSelectCell> ref(cell);
    button->onClick.Subscribe([ref] {
        if (ref) ref->OnClick();
    });
    return cell;
}

}  // namespace

WeaponSelect* WeaponPanel::Build(eng::GameObject& canvas, std::string_view path) {
    eng::GameObject* panel = UiHelper::Stretched(&canvas, "WeaponPicker");
    UiHelper::Stretched(panel, "Shade")->AddComponent<eng::Image>()->setColor(kShade);
    eng::GameObject* box = At(panel, "Box", {0.5f, 0.5f}, {0.f, 0.f}, {640.f, 720.f});
    box->AddComponent<eng::Image>()->setColor(kBox);
    UiHelper::Label(At(box, "Title", {0.5f, 1.f}, {0.f, -60.f}, {500.f, 70.f}), "Text", "WEAPONS", 48)->bold = true;
    auto* picker = panel->AddComponent<WeaponSelect>();
    picker->panel = panel;

    // The cells scroll sideways.
    eng::GameObject* view = At(box, "Cells", {0.5f, 1.f}, {0.f, -230.f}, {600.f, kCellSize + 40.f});
    view->AddComponent<eng::Image>()->setColor({0.f, 0.f, 0.f, 0.25f});
    view->AddComponent<eng::RectMask2D>();
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->vertical = false;
    eng::GameObject* content = eng::GameObject::Create("Content", view);
    auto* contentRect = eng::RectTransform::Of(content);
    // Both anchors lie on the view's left edge and span its height, so the x of the size set at
    // the end is the content's full width and its y of 0 means as high as the view. With the pivot
    // on the left, the row grows to the right.
    contentRect->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    contentRect->setPivot({0.f, 0.5f});
    scroll->content = contentRect;
    picker->tParentIcon = content;
    picker->scrollRect = scroll;

    eng::GameObject* show = At(box, "WeaponShow", {0.5f, 0.5f}, {0.f, -60.f}, {560.f, 120.f});
    picker->tWeaponShow = show;
    eng::Text* name = UiHelper::Label(show, "Name", "", 30);
    name->horizontalOverflow = eng::HorizontalWrapMode::Wrap;
    picker->tName = name;
    picker->tCoinNumber = UiHelper::Label(At(box, "Coins", {0.5f, 0.f}, {0.f, 200.f}, {400.f, 40.f}), "Text", "", 28);
    // Use, ad and coin buttons share one place and size, so no more than one of them should be
    // active at a time.
    eng::Button* use = MakeButton(box, "Use", "Use", {0.f, 110.f}, {300.f, 90.f}, kInUse);
    eng::Button* ads = MakeButton(box, "UnlockAds", "Watch ad", {0.f, 110.f}, {300.f, 90.f}, kPage);
    eng::Button* coins = MakeButton(box, "UnlockCoin", "Buy", {0.f, 110.f}, {300.f, 90.f}, kLit);
    picker->gButtonUse = use->gameObject();
    picker->gButtonUnlockAds = ads->gameObject();
    picker->gButtonUnlockCoin = coins->gameObject();
    eng::GameObject* closeObject = At(box, "Close", {1.f, 1.f}, {-50.f, -50.f}, {76.f, 76.f});
    auto* closeFace = closeObject->AddComponent<eng::Image>();
    closeFace->setColor(kClose);
    auto* close = closeObject->AddComponent<eng::Button>();
    close->targetGraphic = closeFace;
    UiHelper::Label(closeObject, "Label", "✕", 38)->bold = true;

    // The clicks hold a Ref and test it, so one that comes after the picker is destroyed does
    // nothing.
    eng::Ref<WeaponSelect> self(picker);
    use->onClick.Subscribe([self] {
        if (self) self->OnPreviewUse();
    });
    ads->onClick.Subscribe([self] {
        if (self) self->OnPreviewUnlockWithAds();
    });
    coins->onClick.Subscribe([self] {
        if (self) self->OnUnlockWithCoin();
    });
    close->onClick.Subscribe([self] {
        if (self) self->Close();
    });

    std::optional<std::string> text = eng::Resources::LoadText(path, {".json"});
    std::optional<nlohmann::json> parsed = text ? StageContent::ParseObject(*text, path) : std::nullopt;
    if (!parsed) {
        eng::Log::Warning("WeaponPanel :: no weapons file :: " + std::string(path));
    } else {
        picker->listDefault = StageContent::Texts(*parsed, "listDefault");
        auto list = parsed->find("weapons");
        // Counts the cells made, not the entries read. An entry left out therefore leaves no gap
        // in the row and doesn't use up kMaxWeapons: with the second of three refused, the others
        // get indices 0 and 1.
        int made = 0;
        if (list != parsed->end() && list->is_array())
            for (std::size_t i = 0; i < list->size() && made < kMaxWeapons; ++i) {
                const nlohmann::json& entry = (*list)[i];
                // Anything that isn't an object gets an empty id, so no key is looked up in it.
                const std::string id = entry.is_object() ? StageContent::Text(entry, "id") : std::string();
                const std::string where = std::string(path) + " :: weapons[" + std::to_string(i) + "]";
                // The id becomes part of object names and of the lookup below, so it is checked
                // before either use.
                if (!StageContent::IsSafeResourceId(id)) {
                    eng::Log::Warning("WeaponPanel :: " + where + " needs an id of letters, digits and '-'; left out");
                    continue;
                }
                // Duplicates are found by the cell's object name, so this prefix must match the
                // one in MakeCell. The first entry of an id wins.
                if (content->transform().Find("Cell-" + id)) {
                    eng::Log::Warning("WeaponPanel :: " + where + " :: a second weapon \"" + id + "\"; left out");
                    continue;
                }
                MakeCell(*picker, *content, entry, id, made++);
            }
        // One gap before the first cell and one after each: four cells take 12 + 4 * 142 = 580
        // units and fit the 600 of the view, five take 722 and need scrolling.
        contentRect->setSizeDelta({kCellGap + static_cast<float>(made) * (kCellSize + kCellGap), 0.f});
    }
    panel->SetActive(false);
    return picker;
}

}  // namespace bb
