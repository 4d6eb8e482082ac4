/*
 * Reads a chart's JSON in one streaming pass, without building a tree of the whole text. Read runs
 * the parser over a Handler, which keeps a stack of contexts telling where in the chart each value
 * sits. Values fill the section, group and segment under construction, and each closing bracket
 * passes the finished part up to its parent, or straight to the LevelData when segments are not
 * built. The first shape fault is recorded and later containers are skipped, but parsing goes on
 * to the end. Finish then checks the root and logs the counted oddities.
 */
#include "game/music/chart/ChartReader.h"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "game/music/chart/ChartKeys.h"
#include "game/music/chart/ChartValues.h"
#include "game/music/chart/LevelData.h"

namespace bb {

namespace {

using json = nlohmann::json;

// The format's keys and how its values read come from ChartKeys and ChartValues.
using chartformat::AsFlag;
using chartformat::AsFloat;
using chartformat::AsInt;
using chartformat::AsJson;
using chartformat::AsText;
using chartformat::Dump;
using chartformat::Key;
using chartformat::KeyOf;
using chartformat::Scalar;

// Where the parser is in the chart's shape.
enum class Ctx : std::uint8_t {
    Root,
    Track,       // "track_1"
    Segment,     // element of "track_1"
    SegNotes,    // a segment's "notes"
    Group,       // element of a segment's "notes" (array or object of sections)
    Section,     // member of a group
    NoteList,    // a section's "notes" or "extra_notes"
    Note,        // element of a note list
    Skip,        // a value nothing reads
    Capture,     // a container kept as JSON (a tag, a segment name)
};

// Which field a captured container goes to.
enum class CaptureTarget : std::uint8_t { None, NoteTag, SegmentName };

// Deepest container kept as JSON: writing and copying a JSON value recurse once per level.
constexpr std::size_t kMaxCaptureDepth = 64;

}  // namespace

// Receives the parser's callbacks. Apart from parse_error they all return true, even after a shape
// fault, so a syntax error further on is still found and Read can then discard everything.
class ChartReader::Handler {
public:
    Handler(LevelData& out, const ChartReader::Options& options) : out_(out), options_(options) {
        // The chart's own shape nests eight contexts deep, from Root to Note; only skipped or
        // captured values can go further.
        stack_.reserve(16);
    }

    // --- parser callbacks
    bool null() { return OnScalar(Scalar{}); }
    bool boolean(bool b) {
        Scalar v;
        v.kind = Scalar::Kind::Bool;
        v.b = b;
        return OnScalar(v);
    }
    bool number_integer(json::number_integer_t n) {
        Scalar v;
        v.kind = Scalar::Kind::Int;
        v.i = n;
        return OnScalar(v);
    }
    // The parser reports non-negative integers here and negative ones through number_integer, so a
    // plain 5 arrives as Uint and -5 as Int.
    bool number_unsigned(json::number_unsigned_t n) {
        Scalar v;
        v.kind = Scalar::Kind::Uint;
        v.u = n;
        return OnScalar(v);
    }
    bool number_float(json::number_float_t d, const json::string_t& lexeme) {
        Scalar v;
        v.kind = Scalar::Kind::Float;
        v.d = d;
        v.text = lexeme;
        return OnScalar(v);
    }
    bool string(json::string_t& s) {
        Scalar v;
        v.kind = Scalar::Kind::String;
        v.text = s;
        return OnScalar(v);
    }
    bool binary(json::binary_t&) { return OnScalar(Scalar{}); }

    // Remembers the name for the value that follows. The parser gives a name before each member's
    // value, so a name left over from a nested object is replaced before it could be used.
    bool key(json::string_t& k) {
        if (stack_.empty()) return true;
        switch (stack_.back()) {
            case Ctx::Capture: captureKey_ = k; break;
            case Ctx::Skip: break;
            case Ctx::Group: break;  // an object of sections: member names do not matter
            default: key_ = KeyOf(k, options_.expandTagKey); break;
        }
        return true;
    }

    bool start_object(std::size_t) { return OnContainer(true); }
    bool start_array(std::size_t) { return OnContainer(false); }
    bool end_object() { return OnEnd(); }
    bool end_array() { return OnEnd(); }

    // Returning false ends the parse, and the message is kept for Read to report.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        parseError_ = ex.what();
        return false;
    }

