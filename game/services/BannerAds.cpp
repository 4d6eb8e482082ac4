#include "game/services/BannerAds.h"

namespace bb {

void BannerAds::Show() {
    gameObject()->SetActive(true);
    if (gShow) gShow->SetActive(false);
}

}  // namespace bb
