#pragma once
// Every analytics event name the game sends, in one place, so senders never spell one by hand.
// Design events are colon-separated paths; progression events are "song_index_" + the song's
// position in the ordered song list, behind a mode prefix.
#include <string>
#include <string_view>

namespace bb {

class AnalyticsEventNames {
public:
    AnalyticsEventNames() = delete;

    // --- Progression names ---------------------------------------------------------------
    static constexpr std::string_view SONG_INDEX = "song_index_";
    static constexpr std::string_view PREFIX_BATTLE = "";
    static constexpr std::string_view PREFIX_NOTE_UP = "noteup_";
    static constexpr std::string_view PREFIX_SHOOTING = "shooting_";
    static constexpr std::string_view PREFIX_TWO_DUELER = "2dueler_";
    static constexpr std::string_view PREFIX_SKY_STEP = "skystep_";
    // modePrefix + "song_index_" + position (decimal). The position, not the song id.
    static std::string SongIndex(std::string_view modePrefix, int position);

    // --- Song rows and unlocks (the argument is a song id) -------------------------------
    static std::string FreePlayPlaySong(std::string_view songId);            // "FreePlay:PlaySong:"
    static std::string FreePlayWatchAds(std::string_view songId);            // "FreePlay:WatchAds:"
    static std::string ShottingGameFreePlayWatchAds(std::string_view songId);  // "ShottingGameFreePlay:WatchAds:"
    static std::string TwoDuelerFreePlayPlaySong(std::string_view songId);   // "TwoDuelerFreePlay:PlaySong:"
    static std::string TwoDuelerFreePlayWatchAds(std::string_view songId);   // "TwoDuelerFreePlay:WatchAds:"
    static std::string SkyStepFreePlayWatchAds(std::string_view songId);     // "SkyStepFreePlay:WatchAds:"
    static std::string SwapCharacterUnlock(std::string_view songId);         // "SwapCharacter:Unlock:"
    static std::string SelectGameNoteDirectionUnlock(std::string_view songId);  // "SelectGameNoteDirection:Unlock:"

    // --- Song entry converter --------------------------------------------------------------
    static constexpr std::string_view DATA_CONVERT_START_GAME = "DataConvert:start-game";
    static constexpr std::string_view DATA_CONVERT_END_LOAD_DATA = "DataConvert:end-load-data";

    // --- Event mode ------------------------------------------------------------------------
    static std::string EventPlayWeek(std::string_view eventId, int week);           // "Event:<id>:play_week_<w>"
    static std::string EventReceiveRewardWeek(std::string_view eventId, int week);  // "...:receive_reward_week_<w>"

    // --- Selections (sent with the value 1) ------------------------------------------------
    // selectionPrefix: "" for the player's character, "PT-", "OP-", "NOTE-", "MAP-".
    static std::string CharacterSelect(std::string_view selectionPrefix, std::string_view character);
    static std::string CharacterUnlock(std::string_view selectionPrefix, std::string_view character);
    static std::string WeaponSelect(std::string_view weapon);  // "Game:WeaponSelect:"
    static std::string WeaponUnlock(std::string_view weapon);  // "Game:WeaponUnlock:"

    // --- Boosts: "BoostItem:" + kind + ":" + current song id ------------------------------
    static constexpr std::string_view BOOST_HEALTH = "Health";
    static constexpr std::string_view BOOST_SPEED_DOWN = "SpeedDown";
    static constexpr std::string_view BOOST_SPEED_UP = "SpeedUp";
    static constexpr std::string_view BOOST_GHOST_TAP = "GhostTap";
    static std::string BoostItem(std::string_view boostKind, std::string_view songId);

    // --- Week select -----------------------------------------------------------------------
    static std::string TryWeek(int week);        // "WeekSelect:TryWeek:"
    static std::string NoteUpTryWeek(int week);  // "WeekSelect:NoteUpTryWeek:"

    // --- Trackers --------------------------------------------------------------------------
    static std::string BannerClick(std::string_view bannerId);                // "BannerAds:Click-"
    // "ICustomGameEvent:OnCollectedAchievement:" + id
    static std::string CollectedAchievement(std::string_view achievementId);
    static constexpr std::string_view CHALLENGE_STARTED = "IChallengeEvent:OnStartedChallenge:";
    static constexpr std::string_view CHALLENGE_COLLECTED = "IChallengeEvent:OnChallengeCollected:";
    static constexpr std::string_view CHALLENGE_WATCH_ADS_TO_GET_OVER = "IChallengeEvent:OnWatchAdsToGetOver:";
    static constexpr std::string_view CHALLENGE_WATCH_ADS_TO_PLAY = "IChallengeEvent:OnWatchAdsToPlay:";
    static constexpr std::string_view CHALLENGE_FAILED = "IChallengeEvent:OnChallengeFailed:";
    static constexpr std::string_view CHALLENGE_BROKE = "IChallengeEvent:OnBrokeChallenge:";
    static constexpr std::string_view CHALLENGE_BROKE_PLAYING = ":playing";
    static constexpr std::string_view CHALLENGE_BROKE_END_GAME = ":endGame";
    // prefix + challengeId + ":" + stageId
    static std::string Challenge(std::string_view prefix, std::string_view challengeId, std::string_view stageId);

    // --- Advertising -----------------------------------------------------------------------
    static constexpr std::string_view ADS_SHOW_NOT_MAIN = "Ads:ShowAds:NotMain";  // sent with the value 1
    static constexpr std::string_view ADS_FAILED_SHOW_INTERSTITIAL = "Ads:FailedShow:Interstitial";
    static constexpr std::string_view ADS_FAILED_SHOW_REWARDED_VIDEO = "Ads:FailedShow:RewardedVideo";
    static constexpr std::string_view ADS_FAILED_SHOW_REWARDED_INTERSTITIAL = "Ads:FailedShow:rewardedInterstitialAd";
    static constexpr std::string_view ADS_FAILED_SHOW_BANNER = "Ads:FailedShow:bannerView";
    static constexpr std::string_view ADS_FAILED_LOAD_INTERSTITIAL = "Ads:OnAdFailedToLoad:Interstitial";
    static constexpr std::string_view ADS_FAILED_LOAD_REWARDED_VIDEO = "Ads:OnAdFailedToLoad:rewardBasedVideo";
    static constexpr std::string_view ADS_FAILED_LOAD_REWARDED_INTERSTITIAL =
        "Ads:OnAdFailedToLoad:rewardedInterstitialAd";
    static constexpr std::string_view ADS_FAILED_LOAD_BANNER = "Ads:OnAdFailedToLoad:BannerView";
};

}  // namespace bb
