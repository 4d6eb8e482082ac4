#include "game/GameWiring.h"

#include <cstdlib>

#include "engine/audio/AudioClipLoad.h"
#include "engine/sdk/platform/LinkOpener.h"

#include "game/battle/stage/content/MapData.h"
#include "game/music/sound/AudioManager2.h"
#include "game/screens/songs/SwapCharacterSelect.h"
#include "game/services/packs/AssetDeliveryDownload.h"
#include "game/services/packs/PackServerDelivery.h"
#include "game/music/chart/LevelData.h"
#include "game/music/playback/MusicPlayer.h"
#include "game/services/net/GeoCountry.h"
#include "game/services/banners/BannerAds.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/BannerArea.h"
#include "game/state/ui/AlphaLoading.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/ListSongController.h"

namespace bb {

void WireGame() {
    // The country look-up's host comes from the deployment; none set: no look-up at all.
    if (const char* host = std::getenv("BEATBOUT_GEO_HOST"); host && *host) GeoCountry::settings.host = host;

    // The song lists show chart titles; the chart reader lives in the music subsystem.
    ListSongController::readChartTitle = &LevelData::ReadChartTitle;

    // Links open in the system browser (recorded when there is no display).
    GameStatic::openUrl = [](const std::string& url) { eng::LinkOpener::Open(url); };

    // The banner area of the current screen lifts its panels by the banner's shape.
    AdsManager::bannerRatioSink = [](float ratio) { BannerArea::heightDevideWidth = ratio; };

    // The remote weeks follow the local ones as far as the banner list goes.
    LevelController::remoteWeekBannerCount = [] { return static_cast<int>(BannerAds::listWeekBanner.size()); };

    // The level state preloads stages and plays a week's music from its first stage; the
    // music player takes a stage's clips and video.
    LevelController::stageHooks.load = [](const std::string& path) { return MapData::Load(path); };
    LevelController::stageHooks.playWeekMusic = [](const MapData& stage) {
        // Only a sound service that is already there: a preload never brings one up.
        AudioManager2* sound = eng::FindObjectOfType<AudioManager2>(true);
        if (!sound) return;
        // A stage just read may still be decoding its instrumental: the menu waits for it.
        if (stage.musicInst) sound->PlayBGMusic(stage.musicInst, true);
        else if (stage.musicInstLoad) sound->PlayBGMusic(stage.musicInstLoad->clip(), true);
    };
    MusicPlayer::stageMediaOf = [](const MapData& stage) {
        StageMedia media;
        media.musicInst = stage.musicInst;
        media.musicVoice = stage.musicVoice;
        media.musicInstLoad = stage.musicInstLoad;
        media.musicVoiceLoad = stage.musicVoiceLoad;
        media.videoPlayer = stage.videoPlayer;
        media.isStreamVideoOnly = stage.isStreamVideoOnly;
        return media;
    };

    // The side picker of the song rows names the songs whose second side is open from the start.
    Song::isSwapCharacterFreeByDefault = &SwapCharacterSelect::IsDefaultUnlocked;

    // Songs that are not built in come from the pack server in the settings.
    AssetDeliveryDownload::SetDelivery(std::make_shared<PackServerDelivery>());

    // A song's data check runs behind the fading overlay.
    GameStatic::startFadeOverlay = [](float seconds) {
        if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->StartLoading(seconds);
    };
    GameStatic::endFadeOverlay = [](float seconds) {
        // Ends the overlay that is up; none up means nothing to end.
        for (AlphaLoading* overlay : eng::FindObjectsOfType<AlphaLoading>(true)) overlay->EndLoading(seconds);
    };
}

}  // namespace bb
