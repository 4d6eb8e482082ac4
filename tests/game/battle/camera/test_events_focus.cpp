// Camera focus: where the stage moves to bring a singer to the middle, which singer the notes
// turn the camera to when they reach the perfect line (the first note, the side of the next
// notes, the minimum interval and gap), and the camera following an object for a cut-scene,
// during which nothing else moves the focus.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/battle/EventsTestSupport.h"
#include "game/battle/highway/BoxBase.h"
#include "game/music/playback/MusicPlayer.h"

namespace bb::test {
namespace {

// Compares axis by axis with a tolerance of 0.001, since an eased movement ends near its target
// and seldom exactly on it. The caller's text goes into each failure message.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// --- the stage moves, the camera stays

struct SingerFocusCase {
    // One row sets up a singer and a stage, then names the stage position that puts the focus in
    // the middle. For example, the mirrored player stands at x -1.6, so its right edge is at -0.6
    // and the stage must move by +0.6.
    const char* label;
    // Compared with the names of the game objects. The table is built before any fixture exists,
    // so it cannot hold pointers to the singers.
    const char* singer;  // nullptr: none
    bool mirrored;       // the player stands left of the opponent
    bool focusPoint;     // the singer has its own focus point, at (2, 1.5)
    bool locked;
    glm::vec2 start;     // the stage's parent before
    glm::vec3 expected;  // and after
};

void PrintTo(const SingerFocusCase& c, std::ostream* os) { *os << c.label; }

// Sprites are 1 x 2 units standing on their foot points; the edges are one unit from the centre.
const SingerFocusCase kSingerCases[] = {
    {"PlayerOnTheRightShowsItsLeftEdge", "pl", false, false, false, {0.f, 0.f}, {-0.6f, 0.f, 0.f}},
    {"OpponentOnTheLeftShowsItsRightEdge", "op", false, false, false, {0.f, 0.f}, {0.6f, 0.f, 0.f}},
    {"PlayerOnTheLeftShowsItsRightEdge", "pl", true, false, false, {0.f, 0.f}, {0.6f, 0.f, 0.f}},
    {"OpponentOnTheRightShowsItsLeftEdge", "op", true, false, false, {0.f, 0.f}, {-0.6f, 0.f, 0.f}},
    {"PartnerShowsItsRightEdge", "pt", false, false, false, {0.f, 0.f}, {-1.f, 0.f, 0.f}},
    {"FocusPointComesToTheMiddle", "pl", false, true, false, {0.f, 0.f}, {-2.f, -1.5f, 0.f}},
    {"NoSingerCentresOnlyX", nullptr, false, false, false, {0.7f, 0.2f}, {0.f, 0.2f, 0.f}},
    {"LockedCentresOnlyX", "pl", false, false, true, {0.7f, 0.2f}, {0.f, 0.2f, 0.f}},
};

// The fixture builds the stage and the singers anew for each row, so the moves of one row do not
// add up with those of the next.
class SingerFocusTest : public EventsTest, public ::testing::WithParamInterface<SingerFocusCase> {};

TEST_P(SingerFocusTest, StageMovesTheSingerToTheMiddle) {
    const SingerFocusCase& c = GetParam();
    // The start must be in place before the singers are placed below, because those positions take
    // its height into account.
    battle->background->transform().setPosition({c.start.x, c.start.y, 0.f});
    if (c.mirrored) {
        pl->transform().setPosition({-1.6f, 0.3f + c.start.y, 0.f});
        op->transform().setPosition({1.6f, 0.3f + c.start.y, 0.f});
    }
    if (c.focusPoint) {
        // The point hangs under the singer but is placed by position, not local position, so (2,
        // 1.5) holds wherever the singer stands. The stage then has to move by (-2, -1.5), on both
        // axes.
        eng::GameObject* point = eng::GameObject::Create("focus", pl->gameObject());
        point->transform().setPosition({2.f, 1.5f, 0.f});
        pl->focusCameraTranform = point;
    }
    // The flag is set directly because LockFocusCharacter makes a FocusCharacter call of its own,
    // which would mix with the call tested here.
    if (c.locked) battle->isFocusLocked = true;
    Character* singer = nullptr;
    // A row without a name leaves the singer null, and FocusCharacter has to accept that: the
    // stage then goes back to x 0 and keeps its height, from (0.7, 0.2) to (0, 0.2).
    for (Character* s : Singers())
        if (c.singer && s->gameObject()->name() == c.singer) singer = s;
    // Any value other than zero will do; it makes the reset checked below visible.
    battle->focusTimer = 3.f;

    battle->FocusCharacter(singer);

    // Holds in the locked row too: the lock changes where the stage goes, while the singer is
    // still remembered as the focused one.
    EXPECT_EQ(battle->focusedCharacter.get(), singer);
    EXPECT_FLOAT_EQ(battle->focusTimer, 0.f);
    const glm::vec3 camera = battle->mainCamera->transform().position();
    // Half a second must be enough for the stage to arrive, so a slower movement would fail the
    // position check.
    Tick(Frames(0.5f));
    ExpectNear(battle->background->transform().position(), c.expected, c.label);
    EXPECT_EQ(battle->mainCamera->transform().position(), camera) << "the camera itself stays";
}

INSTANTIATE_TEST_SUITE_P(Focus, SingerFocusTest, ::testing::ValuesIn(kSingerCases),
                         [](const auto& tp) { return std::string(tp.param.label); });

// --- notes at the perfect line

struct LineCase {
    // A row describes up to three linked notes and the state of the camera before this one reaches
    // the line, then the turn that should follow.
    const char* label;
    bool first;         // the song's first note: no previous one
    bool opponent;      // this note's side
    int next;           // the next note's side: -1 none, 0 player, 1 opponent
    // This note sits at height 0, so the value is both the next note's height and the gap between
    // the two.
    float nextAbove;    // units above this one in the container
    // The rows put the limit between 0.5 s, which holds a turn back, and 2 s, which allows it. A
    // first note turns the camera even after 0.2 s.
    float sinceChange;  // seconds since the last turn
    bool onOpponent;    // isFocusOnOpponent before
    const char* tag;    // this note's tag
    const char* focused;  // the singer turned to; nullptr: no turn
    bool onOpponentAfter;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.label; }

// A first note takes the next note's side, or its own if none follows, whatever the interval and
// gap. A later note first needs the interval to have passed. It then turns early if the next note
// is on the side not in focus and far enough above (3 units, not 0.5); otherwise it turns to its
// own side if that is not yet in focus. A tag on this note picks the singer within the chosen
// side, so "duo" gives op2 where op would come.
const LineCase kLineCases[] = {
    {"FirstNoteTurnsToTheNextSideAtOnce", true, true, 0, 3.f, 0.2f, true, "", "pl", false},
    {"FirstNoteEvenWhenTheNextIsClose", true, true, 0, 0.2f, 0.2f, true, "", "pl", false},
    {"FirstNoteAloneTurnsToItsOwnSide", true, false, -1, 0.f, 0.2f, true, "", "pl", false},
    {"FirstNoteWithNextOnTheSameSide", true, true, 1, 3.f, 0.2f, false, "", "op", true},
    {"FirstNoteTagPicksTheSinger", true, false, 1, 3.f, 0.2f, false, "duo", "op2", true},
    {"NextOtherSideFarAndLateTurnsEarly", false, true, 0, 3.f, 2.f, true, "", "pl", false},
    {"NextOtherSideTooSoon", false, true, 0, 3.f, 0.5f, true, "", nullptr, true},
    {"OwnSideDiffersButTooSoon", false, false, 1, 3.f, 0.5f, true, "", nullptr, true},
    {"NextOtherSideTooClose", false, true, 0, 0.5f, 2.f, true, "", nullptr, true},
    {"NextTooCloseOwnSideDiffers", false, false, 1, 0.5f, 2.f, true, "", "pl", false},
    {"NoNextOwnSideDiffers", false, false, -1, 0.f, 2.f, true, "", "pl", false},
    {"NoNextOwnSideFocused", false, true, -1, 0.f, 2.f, true, "", nullptr, true},
    {"NextSameSideOwnSideDiffers", false, false, 0, 3.f, 2.f, true, "", "pl", false},
    {"OwnSideTagPicksTheSinger", false, true, -1, 0.f, 2.f, false, "duo", "op2", true},
};

// Adds a container of hand-linked notes to the stage, so that a test can send single notes to the
// line without a song.
class PerfectLineTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        notes = eng::GameObject::Create("notes");
        // Matches the tag used in the table. The base set-up has to run first, as it provides op2.
        op2->tag = "duo";
    }

