#pragma once
// Clicked cross-promotion banners and the cached banner list.
#include <string>

#include "game/services/banners/CloudAdsBannerCollection.h"

namespace bb {

class IAdsBannerStorage {
public:
    virtual ~IAdsBannerStorage() = default;
    virtual void SetBannerClicked(const std::string& id) = 0;
    virtual bool IsBannerClicked(const std::string& id) = 0;
    // The cached list; nothing usable cached gives CloudAdsBannerCollection::Empty(), never nothing.
    virtual CloudAdsBannerCollection LoadBannerCollection() = 0;
    virtual void SaveBannerCollection(const CloudAdsBannerCollection& collection) = 0;
};

}  // namespace bb
