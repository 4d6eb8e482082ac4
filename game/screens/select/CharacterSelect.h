#pragma once
// One selection panel (singer, partner, opponent, note skin or stage): cells of models with a
// live preview of the cell tapped last, the use and unlock buttons, and the stored choice under
// keys built from the panel's prefix `selectId`:
//   selectId + "InUseCharacter"              the model in use (text)
//   selectId + "UnlockCharacter" + model     1 once the model is unlocked
// The battle's stage loader reads the in-use keys (game/battle/stage/setup/MapDataLoader.h).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace eng {
class ScrollRect;
class Text;
}  // namespace eng

namespace bb {

class CharacterSelectCell;

class CharacterSelect : public eng::Component {
public:
    static constexpr const char* kInUseKey = "InUseCharacter";
    static constexpr const char* kUnlockKey = "UnlockCharacter";
    static constexpr const char* kNoAdsText = "No ads or internet avaiable now! Please try later!";

    std::string selectId;
    std::string templateFolder = "chars";
    bool isResetPosition = true;
    bool isLoadAsync = true;
    float customScale = 1.f;
    std::vector<std::string> listSpriteDefault;  // unlocked from the start; the first is the default
    eng::Ref<eng::GameObject> tParentIcon, tCharacterShow;
    eng::Ref<eng::GameObject> gButtonUse, gButtonUnlockAds, gButtonUnlockCoin;
    eng::Ref<eng::Text> tCoinNumber, tName, tDescription;
    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::GameObject> tabCharacter;  // the row of panel tabs, shown with the panel
    std::vector<eng::Ref<eng::GameObject>> listDisable;
    eng::Ref<eng::GameObject> nextButton;
    eng::Ref<CharacterSelectCell> selectedCell;
    bool isInitialized = false;
    std::function<void()> onNext;
    eng::Event<> onCharacterChange;
    eng::RoutineHandle previewRoutine;

    void Open(std::function<void()> next);
    void Open();
    void Close();
    void Reset();
    virtual void InitCells();

    void OnCellClick(CharacterSelectCell* cell);
    void OnPreviewUse();
    void OnPreviewUnlockWithAds();
    void OnUnlockWithCoin() {}
    void UpdateState();
    void UpdateStateCell(CharacterSelectCell& cell);
    void UseCharacter(CharacterSelectCell* cell);
    void UnlockSelected();

    // The stored model in use; `def` when nothing is stored or what is stored is no model name.
    std::string InUse(const std::string& def) const;
    bool IsUnlocked(const std::string& model) const;
    // The active cells under tParentIcon, in order.
    std::vector<CharacterSelectCell*> Cells() const;
    eng::GameObject* Preview() const;  // the shown preview, null while none

protected:
    void OnEnable() override;
    void Start() override;

private:
    eng::Routine OnCellClickCor(eng::Ref<CharacterSelectCell> cell);
    void ShowButtons(const CharacterSelectCell& cell);
    // The preview object made from the template `path` under tCharacterShow; null when missing.
    eng::GameObject* MakePreview(const std::string& path);
};

}  // namespace bb