    // --- after the parse
    const std::string& parseError() const { return parseError_; }
    // To be called once, after a parse that succeeded. A root such as [] or 5 never sets sawRoot_
    // and is reported here; the counters below only lead to warnings and do not fail the chart.
    void Finish() {
        if (!sawRoot_) {
            Fail("the chart is not a JSON object");
            return;
        }
        if (emptyGroups_ > 0)
            eng::Log::Warning("Chart " + out_.chartId + ": " + std::to_string(emptyGroups_) +
                              " note groups without sections were left out");
        if (sectionsWithoutNotes_ > 0)
            eng::Log::Warning("Chart " + out_.chartId + ": " + std::to_string(sectionsWithoutNotes_) +
                              " sections without notes were given one from their own values");
        if (outOfOrderGroups_ > 0)
            eng::Log::Warning("Chart " + out_.chartId + ": " + std::to_string(outOfOrderGroups_) +
                              " note groups come before an earlier group's time; they play in file order");
    }
    bool failed() const { return failed_; }

private:
    // Keeps the first reason only. Later faults may merely follow from it, and they would hide the
    // place where the trouble began.
    void Fail(std::string why) {
        if (failed_) return;
        failed_ = true;
        ChartReader::Fail(out_, std::move(why));
    }

    // Names the current place with indexes counted from 0, for example "segment 0, group 3,
    // section 1". The group and section appear only while one is open, so the flags must still be
    // set when a message is built.
    std::string Where() const {
        std::string w = "segment " + std::to_string(segmentIndex_);
        if (inGroup_) w += ", group " + std::to_string(groupIndex_);
        if (inSection_) w += ", section " + std::to_string(sectionIndex_);
        return w;
    }

    // A container that nothing reads: its contents are passed over.
    bool PushSkip() {
        // One entry is pushed even though nothing is read, because OnEnd pops one entry for each
        // closing bracket. Each path through OnContainer must push exactly one, or the contexts
        // after it would be shifted.
        stack_.push_back(Ctx::Skip);
        return true;
    }

    // --- values in each place

    bool OnScalar(const Scalar& v) {
        if (stack_.empty()) return true;  // a root that is not an object: Finish reports it
        switch (stack_.back()) {
            case Ctx::Root: RootValue(v); break;
            case Ctx::Track:
                Fail(Where() + " is not an object");
                ++segmentIndex_;
                break;
            case Ctx::Segment: SegmentValue(v); break;
            case Ctx::SegNotes:
                // A group that is neither an array nor an object has no sections.
                ++emptyGroups_;
                // The entry still takes a number, so the groups after it keep their position in
                // the file.
                ++groupIndex_;
                break;
            case Ctx::Group:
                Fail(Where() + ": a member of the note group is not an object");
                break;
            case Ctx::Section: SectionValue(v); break;
            case Ctx::NoteList:
                // A note that is not an object reads as zeros.
                if (!failed_) CurrentNoteList().emplace_back();
                break;
            case Ctx::Note: NoteValue(v); break;
            case Ctx::Skip: break;
            case Ctx::Capture: CaptureAdd(AsJson(v)); break;
        }
        return true;
    }

    void RootValue(const Scalar& v) {
        switch (key_) {
            case Key::SongName: out_.songName = AsText(v); break;
            case Key::Singer: out_.singer = AsText(v); break;
            case Key::NumNote: out_.numNote = AsInt(v); break;
            case Key::Bpm: out_.bpm = AsInt(v); break;
            case Key::SpeedOffset: out_.speedOffset = AsFloat(v); break;
            case Key::MinLength: out_.minLength = AsInt(v); break;
            case Key::MaxLength: out_.maxLength = AsInt(v); break;
            case Key::Star1: out_.scoreStar1 = AsInt(v); break;
            case Key::Star2: out_.scoreStar2 = AsInt(v); break;
            case Key::Star3: out_.scoreStar3 = AsInt(v); break;
            case Key::Track:
                sawTrack_ = true;
                Fail("\"track_1\" is not an array");
                break;
            default: break;
        }
    }

    void SegmentValue(const Scalar& v) {
        if (failed_) return;
        switch (key_) {
            case Key::StartTime: segment_.start_time = AsInt(v); break;
            case Key::EndTime: segment_.end_time = AsInt(v); break;
            case Key::Speed: segment_.speed = AsFloat(v); break;
            case Key::OffsetTime: segment_.offset_time = AsInt(v); break;
            case Key::SegmentName: segment_.segment_name = AsJson(v); break;
            case Key::Notes: Fail(Where() + ": \"notes\" is not an array"); break;
            default: break;
        }
    }