    // Creates a note and links it in both directions to the one before it, so chains are built
    // from the lowest note up. Without a previous note it counts as the first of the song.
    BoxBase* Note(bool opponent, float y, BoxBase* previous = nullptr, const std::string& tag = "") {
        eng::GameObject* go = eng::GameObject::Create("note", notes);
        go->transform().setLocalPosition({0.f, y, 0.f});
        auto* box = go->AddComponent<BoxBase>();
        box->isOpponent = opponent;
        box->noteTag = tag;
        // Counted as hit, so that the camera tests stay clear of the rule that silences the voices
        // after two misses.
        box->isTouched = true;
        if (previous) {
            box->previousBox = previous;
            previous->nextBox = box;
        }
        return box;
    }

    eng::GameObject* notes = nullptr;
};

class PerfectLineTableTest : public PerfectLineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PerfectLineTableTest, TurnsTheCameraAsTheNotesCome) {
    const LineCase& c = GetParam();
    BoxBase* previous = c.first ? nullptr : Note(c.opponent, -2.f);
    BoxBase* box = Note(c.opponent, 0.f, previous, c.tag);
    // Passing this note as the previous one makes the new note its nextBox. With -1 nothing is
    // created and the link stays empty.
    if (c.next >= 0) Note(c.next == 1, c.nextAbove, box);
    // No frame passes between this and the checks, so a turn must store exactly this time.
    const float now = eng::Time::timeSinceLevelLoad();
    battle->lastFocusChangeTime = now - c.sinceChange;
    battle->isFocusOnOpponent = c.onOpponent;

