#pragma once
// The analytics service as the game sees it: design events (a colon-separated name, with or
// without a number), progression events (start, complete or fail of a named step, with a
// score for the last two) and ad events, plus the remote-configuration values the service
// hands out.
//
// Our local implementation keeps the latest events in memory (tests read `recorded()`) and
// appends each as one JSON line to "analytics.jsonl" in the data folder once the service has
// been started; events sent before that are written when it starts. A file that would grow past
// its size limit is moved aside to "analytics.jsonl.1" (replacing the one before) and a new one
// begun, so a long-lived install keeps at most two files' worth. The remote values come from an
// in-memory map, filled by the run's document fetch (RemoteValues.h) or by tests.
//
// Main thread only, like the rest of the game's services.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Show, FailedShow, Clicked, RewardReceived, Loaded, FailedLoad };
enum class AdType { Interstitial, RewardedVideo, RewardedInterstitial, Banner, AppOpen };
enum class AnalyticsEventKind { Design, Progression, Ad };

const char* ToString(ProgressionStatus status);
const char* ToString(AdAction action);
const char* ToString(AdType type);
const char* ToString(AnalyticsEventKind kind);

// One event as sent. Only the fields of its kind are meaningful.
struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::Design;
    std::string name;            // design and progression
    std::optional<float> value;  // design, when sent with a number
    ProgressionStatus status = ProgressionStatus::Start;
    std::optional<int> score;    // progression complete and fail
    AdAction adAction = AdAction::Show;
    AdType adType = AdType::Interstitial;
    std::string network;
    std::string placement;

    static AnalyticsEvent Design(std::string_view name, std::optional<float> value = std::nullopt);
    static AnalyticsEvent Progression(ProgressionStatus status, std::string_view name,
                                      std::optional<int> score = std::nullopt);
    static AnalyticsEvent Ad(AdAction action, AdType type, std::string_view network, std::string_view placement);

    // The event's line in "analytics.jsonl" (no newline): only the fields of its kind, e.g.
    // {"type":"design","name":"Game:WeaponSelect:laser","value":1.0}
    // {"type":"progression","status":"complete","name":"song_index_2","score":1200}
    // {"type":"ad","action":"show","ad_type":"interstitial","network":"pelta","placement":"p1"}
    std::string ToJsonLine() const;

    bool operator==(const AnalyticsEvent&) const = default;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // Starts the service; later calls do nothing.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void DesignEvent(std::string_view name) = 0;
    virtual void DesignEvent(std::string_view name, float value) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view name) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view name, int score) = 0;
    virtual void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) = 0;

    // Whether the service has its remote-configuration values, and one of them as text.
    virtual bool RemoteValuesReady() const = 0;
    virtual std::string GetRemoteValue(std::string_view key, std::string_view def) const = 0;
};

class LocalAnalytics : public IAnalytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kOldFileName = "analytics.jsonl.1";
    // Events kept in memory (and lines held before the start); the oldest go first.
    static constexpr std::size_t kMaxKeptEvents = 2000;
    static constexpr std::uintmax_t kDefaultFileSizeLimit = 1024 * 1024;

    void Initialize() override;
    bool IsInitialized() const override;

    void DesignEvent(std::string_view name) override;
    void DesignEvent(std::string_view name, float value) override;
    void ProgressionEvent(ProgressionStatus status, std::string_view name) override;
    void ProgressionEvent(ProgressionStatus status, std::string_view name, int score) override;
    void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) override;

    bool RemoteValuesReady() const override;
    std::string GetRemoteValue(std::string_view key, std::string_view def) const override;

    // The latest events sent since construction or the last Clear (at most kMaxKeptEvents),
    // oldest first.
    std::vector<AnalyticsEvent> recorded() const;
    // Forgets the recorded events (lines already in the file stay there).
    void Clear();

    // The remote values: a key without a value answers the caller's default.
    void SetRemoteValue(std::string_view key, std::string_view value);
    void SetRemoteValues(std::map<std::string, std::string> values);
    void ClearRemoteValues();
    void SetRemoteValuesReady(bool ready);

    // The size "analytics.jsonl" may reach before it is moved aside.
    void SetFileSizeLimit(std::uintmax_t bytes);

private:
    void Record(AnalyticsEvent event);
    // Appends lines to the file; returns false (and logs once per failing stretch) on failure.
    bool Append(const std::deque<std::string>& lines);

    mutable std::mutex mutex_;
    bool initialized_ = false;
    std::deque<AnalyticsEvent> recorded_;
    std::deque<std::string> unwritten_;  // lines sent before Initialize
    std::uintmax_t fileSizeLimit_ = kDefaultFileSizeLimit;
    bool writeFailing_ = false;
    std::map<std::string, std::string, std::less<>> remote_;
    bool remoteReady_ = false;
};

// The service in use: the built-in LocalAnalytics unless Use gave another.
class Analytics {
public:
    static IAnalytics& Instance();
    // `service` must outlive its use; nullptr goes back to the built-in one.
    static void Use(IAnalytics* service);
    // The built-in local service (whether or not it is the one in use).
    static LocalAnalytics& Local();
};

}  // namespace eng