    void SectionValue(const Scalar& v) {
        if (failed_) return;
        ChartSection& s = section_;
        switch (key_) {
            case Key::Num: s.num = AsInt(v); break;
            case Key::NoteId: s.note_id = AsInt(v); break;
            case Key::MustHit: s.mustHitSection = AsFlag(v); break;
            case Key::NoteTag: s.note_tag = Dump(AsJson(v)); break;
            case Key::Length: s.length = AsFloat(v); break;
            case Key::SizeY: s.size_y = AsFloat(v); break;
            case Key::StartTime: s.start_time = AsFloat(v); break;
            case Key::Bpm: s.bpm = AsInt(v); break;
            case Key::Notes: Fail(Where() + ": \"notes\" is not an array"); break;
            case Key::ExtraNotes: Fail(Where() + ": \"extra_notes\" is not an array"); break;
            default: break;
        }
    }

    void NoteValue(const Scalar& v) {
        if (failed_) return;
        // The note being filled is the last in the list, since OnContainer appends it before it
        // opens the Note context.
        NoteData& n = CurrentNoteList().back();
        switch (key_) {
            case Key::NoteId: n.noteId = AsInt(v); break;
            case Key::StartTime: n.startTime = AsFloat(v); break;
            case Key::Vol: n.vol = AsFloat(v); break;
            case Key::Length: n.length = AsFloat(v); break;
            case Key::SubSizeY: n.subSizeY = AsFloat(v); break;
            case Key::OffsetTime:
                // Plain notes ignore this key; only members of "extra_notes" take an offset time.
                if (inExtraNotes_) n.offsetTime = AsInt(v);
                break;
            default: break;
        }
    }

    std::vector<NoteData>& CurrentNoteList() { return inExtraNotes_ ? section_.extra_notes : section_.notes; }

    // --- containers

    bool OnContainer(bool isObject) {
        // Decides from the enclosing context, and in objects from the last key, what the opened
        // container means. After a failure the cases for the inner contexts only push Skip, which
        // keeps the stack in step with the brackets.
        if (stack_.empty()) {
            if (!isObject) return PushSkip();
            sawRoot_ = true;
            stack_.push_back(Ctx::Root);
            return true;
        }
        switch (stack_.back()) {
            case Ctx::Root:
                if (key_ == Key::Track) {
                    if (sawTrack_) {
                        // A second "track_1": the last one is the chart, as with any repeated key.
                        if (failed_) return PushSkip();
                        out_.segments.clear();
                        segmentIndex_ = 0;
                    }
                    sawTrack_ = true;
                    if (isObject) {
                        Fail("\"track_1\" is not an array");
                        return PushSkip();
                    }
                    stack_.push_back(Ctx::Track);
                    return true;
                }
                // A container cannot be a name, so it also clears a text read earlier under the
                // same key.
                if (key_ == Key::SongName) out_.songName.reset();
                if (key_ == Key::Singer) out_.singer.reset();
                return PushSkip();
            case Ctx::Track:
                if (failed_) return PushSkip();
                if (!isObject) {
                    Fail(Where() + " is not an object");
                    return PushSkip();
                }
                // Starts from a fresh segment, as the previous one may have been moved from. The
                // lowest float as last time keeps the first group from counting as out of order,
                // so times are compared within one segment only.
                segment_ = ChartSegment{};
                sawSegmentNotes_ = false;
                groupIndex_ = 0;
                lastGroupTime_ = -FLT_MAX;
                stack_.push_back(Ctx::Segment);
                return true;
            case Ctx::Segment:
                if (failed_) return PushSkip();
                if (key_ == Key::Notes) {
                    if (isObject) {
                        Fail(Where() + ": \"notes\" is not an array");
                        return PushSkip();
                    }
                    // A repeated "notes" replaces the earlier list, and the group numbers start
                    // again from 0.
                    if (sawSegmentNotes_) segment_.notes.clear();
                    sawSegmentNotes_ = true;
                    groupIndex_ = 0;
                    stack_.push_back(Ctx::SegNotes);
                    return true;
                }
                if (key_ == Key::SegmentName) return BeginCapture(isObject, CaptureTarget::SegmentName);
                if (key_ == Key::StartTime || key_ == Key::EndTime || key_ == Key::OffsetTime) {
                    // A container where a number belongs reads as 0.
                    SegmentValue(Scalar{});
                }
                return PushSkip();
            case Ctx::SegNotes:
                if (failed_) return PushSkip();
                group_ = NoteGroup{};
                inGroup_ = true;
                sectionIndex_ = 0;
                stack_.push_back(Ctx::Group);
                return true;
            case Ctx::Group:
                if (failed_) return PushSkip();
                if (!isObject) {
                    Fail(Where() + ": a member of the note group is not an object");
                    return PushSkip();
                }
                section_ = ChartSection{};
                inSection_ = true;
                // Both lists must be seen again for each section; EndSection fails the chart if
                // either key is absent.
                sawNotes_ = sawExtraNotes_ = false;
                stack_.push_back(Ctx::Section);
                return true;
            case Ctx::Section:
                if (failed_) return PushSkip();
                if (key_ == Key::Notes || key_ == Key::ExtraNotes) {
                    bool extra = key_ == Key::ExtraNotes;
                    if (isObject) {
                        Fail(Where() + (extra ? ": \"extra_notes\"" : ": \"notes\"") + " is not an array");
                        return PushSkip();
                    }
                    inExtraNotes_ = extra;
                    (extra ? sawExtraNotes_ : sawNotes_) = true;
                    // A repeated key replaces the earlier list instead of adding to it.
                    CurrentNoteList().clear();
                    stack_.push_back(Ctx::NoteList);
                    return true;
                }
                if (key_ == Key::NoteTag) return BeginCapture(isObject, CaptureTarget::NoteTag);
                SectionValue(Scalar{});  // a container where a number belongs reads as 0
                return PushSkip();
            case Ctx::NoteList:
                if (failed_) return PushSkip();
                // Appended before the kind is checked, so that an array in a note's place still
                // leaves its zero note in the list.
                CurrentNoteList().emplace_back();
                if (!isObject) return PushSkip();  // an array where a note belongs reads as zeros
                stack_.push_back(Ctx::Note);
                return true;
            case Ctx::Note:
                return PushSkip();
            case Ctx::Skip:
                return PushSkip();
            case Ctx::Capture: {
                if (failed_) return PushSkip();
                // The stack already counts the outermost container, so a tag or segment name may
                // nest 64 containers, and opening a 65th fails the chart.
                if (captureStack_.size() >= kMaxCaptureDepth) {
                    Fail(Where() + (captureTarget_ == CaptureTarget::NoteTag ? ": \"note_tag\"" : ": \"segment_name\"") +
                         " is nested deeper than " + std::to_string(kMaxCaptureDepth) + " levels");
                    return PushSkip();
                }
                json value = isObject ? json::object() : json::array();
                json* added = CaptureAdd(std::move(value));
                // The pointer stays valid while the child is open: the parent gets its next value,
                // which could move its elements, only after the child has closed and its pointer
                // is popped.
                captureStack_.push_back(added);
                stack_.push_back(Ctx::Capture);
                return true;
            }
        }
        return PushSkip();
    }

