#pragma once
// The keys of the chart format, long and short, as one name each whatever the object they sit
// in; the reader decides by where it is what a key means there.
#include <cstdint>
#include <string_view>

namespace bb::chartformat {

enum class Key : std::uint8_t {
    Unknown,
    SongName,
    Singer,
    NumNote,
    Bpm,
    SpeedOffset,
    MinLength,
    MaxLength,
    Star1,
    Star2,
    Star3,
    Track,
    StartTime,
    EndTime,
    Speed,
    OffsetTime,
    SegmentName,
    Notes,
    Num,
    NoteId,
    MustHit,
    NoteTag,
    Length,
    SizeY,
    ExtraNotes,
    Vol,
    SubSizeY,
};

// The key a member name stands for; "q1" is the tag's short key only with `expandTag`.
Key KeyOf(std::string_view k, bool expandTag);

}  // namespace bb::chartformat
