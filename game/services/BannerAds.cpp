/*
 * Stores a banner entry and makes the widget visible with its banner part hidden.
 */
#include "game/services/BannerAds.h"

namespace bb {

void BannerAds::Show() {
    gameObject()->SetActive(true);
    if (gShow) gShow->SetActive(false);
}

void BannerAds::SetData(std::shared_ptr<WeekBanner> banner) { data = std::move(banner); }

}  // namespace bb