    // Makes capture_ the outermost container and the first entry of captureStack_. From here on
    // values and nested containers go to CaptureAdd until that entry is popped.
    bool BeginCapture(bool isObject, CaptureTarget target) {
        capture_ = isObject ? json::object() : json::array();
        captureTarget_ = target;
        captureStack_.clear();
        captureStack_.push_back(&capture_);
        stack_.push_back(Ctx::Capture);
        return true;
    }

    // Adds a value to the container being captured; returns where it went.
    json* CaptureAdd(json value) {
        json& parent = *captureStack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // Creates the member or finds the one already there, so a repeated name inside a captured
        // object keeps its last value.
        json& slot = parent[captureKey_];
        slot = std::move(value);
        return &slot;
    }

    bool OnEnd() {
        if (stack_.empty()) return true;
        // The context is popped before the End methods run, so the top of the stack is already the
        // parent's context while they work.
        Ctx ctx = stack_.back();
        stack_.pop_back();
        switch (ctx) {
            case Ctx::Root:
                if (!sawTrack_) Fail("the chart has no \"track_1\"");
                break;
            case Ctx::Segment: EndSegment(); break;
            case Ctx::Group: EndGroup(); break;
            case Ctx::Section: EndSection(); break;
            case Ctx::Capture:
                captureStack_.pop_back();
                // Inner containers are already in place inside their parents; only the closing of
                // the outermost one delivers the result.
                if (captureStack_.empty()) EndCapture();
                break;
            default: break;
        }
        return true;
    }

    void EndCapture() {
        // After a failure, such as nesting too deep, the partly captured value is not handed to
        // the section or segment.
        if (failed_) return;
        if (captureTarget_ == CaptureTarget::NoteTag)
            section_.note_tag = Dump(capture_);
        else if (captureTarget_ == CaptureTarget::SegmentName)
            segment_.segment_name = std::move(capture_);
        capture_ = json();
        captureTarget_ = CaptureTarget::None;
    }