    battle->OnBoxTriggerPrefectLine(box);

    // The note is marked even when the camera does not turn.
    EXPECT_TRUE(box->isTriggerPerfect);
    EXPECT_EQ(NameOf(battle->focusedCharacter), c.focused ? c.focused : "none");
    EXPECT_EQ(battle->isFocusOnOpponent, c.onOpponentAfter);
    // A refused turn must leave the old time alone, or a run of refused notes would keep pushing
    // the next turn further away.
    EXPECT_FLOAT_EQ(battle->lastFocusChangeTime, c.focused ? now : now - c.sinceChange);
}

INSTANTIATE_TEST_SUITE_P(Focus, PerfectLineTableTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& tp) { return std::string(tp.param.label); });

TEST_F(PerfectLineTest, EachNoteCountsOnce) {
    BoxBase* box = Note(false, 0.f);
    battle->OnBoxTriggerPrefectLine(box);
    ASSERT_EQ(NameOf(battle->focusedCharacter), "pl");
    // Cleared so that a second turn would show. The minimum interval could not hide it, because a
    // first note ignores that interval.
    battle->focusedCharacter = nullptr;
    battle->OnBoxTriggerPrefectLine(box);
    EXPECT_FALSE(battle->focusedCharacter);
}

TEST_F(PerfectLineTest, TwoMissedNotesInARowSilenceTheVoices) {
    struct Case {
        const char* label;
        bool hasPrevious, previousTouched, touched, silenced;
    };
    const Case cases[] = {
        {"both missed", true, false, false, true},
        {"previous hit", true, true, false, false},
        {"this one hit", true, false, true, false},
        {"first note missed", false, false, false, false},
    };
    for (const Case& c : cases) {
        // The row before may have left the voices at 0, so each round starts again from full
        // volume.
        battle->musicPlayer->SetVolume(true, 1.f);
        BoxBase* previous = c.hasPrevious ? Note(false, -2.f) : nullptr;
        if (previous) previous->isTouched = c.previousTouched;
        // Every round needs new notes, since a note that has been at the line is not handled
        // again.
        BoxBase* box = Note(false, 0.f, previous);
        box->isTouched = c.touched;
        battle->OnBoxTriggerPrefectLine(box);
        EXPECT_FLOAT_EQ(battle->musicPlayer->voiceSource->volume(), c.silenced ? 0.f : 1.f) << c.label;
    }
}

// --- the camera on an object

class FocusObjectTest : public PerfectLineTest {
protected:
    void SetUp() override {
        PerfectLineTest::SetUp();
        target = eng::GameObject::Create("cut-scene target");
        target->transform().setPosition({2.f, 1.f, 0.f});
    }

    // The camera keeps its depth of -10 while it follows, although the target lies at z 0; the
    // expected positions in these tests rely on that.
    glm::vec3 Camera() const { return battle->mainCamera->transform().position(); }

    eng::GameObject* target = nullptr;
};

