#pragma once
// The tab strip over the free-play list: ALL, NEW (when the catalogue has new songs), Favorite
// (when the player has favourites), one tab per story week with songs, in week order, with the
// week's opponent as icon, and the search box last.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/screens/freeplay/TabController.h"

namespace eng {
struct Sprite;
}

namespace bb {

class FreePlayTabHeader;
class ListSongController;

class FreePlayTabHeaderController : public TabController {
public:
    // One week tab.
    struct WeekInfo {
        int week = 0;
        std::string weekId;
        std::string weekName;
        std::string iconOP;
        std::string iconMyPlayer;
    };
    // A tab template: makes a tab under the parent.
    using TabTemplate = std::function<FreePlayTabHeader*(eng::GameObject& parent)>;

    TabTemplate tabAllTemplate;
    TabTemplate tabNewTemplate;
    TabTemplate tabFavoriteTemplate;
    TabTemplate tabHeaderTemplate;
    eng::Ref<eng::GameObject> gSearchBox;
    eng::Ref<ListSongController> listSongController;
    // How a tab finds its icon sprite; empty: no icon.
    std::function<std::shared_ptr<eng::Sprite>(const std::string& id)> loadIcon;
    // Canvas units between two tabs; the strip lays its tabs and the box out left to right.
    float spacing = 10.f;

    void LoadListTabHeader();
    static std::vector<WeekInfo> GetWeekInfos();

    void OnAllTabClicked(FreePlayTabHeader& tab);
    void OnNewTabClicked(FreePlayTabHeader& tab);
    void OnFavoriteTabClicked(FreePlayTabHeader& tab);
    void OnWeekTabClicked(FreePlayTabHeader& tab);

protected:
    void Start() override;

private:
    void LayOut();
    FreePlayTabHeader* MakeTab(const TabTemplate& make, const std::string& text, const std::string& iconId,
                               void (FreePlayTabHeaderController::*click)(FreePlayTabHeader&));
    std::vector<eng::Ref<eng::GameObject>> madeTabs_;
};

}  // namespace bb