    void EndSection() {
        // An empty array is enough here; only an absent key fails. The check runs before
        // inSection_ is lowered, so that Where can still name the section.
        if (!failed_ && (!sawNotes_ || !sawExtraNotes_))
            Fail(Where() + (!sawNotes_ ? ": no \"notes\"" : ": no \"extra_notes\""));
        inSection_ = false;
        ++sectionIndex_;
        if (failed_) return;
        if (section_.notes.empty()) {
            // The song clock marks a group through its first note, so every section keeps one.
            ++sectionsWithoutNotes_;
            // For a section with note_id 2, start_time 4.5 and length 0.5, the added note is built
            // from 2, 0, 4.5 and 0.5. Extra notes do not count: a section that has only those gets
            // this note too.
            section_.notes.emplace_back(section_.note_id, 0.f, section_.start_time, section_.length);
        }
        // When segments are built the section moves into its group. Otherwise it is passed on at
        // once with its group's index, which starts at 0 in each segment, and nothing is kept
        // here.
        if (options_.buildSegments)
            group_.sections.push_back(std::move(section_));
        else
            ChartReader::Section(out_, section_, groupIndex_);
    }

    // The index goes up before the early returns, so groups that are left out are numbered as
    // well.
    void EndGroup() {
        inGroup_ = false;
        ++groupIndex_;
        if (failed_ || !options_.buildSegments) return;
        if (group_.sections.empty()) {
            ++emptyGroups_;
            return;
        }
        float t = group_.StartTime();
        // Compares with the group just before, not with the latest time so far: start times of 10,
        // 8 and 9 count one group, because 9 is measured against 8. Counted groups are still kept.
        if (t < lastGroupTime_) ++outOfOrderGroups_;
        lastGroupTime_ = t;
        segment_.notes.push_back(std::move(group_));
    }

    void EndSegment() {
        if (!failed_ && !sawSegmentNotes_) Fail(Where() + ": no \"notes\"");
        ++segmentIndex_;
        // A segment with a fault is not added.
        if (failed_) return;
        // The segment's speed may come after its groups in the text.
        for (NoteGroup& g : segment_.notes)
            for (ChartSection& s : g.sections) s.speed = segment_.speed;
        if (options_.buildSegments) out_.segments.push_back(std::move(segment_));
    }

    LevelData& out_;
    // A reference, so the options must outlive the handler; Read keeps both for the length of one
    // call.
    const ChartReader::Options& options_;
    std::vector<Ctx> stack_;
    Key key_ = Key::Unknown;

    bool sawRoot_ = false;
    bool sawTrack_ = false;
    bool failed_ = false;
    std::string parseError_;

    // One part of each level is under construction at a time. Each is replaced by a fresh value
    // when its container opens, which makes it usable again after being moved from.
    ChartSegment segment_;
    NoteGroup group_;
    ChartSection section_;
    bool sawSegmentNotes_ = false;
    bool sawNotes_ = false;
    bool sawExtraNotes_ = false;
    bool inExtraNotes_ = false;
    bool inGroup_ = false;
    bool inSection_ = false;
    int segmentIndex_ = 0;
    int groupIndex_ = 0;
    int sectionIndex_ = 0;
    float lastGroupTime_ = -FLT_MAX;

    int emptyGroups_ = 0;
    int sectionsWithoutNotes_ = 0;
    int outOfOrderGroups_ = 0;

    json capture_;
    // The open containers of the capture, outermost first. The pointers lead into capture_ and own
    // nothing, so capture_ may be moved only once this is empty.
    std::vector<json*> captureStack_;
    std::string captureKey_;
    CaptureTarget captureTarget_ = CaptureTarget::None;
};

void ChartReader::Fail(LevelData& out, std::string why) { out.Fail(std::move(why)); }

void ChartReader::Section(LevelData& out, const ChartSection& section, int groupIndex) {
    out.OnSection(section, groupIndex);
}

bool ChartReader::Read(LevelData& out, std::string_view text, const Options& options) {
    Handler handler(out, options);
    // The parse is strict by default, so further text after the root value is an error too.
    bool parsed = json::sax_parse(text.data(), text.data() + text.size(), &handler);
    if (!parsed) {
        // Text that does not parse yields nothing, whatever came before the fault.
        std::string why = "the chart is not valid JSON: " + handler.parseError();
        // Root fields and finished segments are written during the parse, so they have to be reset
        // here. The reason is set after the reset.
        out.ResetFields();
        out.Fail(std::move(why));
        return false;
    }
    handler.Finish();
    return !out.HasError();
}

}  // namespace bb
