#pragma once
// The forced-update notice of the mode-select screen: asks the backend for this app's "FrcUpdt"
// entry and, when there is one, covers the screen with a black panel saying "Please download
// new version!!!" that opens the entry's link when touched. It cannot be closed.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/services/backend/BannerData.h"
#include "game/services/backend/GSRestAPI.h"

namespace bb {

class FrcUpdt : public eng::Component {
public:
    static constexpr const char* kAdsId = "FrcUpdt";
    static constexpr const char* kMessage = "Please download new version!!!";
    static constexpr int kSortingOrder = 100;
    static constexpr int kValuesWaitFrames = 600;

    // The live notice: a weak handle, empty once it is destroyed.
    static inline eng::Ref<FrcUpdt> current;
    static inline std::vector<BannerData> listBanner;

    std::string adsId = kAdsId;
    std::string appId;
    bool isShown = false;
    BackendSettings settings = BackendSettings::FromSettings();
    std::optional<BannerData> entry;  // the shown entry

    void SetData(const BannerData& data);
    void OnClick();

protected:
    void Awake() override;

private:
    eng::Routine Check();
    void OnReply(const std::string& reply);
};

}  // namespace bb