TEST_F(FocusObjectTest, NothingElseMovesTheFocusMeanwhile) {
    battle->FocusObject(target);
    Tick(Frames(0.5f));
    ASSERT_TRUE(battle->isFocusObjectReached);
    ExpectNear(Camera(), {2.f, 1.f, -10.f}, "the camera arrives at the object");

    battle->FocusCharacter(pl);
    // The note has no previous one, so neither the interval nor the gap could be what holds the
    // turn back.
    battle->OnBoxTriggerPrefectLine(Note(true, 0.f));  // a first note would turn the camera
    battle->HandleEvent(Event("Add Camera Zoom", "", ""));
    battle->HandleEvent(Event("Change Character", "", "pl2"));
    Tick(Frames(0.5f));

    // Unlike the focus lock, following an object also keeps the singer from being remembered.
    EXPECT_FALSE(battle->focusedCharacter);
    EXPECT_EQ(battle->background->transform().position(), backgroundStart);
    ExpectNear(Camera(), {2.f, 1.f, -10.f}, "the camera still on the object");
}

TEST_F(FocusObjectTest, AZoomOnTheWayDoesNotStopTheCamera) {
    battle->FocusObject(target);
    // Five frames are about 0.08 s, so the zoom comes while the camera is still travelling.
    Tick(5);
    battle->HandleEvent(Event("Add Camera Zoom", "", ""));
    Tick(Frames(0.5f));
    EXPECT_TRUE(battle->isFocusObjectReached);
    ExpectNear(Camera(), {2.f, 1.f, -10.f}, "the camera arrives at the object");
    // A smaller orthographic size shows less of the stage, so zooming in divides: a size of 5
    // would become about 4.85.
    EXPECT_NEAR(battle->mainCamera->orthographicSize, baseCamera / 1.03f, 1e-3f) << "and zooms meanwhile";
}

TEST_F(FocusObjectTest, FollowsForItsTimeThenGoesBack) {
    // Set before the following starts, and FocusObject must keep it. The second is counted from
    // the arrival, not from this call.
    battle->SetTimeCameraFocusObject(1.f);
    battle->FocusObject(target);
    ASSERT_TRUE(TickUntil([this] { return battle->isFocusObjectReached; }, Frames(0.5f)));
    target->transform().setPosition({3.f, -1.f, 0.f});
    Tick(2);
    ExpectNear(Camera(), {3.f, -1.f, -10.f}, "the camera follows the object");

    // With the two frames above this makes 50 frames, or 0.83 s at 60 frames per second; the 15
    // after it make 65, or 1.08 s.
    Tick(48);  // 0.83 s after arriving
    EXPECT_TRUE(battle->isFocusObject);
    Tick(15);  // past 1 s
    EXPECT_FALSE(battle->isFocusObject);
    EXPECT_FALSE(battle->focusObject);
    // Back to -1, so the limit of one second does not carry over to a later object.
    EXPECT_FLOAT_EQ(battle->focusObjectTime, -1.f);
    Tick(Frames(0.5f));
    ExpectNear(Camera(), {0.f, 0.f, -10.f}, "the camera back on the stage");

    battle->FocusCharacter(pl);
    EXPECT_EQ(battle->focusedCharacter.get(), pl) << "singers take the focus again";
}

TEST_F(FocusObjectTest, WithoutATimeFollowsUntilTheTimeIsSet) {
    battle->FocusObject(target);
    Tick(Frames(5.f));
    EXPECT_TRUE(battle->isFocusObject);
    ExpectNear(Camera(), {2.f, 1.f, -10.f}, "still following");
    // The camera arrived long ago, so a time of 0 has already run out and the next frame ends the
    // following.
    battle->SetTimeCameraFocusObject(0.f);
    Tick();
    EXPECT_FALSE(battle->isFocusObject);
    Tick(Frames(0.5f));
    ExpectNear(Camera(), {0.f, 0.f, -10.f}, "back on the stage");
}

TEST_F(FocusObjectTest, AnObjectThatGoesAwayEndsTheFollowing) {
    battle->FocusObject(target);
    Tick(Frames(0.5f));
    // No time was set, so the loss of the object is the one thing here that can end the following.
    eng::Object::Destroy(target);
    Tick();
    EXPECT_FALSE(battle->isFocusObject);
    Tick(Frames(0.5f));
    ExpectNear(Camera(), {0.f, 0.f, -10.f}, "back on the stage");
}

}  // namespace
}  // namespace bb::test
