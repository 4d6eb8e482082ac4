#pragma once
// The full-screen overlay over scene changes and song starts: a backdrop, an optional picture
// and a percentage that creeps towards 99 while the next scene loads behind it. Made on first
// use from the built-in resource "SceneLoadingCanvas" and kept for the whole run.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "engine/render/sprites/Sprite.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace bb {

class Song;

class SceneLoading : public eng::Component {
public:
    static constexpr const char* kResourceName = "SceneLoadingCanvas";
    static constexpr const char* kSuffix = "%";
    static constexpr const char* kDefaultTitle = "Loading...";
    // Steps added to the percentage each frame, picked at random: mostly nothing, now and
    // then a little, so the number creeps.
    static constexpr std::array<int, 18> kSteps = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5};

    // The kept overlay; made from the built-in resource when there is none.
    static SceneLoading* Instance();
    // Registers the built-in "SceneLoadingCanvas" (Instance does it when nothing is registered).
    static void RegisterBuiltIn();
    // The percentage line both overlays show in the bottom-right corner.
    static eng::Text* MakePercentLabel(eng::GameObject* parent);

    eng::Ref<eng::Text> loadingText;
    // What loads: a heading (the song's name, else "Loading...") and a line under it (its
    // singer); the picture shows the singer's face when there is one.
    eng::Ref<eng::Text> txtTitle, txtDetail;
    // The overlay's two parts, shown and hidden together.
    eng::Ref<eng::GameObject> bg;
    eng::Ref<eng::GameObject> content;
    // Raised when hiding starts.
    eng::Event<> onHide;
    float animTime = 0.2f;
    eng::Ref<eng::Image> loadingImage;  // may be absent
    std::vector<std::shared_ptr<eng::Sprite>> loadingSprites;
    int percent = 0;
    // A custom text (a download's progress) is showing instead of the percentage.
    bool isCustomText = false;

    void StartLoading();
    void EndLoading();
    void ShowCustomLoadingText(const std::string& text);
    // Names what loads; a null picture hides the picture (no empty frame).
    void ShowWhatLoads(const std::string& title, const std::string& detail, std::shared_ptr<eng::Sprite> picture);
    // The song about to be played: its name, singer and opponent's face.
    void ShowSong(const Song& song);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowPercent();
    void SetShown(bool shown);
    eng::Routine Hide();

    eng::RoutineHandle hideRoutine_;
    static inline eng::Ref<SceneLoading> instance_;
};

}  // namespace bb
