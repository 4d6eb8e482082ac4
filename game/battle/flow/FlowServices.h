#pragma once
// The sound, banner and interstitial calls of the song flow and the ways out of a battle. Each
// does nothing when its service is not up: the battle never brings a service up itself.
#include <functional>
#include <memory>

namespace eng {
class AudioClip;
}

namespace bb::flow {

void StopMenuMusic();
void PlayMenuMusic(const std::shared_ptr<eng::AudioClip>& clip);
void ShowBanner();
void HideBanner();
// The main interstitial, then `next`; at once without the ads facade.
void AfterMainInterstitial(std::function<void()> next);

}  // namespace bb::flow
