#pragma once
// A cross-promotion banner widget placed on a screen (the song result panel has one). The
// widget is named by its id; the banner list it would pick its entry from is not fetched in
// this game yet, so showing the widget leaves its banner part hidden.
#include <string>

#include "engine/core/Core.h"

namespace bb {

class BannerAds : public eng::Component {
public:
    std::string id;                   // compared with the entries' "adsId"
    eng::Ref<eng::GameObject> gShow;  // the banner itself, shown only with an entry

    // Shows the widget; the banner part stays hidden while no entry is there for `id`.
    void Show();
};

}  // namespace bb
