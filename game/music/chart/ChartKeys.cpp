/*
 * Maps the member names of chart JSON to Key values, so that the reader can switch on an enum
 * instead of comparing texts. The long and the short spelling of a field give the same Key, and a
 * name that is not listed gives Unknown. KeyOf picks candidates by length and leaves the
 * two-character names to ShortKey.
 */
#include "game/music/chart/ChartKeys.h"

namespace bb::chartformat {

namespace {

// Two-letter short keys; j1 and m1 are not among them.
Key ShortKey(char c, bool expandTag) {
    // Only the first letter arrives here; KeyOf has already checked that the second character is
    // '1'. Fields such as bpm, speed and end_time have no short form.
    switch (c) {
        case 'a': return Key::Singer;
        case 'b': return Key::StartTime;
        case 'c': return Key::MinLength;
        case 'd': return Key::MaxLength;
        case 'e': return Key::NumNote;
        case 'f': return Key::MustHit;
        case 'g': return Key::Track;
        case 'h': return Key::NoteId;
        case 'i': return Key::SubSizeY;
        case 'k': return Key::SizeY;
        case 'l': return Key::ExtraNotes;
        case 'n': return Key::Length;
        case 'o': return Key::Notes;
        case 'p': return Key::Num;
        case 'q': return expandTag ? Key::NoteTag : Key::Unknown;
        default: return Key::Unknown;
    }
}

}  // namespace

Key KeyOf(std::string_view k, bool expandTag) {
    using namespace std::string_view_literals;
    // A name is compared only with names of its own length, so a new key must go under the case
    // for its exact character count or it will not match. For example "track_1" has 7 characters
    // and belongs under 7.
    switch (k.size()) {
        case 2:
            // "b1" gives StartTime, while "b2" and "j1" give Unknown.
            return k[1] == '1' ? ShortKey(k[0], expandTag) : Key::Unknown;
        case 3:
            if (k == "num"sv) return Key::Num;
            if (k == "bpm"sv) return Key::Bpm;
            if (k == "vol"sv) return Key::Vol;
            return Key::Unknown;
        case 5:
            if (k == "notes"sv) return Key::Notes;
            if (k == "speed"sv) return Key::Speed;
            return Key::Unknown;
        case 6:
            if (k == "length"sv) return Key::Length;
            if (k == "size_y"sv) return Key::SizeY;
            if (k == "singer"sv) return Key::Singer;
            return Key::Unknown;
        case 7:
            if (k == "note_id"sv) return Key::NoteId;
            if (k == "track_1"sv) return Key::Track;
            return Key::Unknown;
        case 8:
            if (k == "note_tag"sv) return Key::NoteTag;
            if (k == "end_time"sv) return Key::EndTime;
            if (k == "songName"sv) return Key::SongName;
            if (k == "num_note"sv) return Key::NumNote;
            return Key::Unknown;
        case 10:
            if (k == "start_time"sv) return Key::StartTime;
            if (k == "sub_size_y"sv) return Key::SubSizeY;
            if (k == "min_length"sv) return Key::MinLength;
            if (k == "max_length"sv) return Key::MaxLength;
            return Key::Unknown;
        case 11:
            if (k == "extra_notes"sv) return Key::ExtraNotes;
            if (k == "offset_time"sv) return Key::OffsetTime;
            return Key::Unknown;
        case 12:
            if (k == "speed_offset"sv) return Key::SpeedOffset;
            if (k == "segment_name"sv) return Key::SegmentName;
            if (k == "score_star_1"sv) return Key::Star1;
            if (k == "score_star_2"sv) return Key::Star2;
            if (k == "score_star_3"sv) return Key::Star3;
            return Key::Unknown;
        case 14:
            return k == "mustHitSection"sv ? Key::MustHit : Key::Unknown;
        default:
            return Key::Unknown;
    }
}

}  // namespace bb::chartformat
