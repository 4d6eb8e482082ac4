/*
 * Compares one figure of a match record with a target and writes it as coloured text, both during
 * a song and at its end. RecordCountFilter holds the logic for whole counts and gets value, target
 * and label from its subclasses through virtual calls; AccuracyFilter follows the same pattern for
 * a float percentage. Match and LiveUpdate make the same comparison, and EndUpdate takes its
 * colour from Match.
 */
#include "game/progression/filters/LiveFilters.h"

#include <limits>

#include "game/progression/filters/FilterTexts.h"
#include "game/state/common/CommonExtensions.h"

namespace bb {

bool RecordCountFilter::Match(const IAchievementCondition* payload) {
    const MatchRecorder* record = RecordOf(payload);
    return record && CommonExtensions::Compare(compareModes, Value(*record), Target());
}

std::string RecordCountFilter::Description() const {
    return std::string(Label()) + " " + CommonExtensions::GetCompareSymbol(compareModes, FilterTexts::kRed) + " " +
           FilterTexts::Number(Target());
}

bool RecordCountFilter::IsBroke(const MatchRecorder& record) const {
    const int value = Value(record);
    // With a target of 5, a count of 5 already breaks "less than", while "equals" still holds at 5
    // and breaks at 6. This relies on counts that never fall during a song.
    switch (compareModes) {
        case CompareMode::LESS_THAN: return value >= Target();
        case CompareMode::EQUALS: return value > Target();
        case CompareMode::MORE_THAN: return false;
    }
    return false;
}

std::string RecordCountFilter::Line(const std::string& colour, int value) const {
    return FilterTexts::Coloured(colour, std::string(Label()) + " " + CommonExtensions::GetCompareSymbol(compareModes) +
                                             " " + FilterTexts::Number(Target()) + ": " + FilterTexts::Number(value));
}

std::string RecordCountFilter::LiveUpdate(const MatchRecorder& record) const {
    const int value = Value(record);
    return Line(FilterTexts::Colour(CommonExtensions::Compare(compareModes, value, Target())), value);
}

std::string RecordCountFilter::EndUpdate(const MatchRecordView& view) {
    // The 0 for a view without a recorder is for display; the colour comes from Match on the view,
    // not from comparing this value.
    const int value = view.Recorder ? Value(*view.Recorder) : 0;
    return Line(FilterTexts::Colour(Match(&view)), value);
}

std::string MissFilter::Description() const {
    if (totalMiss < 1) return "No miss";
    // The base class is named so that its shared text is used; an unqualified call would come back
    // to this override without end.
    return RecordCountFilter::Description();
}

std::shared_ptr<MissFilter> MissFilter::UnlimitMissFilter() {
    auto filter = std::make_shared<MissFilter>();
    filter->name = "UnlimitMissFilter";
    // The largest int as a "less than" target lets every lower count pass, and IsBroke stays false
    // until a count reaches that maximum.
    filter->totalMiss = std::numeric_limits<int>::max();
    filter->compareModes = CompareMode::LESS_THAN;
    return filter;
}

bool AccuracyFilter::Match(const IAchievementCondition* payload) {
    const MatchRecorder* record = RecordOf(payload);
    return record && CommonExtensions::Compare(compareModes, record->Accuracy, accuracy);
}

std::string AccuracyFilter::Description() const {
    return "Accuracy " + CommonExtensions::GetCompareSymbol(compareModes, FilterTexts::kRed) + " " +
           FilterTexts::Number(accuracy) + "%";
}

std::string AccuracyFilter::LiveUpdate(const MatchRecorder& record) const {
    const bool holds = CommonExtensions::Compare(compareModes, record.Accuracy, accuracy);
    return FilterTexts::Coloured(FilterTexts::Colour(holds), "Accuracy " + CommonExtensions::GetCompareSymbol(compareModes) +
                                                                 " " + FilterTexts::Number(accuracy) + "%: " +
                                                                 FilterTexts::Number(record.Accuracy) + "%");
}

std::string AccuracyFilter::EndUpdate(const MatchRecordView& view) {
    // As with the counts, this fallback is only shown, and Match decides the colour.
    const float value = view.Recorder ? view.Recorder->Accuracy : 0.f;
    return FilterTexts::Coloured(FilterTexts::Colour(Match(&view)), "Accuracy " +
                                                                        CommonExtensions::GetCompareSymbol(compareModes) +
                                                                        " " + FilterTexts::Number(accuracy) + ": " +
                                                                        FilterTexts::Number(value));
}

}  // namespace bb
