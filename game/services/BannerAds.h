#pragma once
// A cross-promotion banner widget placed on a screen (the song result panel has one). The
// widget is named by its id; the banner list it would pick its entry from is not fetched in
// this game yet, so showing the widget leaves its banner part hidden.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"

namespace bb {

class BannerAds : public eng::Component {
public:
    std::string id;                   // compared with the entries' "adsId"
    eng::Ref<eng::GameObject> gShow;  // the banner itself, shown only with an entry

    // Shows the widget; the banner part stays hidden while no entry is there for `id`.
    void Show();

    // A remote week the week picker advertises after the local weeks.
    struct WeekBanner {
        std::string adsId;
        std::string week;  // the week's title
        std::string link;
        nlohmann::json ToJson() const { return {{"adsId", adsId}, {"week", week}, {"link", link}}; }
    };
    // The remote weeks in order; empty while no banner list has been fetched (always offline).
    static inline std::vector<std::shared_ptr<WeekBanner>> listWeekBanner;
    std::shared_ptr<WeekBanner> data;  // the entry shown by SetData

    void SetData(std::shared_ptr<WeekBanner> banner);
};

}  // namespace bb
