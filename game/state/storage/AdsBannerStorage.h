#pragma once
#include "game/state/storage/IAdsBannerStorage.h"
#include "game/state/storage/PrefsStorage.h"

namespace bb {

// Keys: "BannerClickedKey_" + banner id (above 0 = clicked), "AdsBannersCacheKey" (the
// cached list as JSON).
class AdsBannerStorage : public PrefsStorage, public IAdsBannerStorage {
public:
    void SetBannerClicked(const std::string& id) override;
    bool IsBannerClicked(const std::string& id) override;
    CloudAdsBannerCollection LoadBannerCollection() override;
    void SaveBannerCollection(const CloudAdsBannerCollection& collection) override;
};

}  // namespace bb
