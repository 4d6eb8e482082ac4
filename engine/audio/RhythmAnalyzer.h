#pragma once
// Beats and onsets of a whole clip, found with aubio: its beat tracker gives the tempo and the
// beat times, its onset detector the start of every struck sound. The component runs the
// analysis of one clip on a thread of its own and reports isDone(); Analyse does the same
// work in the caller's thread (tests, benchmarks).
//
// `setting` is the onset sensitivity, 1 (only the strongest hits) to 10 (every small one);
// 5 finds the hits a listener would tap along to.
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene/Component.h"

namespace eng {

class AudioClip;

struct RhythmData {
    float bpm = 0.f;
    std::vector<double> beats;   // seconds from the start of the clip, rising
    std::vector<double> onsets;  // seconds, rising
    double length = 0.0;         // of the analysed clip, seconds
    std::string error;           // why no analysis could run (the beat tracker is missing); empty when it ran
};

class RhythmAnalyzer : public Component {
public:
    static constexpr int kDefaultSetting = 5;

    // An empty result (no beats) when the clip is silent or stop is asked for; with `error` set
    // when the beat tracker's library cannot be loaded.
    static RhythmData Analyse(const AudioClip& clip, int setting = kDefaultSetting, std::stop_token stop = {});

    ~RhythmAnalyzer() override;

    // Starts analysing `clip` on a worker; an analysis still running is stopped first.
    void StartAnalysis(std::shared_ptr<const AudioClip> clip, int setting = kDefaultSetting);
    bool isDone() const;
    bool isRunning() const;
    // The finished analysis (empty until isDone()).
    RhythmData TakeResult();

private:
    void Stop();

    mutable std::mutex mutex_;
    bool running_ = false;
    bool done_ = false;
    RhythmData result_;
    std::jthread worker_;
};

}  // namespace eng
