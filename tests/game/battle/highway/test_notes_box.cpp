// One note on the highway: its kind and weight, its own per-frame checks (miss, automatic play,
// leaving), its completion and its reuse from the pool.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "game/battle/JudgeFixture.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/music/events/EventHandler.h"

namespace bb::test {
namespace {

using eng::TouchPhase;

// Places notes at chosen distances from the judging line, steps frames or calls the note's own
// methods, then reads the note's flags next to the battle's counters and the player's health. The
// second argument of Spawn is that distance: positive is still approaching, negative is past the
// line. Tests that need a note to travel set driver->scroll first; the others judge it where it
// was placed. The battle, its health and its two note pools are shared by all cases of one test,
// so table-driven tests hand their notes back to the pools before the next case spawns.
class NoteTest : public JudgeFixture {};

// The limit is inclusive: 2.79 is still a tap and 2.8 is already a hold. The static form and the
// spawned note must agree, since one is asked with a bare size and the other answers from its own
// state.
TEST_F(NoteTest, HoldFromTwoPointEightUnits) {
    struct Case {
        float size;
        bool hold;
    };
    for (const Case c : {Case{1.6f, false}, Case{2.79f, false}, Case{2.8f, true}, Case{6.f, true}}) {
        EXPECT_EQ(BoxBase::IsLongNote(0, c.size), c.hold) << c.size;
        BoxBase* box = Spawn(0, 3.f, c.size);
        EXPECT_EQ(box->IsLongNote(), c.hold) << c.size;
        EXPECT_FLOAT_EQ(box->sizeY, c.size);
        // Taps and holds come from different pools and a case may have used either one, so both
        // are emptied each time.
        battle->boxSquarePool.ReturnAll();
        battle->boxSquareLongPool.ReturnAll();
    }
}

TEST_F(NoteTest, HoldWeightCountsHalfNotesUpToTheCap) {
    struct Case {
        float length;
        int maxHold;
        int weight;
    };
    const Case cases[] = {
        {0.f, 3, 1},  {1.6f, 3, 1}, {3.2f, 3, 1}, {3.3f, 3, 2}, {4.f, 3, 2},
        {4.8f, 3, 2}, {16.f, 3, 3}, {16.f, 6, 5}, {16.f, 0, 1},
        // Past the int range the count stops at the cap, never wraps below it.
        {FLT_MAX, 3, 3}, {INFINITY, 6, 6}, {-FLT_MAX, 3, 1},
    };
    // The cap is a mutable global, so it has to be set before each call; the same length of 16
    // gives three different weights in this table.
    for (const Case& c : cases) {
        AppConstants::MAX_HOLD_LENGTH = c.maxHold;
        EXPECT_EQ(BoxBase::calculateLength(c.length), c.weight) << c.length << " capped at " << c.maxHold;
    }
}

// Checks score and note count straight from the fields they are computed from, without playing the
// note. For a GOOD tap on normal, bonus and difficulty make 3, plus 1 is 4; slowed down it becomes
// 3 and sped up 8. For the PERFECT hold, 4.8 held over a note size of 1.6 counts as 3 notes, and
// bonus and difficulty add 4 to reach 7.
TEST_F(NoteTest, WorthOfAHitNote) {
    MakeLevel();
    struct Case {
        const char* name;
        float size;
        float held;
        TouchState state;
        int combo;  // after the hit's own increment
        DifficultMode difficulty;
        bool slowDown, speedUp;
        int score;
        int totalNotes;
    };
    const Case cases[] = {
        // (bonus + difficulty + 1) x boost, cut: PERFECT's bonus grows with the combo.
        {"perfect tap at combo 10", 1.6f, 0.f, TouchState::PERFECT, 10, DifficultMode::normal, false, false, 14, 1},
        {"good tap", 1.6f, 0.f, TouchState::GOOD, 10, DifficultMode::normal, false, false, 4, 1},
        {"cool tap on easy", 1.6f, 0.f, TouchState::COOL, 3, DifficultMode::easy, false, false, 2, 1},
        {"bad tap on hard", 1.6f, 0.f, TouchState::BAD, 3, DifficultMode::hard, false, false, 3, 1},
        {"good tap slowed down", 1.6f, 0.f, TouchState::GOOD, 1, DifficultMode::normal, true, false, 3, 1},
        {"good tap sped up", 1.6f, 0.f, TouchState::GOOD, 1, DifficultMode::normal, false, true, 8, 1},
        // ceil(held / NOTE_SIZE) + bonus + difficulty; no boost on holds.
        {"perfect hold of 4.8", 6.f, 4.8f, TouchState::PERFECT, 1, DifficultMode::normal, false, false, 7, 3},
        {"good hold of 1", 6.f, 1.f, TouchState::GOOD, 1, DifficultMode::hard, false, true, 5, 1},
        {"hold let go at once", 6.f, 0.f, TouchState::BAD, 1, DifficultMode::normal, false, false, 1, 0},
    };
    for (const Case& c : cases) {
        // Difficulty and both boost flags live on the level, not on the note, so every case sets
        // all three and nothing carries over from the row before.
        level->gameDifficultMode = c.difficulty;
        level->isBoostSpeedDown = c.slowDown;
        level->isBoostSpeedUp = c.speedUp;
        BoxBase* box = Spawn(0, 3.f, c.size);
        box->touchState = c.state;
        box->maxHoldDistance = c.held;
        // The combo is written by hand because no hit is played here; the PERFECT rows depend on
        // it, with 14 at combo 10.
        battle->combo = c.combo;
        EXPECT_EQ(box->calculateScore(), c.score) << c.name;
        EXPECT_EQ(box->TotalTouchedNotes(), c.totalNotes) << c.name;
        battle->boxSquarePool.ReturnAll();
        battle->boxSquareLongPool.ReturnAll();
    }
}

// A miss costs health by weight: sizes 1.6, 4 and 16 weigh 1, 2 and 3 and so take 2, 4 and 6 from
// the 20 set at the start of each case. Running five frames instead of one shows that the miss is
// not counted again while the note stays past the line.
TEST_F(NoteTest, PassedNoteReportsItsMissOnceWithItsWeight) {
    struct Case {
        float size;
        float healthLost;  // weight x the loss factor 2
    };
    // Half a note plus the 1.5 of reach puts the limit at -2.3; the extra 0.1 lands a tap just
    // beyond it, at -2.4.
    const float passed = -(0.8f + 1.5f + 0.1f);
    for (const Case c : {Case{1.6f, 2.f}, Case{4.f, 4.f}, Case{16.f, 6.f}}) {
        health->SetPlayerHealth(20.f);
        battle->missCount = 0;
        // A hold's reach past its head is its length less half a note.
        const float reach = std::max(0.8f, c.size - 0.8f);
        // A longer note has to go further before it counts as passed, so the start is pushed down
        // by the extra reach. Size 4 reaches 3.2 and starts at -4.8; size 16 reaches 15.2 and
        // starts at -16.8.
        BoxBase* box = Spawn(1, passed - (reach - 0.8f), c.size);
        Frame(5);
        EXPECT_TRUE(box->isTriggerMissed);
        EXPECT_EQ(battle->missCount, 1) << c.size;
        EXPECT_FLOAT_EQ(health->currentHealth, 20.f - c.healthLost) << c.size;
        battle->boxSquarePool.ReturnAll();
        battle->boxSquareLongPool.ReturnAll();
    }
}

// The counterpart of the miss test: -2.2 is 0.1 inside the limit of -2.3, so a change to the reach
// in either direction breaks one of the two.
TEST_F(NoteTest, NoteStillInReachIsNotMissed) {
    BoxBase* box = Spawn(1, -(0.8f + 1.5f - 0.1f));
    Frame(3);
    EXPECT_FALSE(box->isTriggerMissed);
    EXPECT_EQ(battle->missCount, 0);
}

TEST_F(NoteTest, NotesThatAreNeverMissed) {
    struct Case {
        const char* name;
        void (*arrange)(BoxBase&);
    };
    const Case cases[] = {
        {"touched", [](BoxBase& b) { b.isTouched = true; }},
        {"ignores touches", [](BoxBase& b) { b.ignoreTouch = true; }},
        {"not judged", [](BoxBase& b) { b.isMustTouch = false; }},
        {"failed by its template", [](BoxBase& b) { b.isBoxTouchFail = true; }},
    };
    for (const Case& c : cases) {
        BoxBase* box = Spawn(2, -3.f);
        // Template flags survive reuse from the pool; each case starts from the usual ones.
        box->isMustTouch = true;
        box->isBoxTouchFail = false;
        // The flag is set after Spawn and before the first frame, because spawning sets the note
        // up again and the miss check runs within the frames.
        c.arrange(*box);
        Frame(3);
        EXPECT_EQ(battle->missCount, 0) << c.name;
        battle->boxSquarePool.ReturnAll();
    }
}

// Both notes are already due, one for a miss and one for automatic play, so the paused frames
// prove that the game state alone holds them back. The single frame after resuming is the control:
// the same notes then act at once.
TEST_F(NoteTest, NothingMovesOutsidePlay) {
    BoxBase* missed = Spawn(2, -3.f);
    BoxBase* opponent = Spawn(1, -0.1f, AppConstants::NOTE_SIZE, true);
    battle->gameState = GameState::PAUSE;
    Frame(3);
    EXPECT_FALSE(missed->isTriggerMissed);
    EXPECT_FALSE(opponent->isTouched);
    battle->gameState = GameState::PLAYING;
    Frame();
    EXPECT_TRUE(missed->isTriggerMissed);
    EXPECT_TRUE(opponent->isTouched);
}

// An opponent's note is hit by its own per-frame check on reaching the line, with an offset of
// exactly 0 and already completed. It must leave the player's side untouched: no combo, no miss
// and no health change, even after it has scrolled far past the line.
TEST_F(NoteTest, OpponentNotePlaysItselfAtTheLine) {
    driver->scroll = true;
    BoxBase* box = Spawn(3, 1.f, AppConstants::NOTE_SIZE, true);
    const float before = health->currentHealth;
    Frame(5);
    EXPECT_FALSE(box->isTouched) << "not before the line";
    Frame(10);
    EXPECT_TRUE(box->isTouched);
    EXPECT_TRUE(box->IsTouchEnd());
    EXPECT_FLOAT_EQ(box->touchOffset, 0.f);
    EXPECT_FALSE(box->isRatingShown) << "the player's judgement is not shown for it";
    EXPECT_EQ(battle->combo, 0);
    // Long enough to carry the note beyond the miss limit, where a player's note left alone would
    // be counted.
    Frame(120);
    EXPECT_EQ(battle->missCount, 0);
    EXPECT_FLOAT_EQ(health->currentHealth, before);
}

// Both sides go back to the pool, yet the passed count rises by one, since it covers player notes
// alone.
TEST_F(NoteTest, LeavingTheHighwayReturnsToThePoolAndCountsPlayerNotes) {
    driver->scroll = true;
    BoxBase* player = Spawn(0, -2.f);
    BoxBase* opponent = Spawn(1, -2.f, AppConstants::NOTE_SIZE, true);
    Frame(120);
    EXPECT_TRUE(player->isExitedBottom);
    EXPECT_TRUE(opponent->isExitedBottom);
    EXPECT_FALSE(player->gameObject()->activeSelf());
    EXPECT_TRUE(battle->boxSquarePool.inUseObjects.empty());
    EXPECT_EQ(battle->boxSquarePool.freeObjects.size(), 2u);
    EXPECT_EQ(battle->passedPlayerNoteCount, 1);

    // Reused: the next note set up on the object starts clean.
    BoxBase* again = Spawn(2, 3.f);
    // Which of the two free objects is handed out is not part of the contract. Either one carries
    // old state, the player's note a miss and the opponent's a touch, so the clean flags below
    // mean something for both.
    EXPECT_TRUE(again == player || again == opponent);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_FALSE(again->isTriggerMissed);
    EXPECT_FALSE(again->isExitedBottom);
    EXPECT_FALSE(again->isTouched);
    EXPECT_EQ(again->lane, 2);
}

// Completion is final. After touchEnd a new hit is refused, a longer hold of 4 does not raise the
// recorded distance of 1, and a second touchEnd adds no score.
TEST_F(NoteTest, EndedNoteIgnoresFurtherCalls) {
    MakeLevel();
    BoxBase* hold = Spawn(0, 0.f, 6.f);
    ASSERT_TRUE(hold->touchedBox(0.f, 0.f));
    hold->longTouchedBox(1.f);
    hold->touchEnd();
    const int score = battle->score;
    // Guards the comparison below, which would also hold if the hold had never scored at all.
    EXPECT_GT(score, 0);
    EXPECT_FALSE(hold->touchedBox(0.f, 0.f)) << "a second first hit";
    hold->longTouchedBox(4.f);
    hold->touchEnd();
    EXPECT_EQ(battle->score, score);
    EXPECT_FLOAT_EQ(hold->maxHoldDistance, 1.f);
}

// touchEnd on a note that was never hit does nothing, so releasing a lane cannot complete or score
// an untouched note.
TEST_F(NoteTest, CompletionNeedsAHit) {
    BoxBase* box = Spawn(0, 0.f);
    box->touchEnd();
    EXPECT_FALSE(box->IsTouchEnd());
    EXPECT_EQ(battle->score, 0);
}

// With its head at -3.5 and a length of 3, the whole hold already lies beyond the line. The hit
// still counts, but there is nothing left to hold, so it completes within the same call and must
// also release the lane's pressed effect.
TEST_F(NoteTest, HoldHitPastItsEndEndsAndStopsItsLaneAtOnce) {
    BoxBase* hold = Spawn(1, -3.5f, 3.f);
    ASSERT_TRUE(hold->IsHoldPassedLine());
    ASSERT_TRUE(hold->touchedBox(-3.5f, 0.f));
    EXPECT_TRUE(hold->IsTouchEnd());
    // The press effect eases back over time, so its height is read after it has had frames to
    // settle at 0.
    Frame(30);
    EXPECT_FLOAT_EQ(battle->listTouchEffect[1]->transform().localPosition().y, 0.f)
        << "the lane's held press was let go";
}

// Both holds share lane 1 and the opponent's is far shorter, 3.2 against 12. When it ends it must
// not release the lane's press effect, which still belongs to the player's finger; a height below
// -0.1 means the lane is still pressed.
TEST_F(NoteTest, OpponentHoldEndingLeavesThePlayersHoldPressed) {
    driver->scroll = true;
    BoxBase* mine = Spawn(1, 0.f, 12.f);
    Spawn(1, 0.3f, 3.2f, true);
    TouchLane(1, TouchPhase::Began, 1);
    Frame(60);
    // Makes sure the player's own hold is still running, otherwise the lane would have been
    // released rightly.
    ASSERT_FALSE(mine->IsTouchEnd());
    EXPECT_LT(battle->listTouchEffect[1]->transform().localPosition().y, -0.1f);
}

// While held, the body is replaced by a clone fixed at the line that shrinks as the hold is
// consumed: its height is the full 8 less the distance held so far. Letting go hides the clone
// within a frame.
TEST_F(NoteTest, HeldHoldShowsItsRestFromTheLine) {
    driver->scroll = true;
    BoxBase* hold = Spawn(2, 0.f, 8.f);
    TouchLane(1, TouchPhase::Began, 2);
    Frame(20);
    ASSERT_TRUE(hold->canTouchLong);
    ASSERT_TRUE(hold->cloneLineObj->activeSelf());
    EXPECT_FALSE(hold->line->enabled()) << "the body itself is hidden while held";
    const eng::Transform& clone = hold->cloneLineObj->transform();
    EXPECT_NEAR(clone.position().y, kLineY, 1e-4f);
    EXPECT_NEAR(clone.localScale().y, 8.f - hold->maxHoldDistance, 1e-3f);
    EXPECT_FALSE(hold->icon->enabled()) << "the head is gone once hit";
    TouchLane(1, TouchPhase::Ended, 2);
    Frame();
    EXPECT_FALSE(hold->cloneLineObj->activeSelf());
}

// The sign of the body's scale gives its direction, while sizeY keeps the plain length. The call
// that sets the scale reads isNoteDownToUp, so the flag has to be set first: 5 gives -5, and a
// later 3 leaves sizeY at 3.
TEST_F(NoteTest, HoldBodySpansItsLengthAwayFromTheLine) {
    BoxBase* down = Spawn(0, 2.f, 5.f);
    EXPECT_FLOAT_EQ(down->lineObj->transform().localScale().y, 5.f);
    down->isNoteDownToUp = true;
    down->SetScaleBoxForLongNote(5.f);
    EXPECT_FLOAT_EQ(down->lineObj->transform().localScale().y, -5.f) << "a rising note's body hangs below it";
    down->SetScaleBoxForLongNote(3.f);
    EXPECT_FLOAT_EQ(down->sizeY, 3.f) << "a hold cut short by the next one";
}

// An opponent's note uses its own icon list unless opNoteSameWithPlayer is on, in which case it
// takes the player's. Each image is named after its side and lane, so lane 3 yields either mine3
// or theirs3.
TEST_F(NoteTest, SpritesFollowTheSide) {
    auto sprite = [](const char* name) {
        auto s = std::make_shared<eng::Sprite>();
        s->rect = {0, 0, 160, 160};
        s->name = name;
        return s;
    };
    auto tap = std::make_shared<NoteTemplate>();
    for (size_t lane = 0; lane < 4; ++lane) {
        tap->iconSpriteList[lane] = sprite(("mine" + std::to_string(lane)).c_str());
        tap->iconSpriteListOpponent[lane] = sprite(("theirs" + std::to_string(lane)).c_str());
    }
    // The template is swapped in before any Spawn, because notes take their sprites while they are
    // being set up.
    battle->boxSquareTemplate = tap;
    struct Case {
        bool opponent;
        bool sameLook;
        const char* expected;
    };
    const Case cases[] = {{false, false, "mine3"}, {true, false, "theirs3"}, {true, true, "mine3"}};
    for (const Case& c : cases) {
        battle->opNoteSameWithPlayer = c.sameLook;
        BoxBase* box = Spawn(3, 3.f, AppConstants::NOTE_SIZE, c.opponent);
        ASSERT_TRUE(box->icon->sprite);
        EXPECT_EQ(box->icon->sprite->name, c.expected);
        // Heads are drawn a note wide, whatever the skin's pixels.
        EXPECT_FLOAT_EQ(box->icon->transform().localScale().x, AppConstants::NOTE_SIZE / 1.6f);
        battle->boxSquarePool.ReturnAll();
    }
}

// Hiding affects drawing and not judging: the opponent's note at -0.1 is already past the line and
// must still play itself in the single frame.
TEST_F(NoteTest, HiddenNoteShowsNoPartsButStillPlays) {
    BoxBase* box = Spawn(0, -0.1f, 4.f, true);
    // Runs the setup a second time on the spawned note to turn it into a hidden one, so the size
    // has to be applied again afterwards.
    box->initBox(99, 1, 0, 0, true, false, "", 1.f, 0.f, box->transform().localPosition(), 0.f, 0);
    box->setScaleBox(4.f, 1);
    Frame();
    EXPECT_FALSE(box->icon->enabled());
    EXPECT_FALSE(box->line->enabled());
    EXPECT_TRUE(box->isTouched);
}

// When a chart event matches the miss, its trigger runs once and stands in for the usual penalty.
// The note is still marked as missed, so it will not report again, but the miss count and health
// stay as they were.
TEST_F(NoteTest, ChartEventClaimingAMissReplacesIt) {
    auto* events = eng::GameObject::Create("EventHandler")->AddComponent<VOX::EventHandler>();
    VOX::NoteEventItem claim;
    claim.eventType = VOX::GameEventType::MISS_NOTE;
    claim.noteID = VOX::EventHandler::ID_FOR_ALL_NOTE;
    claim.mustHitSection = true;
    int claimed = 0;
    claim.onTrigger.push_back([&claimed] { ++claimed; });
    // The event is copied into the list, so its trigger has to be added before this line.
    events->noteEvents.push_back(claim);
    const float before = health->currentHealth;

    BoxBase* box = Spawn(0, -3.f);
    Frame();
    EXPECT_TRUE(box->isTriggerMissed);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(battle->missCount, 0);
    EXPECT_FLOAT_EQ(health->currentHealth, before);
}

// Gives the note a partner, a hit, a hold distance and its late flags, so that every value checked
// below with a chance to be left over has been dirtied first.
TEST_F(NoteTest, ResetClearsThePlay) {
    BoxBase* box = Spawn(0, 0.f, 6.f);
    BoxBase* other = Spawn(1, 0.f);
    box->relationshipBox = other;
    box->touchedBox(0.f, 0.f);
    box->longTouchedBox(2.f);
    box->isTriggerMissed = box->isExitedBottom = box->isTriggerPerfect = true;
    box->reset();
    EXPECT_FALSE(box->isTouched);
    EXPECT_FALSE(box->canTouchLong);
    EXPECT_FALSE(box->isRatingShown);
    EXPECT_FALSE(box->isTouchEnded);
    EXPECT_FALSE(box->isTriggerMissed);
    EXPECT_FALSE(box->isExitedBottom);
    EXPECT_FALSE(box->isTriggerPerfect);
    EXPECT_FALSE(box->relationshipBox);
    EXPECT_EQ(box->num, 0);
    EXPECT_FLOAT_EQ(box->maxHoldDistance, 0.f);
    EXPECT_FLOAT_EQ(box->lastHoldEffectDistance, 0.f);
}

// The press lands in lane 0 alone; the note in lane 1 is hit through relationshipBox. The links
// point both ways, yet each note is hit once, which the combo of 2 confirms.
TEST_F(NoteTest, PartnerNoteIsHitWithItsPair) {
    BoxBase* outer = Spawn(0, 0.f);
    BoxBase* inner = Spawn(1, 0.f);
    outer->relationshipBox = inner;
    inner->relationshipBox = outer;
    TouchLane(1, TouchPhase::Began, 0);
    Frame();
    EXPECT_TRUE(outer->isTouched);
    EXPECT_TRUE(inner->isTouched);
    EXPECT_EQ(battle->combo, 2);
}

// The far end is the note's position plus its length. In world space that is the line plus 1 plus
// 4; the local form starts from the note's local height and adds a further 0.1.
TEST_F(NoteTest, TopAnchorsMeasureTheFarEnd) {
    BoxBase* box = Spawn(0, 1.f, 4.f);
    EXPECT_FLOAT_EQ(box->getTopAnchor(), kLineY + 1.f + 4.f);
    EXPECT_FLOAT_EQ(box->getTopAnchorLocal(), box->GetLocalHeight() + 4.f + 0.1f);
}

}  // namespace
}  // namespace bb::test
