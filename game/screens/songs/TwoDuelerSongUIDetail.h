#pragma once
// The side picker of the two-player list: the song's two singers, each icon turned to face the
// player who sings it (the players sit at opposite ends of the phone).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

namespace bb {

class TwoDuelerSongUI;

class TwoDuelerSongUIDetail : public eng::Component {
public:
    static inline eng::Ref<TwoDuelerSongUIDetail> ins;

    eng::Ref<eng::GameObject> container;
    eng::Ref<eng::Image> character1;
    eng::Ref<eng::Image> character2;
    eng::Ref<eng::GameObject> selectCharacter1;
    eng::Ref<eng::GameObject> selectCharacter2;
    eng::Ref<TwoDuelerSongUI> currentSongUI;
    // How an icon id becomes a sprite; empty: the icons keep their pictures.
    std::function<std::shared_ptr<eng::Sprite>(const std::string& id)> loadIcon;

    void Show(TwoDuelerSongUI& row);
    void SelectCharacter1();
    void SelectCharacter2();
    void Hide();
    void PlaySong();

protected:
    void Start() override { ins = this; }

private:
    void ShowSides();
};

}  // namespace bb
