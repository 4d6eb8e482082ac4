// Reading the largest chart: the chart reader's whole job (parse, short keys, records) against
// a bare JSON parse of the same text, side by side. The reader should stay within 1.5x of the
// bare parse; ReaderOverParse reports the ratio of the two measured in the same iterations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "game/music/chart/LevelData.h"

namespace {

// A long song: `segments` segments of 16 groups, each group two sections with a note each,
// every fourth group with an extra note and a tag, half of the segments written with short keys
// as the content tool writes them.
std::string BigChart(int segments) {
    std::string text;
    text.reserve(static_cast<size_t>(segments) * 16 * 2 * 260);
    text += R"({"songName":"Bench Song","singer":"Bench","num_note":)" + std::to_string(segments * 32) +
            R"(,"bpm":128,"speed_offset":0.25,"min_length":1,"max_length":4,"score_star_1":100,)"
            R"("score_star_2":200,"score_star_3":300,"track_1":[)";
    double t = 0.5;
    for (int s = 0; s < segments; ++s) {
        const bool shortKeys = s % 2 == 1;
        auto k = [shortKeys](const char* longKey, const char* shortKey) {
            return std::string("\"") + (shortKeys ? shortKey : longKey) + "\":";
        };
        if (s) text += ",";
        text += "{" + k("start_time", "b1") + std::to_string(s * 8000) + R"(,"end_time":)" +
                std::to_string(s * 8000 + 8000) + R"(,"speed":1.5,"offset_time":0,"segment_name":"part",)" +
                k("notes", "o1") + "[";
        for (int g = 0; g < 16; ++g, t += 0.25) {
            if (g) text += ",";
            text += "[";
            for (int i = 0; i < 2; ++i) {
                if (i) text += ",";
                const int lane = (g + i * 4) % 8;
                const std::string time = std::to_string(t);
                text += "{" + k("num", "p1") + std::to_string(g) + "," + k("note_id", "h1") + std::to_string(lane) +
                        "," + k("mustHitSection", "f1") + (i == 0 ? "true" : "false") + ",";
                if (g % 4 == 0) text += k("note_tag", "q1") + R"("flash",)";
                text += k("length", "n1") + (g % 3 == 0 ? "0.75" : "0") + "," + k("size_y", "k1") + "0.5," +
                        k("start_time", "b1") + time + R"(,"bpm":0,)" + k("notes", "o1") + "[{" + k("note_id", "h1") +
                        std::to_string(lane) + "," + k("start_time", "b1") + time + R"(,"vol":1,)" +
                        k("length", "n1") + "0," + k("sub_size_y", "i1") + "0}]," + k("extra_notes", "l1") + "[";
                if (g % 4 == 0)
                    text += "{" + k("note_id", "h1") + std::to_string(lane) + "," + k("start_time", "b1") + time +
                            R"(,"vol":0.5,)" + k("length", "n1") + "0.1," + k("sub_size_y", "i1") +
                            R"(0,"offset_time":40})";
                text += "]}";
            }
            text += "]";
        }
        text += "]}";
    }
    text += "]}";
    return text;
}

const std::string& Text() {
    static const std::string text = BigChart(2000);  // 64,000 sections, about 12 MB
    return text;
}

void Quiet() {
    static bool done = [] {
        eng::Log::SetMinLevel(eng::LogLevel::Error);
        return true;
    }();
    (void)done;
}

void BM_JsonBareParse(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        nlohmann::json tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonBareParse)->Unit(benchmark::kMillisecond);

void BM_ChartReader(benchmark::State& state) {
    Quiet();
    const std::string& text = Text();
    for (auto _ : state) {
        bb::LevelData chart;
        bool ok = chart.ReadText(text);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(chart.segments.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ChartReader)->Unit(benchmark::kMillisecond);

// Both in every iteration, so the ratio compares the same machine state.
void BM_ReaderOverParse(benchmark::State& state) {
    Quiet();
    const std::string& text = Text();
    using Clock = std::chrono::steady_clock;
    double parseSeconds = 0, readSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            nlohmann::json tree = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(tree);
        }
        auto t1 = Clock::now();
        {
            bb::LevelData chart;
            bool ok = chart.ReadText(text);
            benchmark::DoNotOptimize(ok);
        }
        auto t2 = Clock::now();
        parseSeconds += std::chrono::duration<double>(t1 - t0).count();
        readSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = parseSeconds > 0 ? readSeconds / parseSeconds : 0;
    state.counters["sections"] = 2000 * 16 * 2;
}
BENCHMARK(BM_ReaderOverParse)->Unit(benchmark::kMillisecond);

}  // namespace
