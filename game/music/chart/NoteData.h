#pragma once
// One note of a chart section. Only the first note of a group's first section matters in play:
// its mark says whether the group has been handed out (see NoteGroup::Head).
namespace bb {

struct NoteData {
    float startTime = 0.f;  // seconds
    int noteId = 0;
    float vol = 0.f;
    float length = 0.f;  // seconds
    int offsetTime = 0;  // extra notes only; 0 for the members of "notes"
    float subSizeY = 0.f;
    bool spawned = false;      // the group this note heads has been handed out

    NoteData() = default;
    NoteData(int noteId_, float vol_, float startTime_, float length_, int offsetTime_ = 0, float subSizeY_ = 0.f)
        : startTime(startTime_), noteId(noteId_), vol(vol_), length(length_), offsetTime(offsetTime_),
          subSizeY(subSizeY_) {}

    void Reset() {
        spawned = false;
    }
};

}  // namespace bb
