#pragma once
// The chart maker's own scene, "SkyStepChartMaker": the recorder with its song source and beat
// processor, a status line and the song shelf. No menu leads here; `--record-beats` opens it.
namespace bb {

class BeatRecording;

class ChartMakerScene {
public:
    static constexpr const char* kSceneName = "SkyStepChartMaker";

    static void Register();
    static BeatRecording* Build();
};

}  // namespace bb
