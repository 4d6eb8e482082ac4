#pragma once
// One note of the ball mode's flat chart list: a platform for the player's side, a sung note
// for the opponent's. Long notes come cut into pieces of the hold unit.
#include <string>
#include <utility>

namespace bb {

struct SkyStepNoteData {
    int index = 0;  // position in the flat list
    float time = 0.f;  // seconds
    bool handedOut = false;
    int noteId = 0;
    int weight = 0;
    bool mustHitSection = false;
    float length = 0.f;  // seconds; every piece of a split hold keeps the whole length
    bool isContinuation = false;
    bool isLastPiece = false;
    std::string noteTag;
    // Neighbours in the list that holds this note; null at the ends. They point into that list,
    // so the list must not be copied or grown once linked.
    SkyStepNoteData* previous = nullptr;
    SkyStepNoteData* next = nullptr;
    bool triggered = false;

    SkyStepNoteData() = default;
    SkyStepNoteData(int index_, float time_) : index(index_), time(time_) {}
    SkyStepNoteData(int index_, float time_, int noteId_, int weight_, bool mustHitSection_, float length_,
                    std::string noteTag_)
        : index(index_), time(time_), noteId(noteId_), weight(weight_), mustHitSection(mustHitSection_),
          length(length_), noteTag(std::move(noteTag_)) {}
};

}  // namespace bb
