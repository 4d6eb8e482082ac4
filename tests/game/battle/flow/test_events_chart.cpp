// Chart events on the stage: every kind with plain, empty, odd and unparsable values, on
// normal and swapped sides, and what each leaves behind: the camera size, the stage scale,
// the singer playing a clip, the singers in their slots, the lyric shown and the log lines.
// No chart event moves the camera's focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/battle/EventsTestSupport.h"
#include "engine/core/base/Log.h"

namespace bb::test {
namespace {

// Names of the stage objects expected in the three singer slots, compared as text with what NameOf
// returns.
struct Slots {
    const char* player;
    const char* opponent;
    const char* partner;
};
// The singers as the fixture places them. Rows that must not change a singer expect exactly this.
constexpr Slots kAsBuilt{"pl", "op", "pt"};

// One event and the complete state it must leave, so a row also proves what the event did not
// touch. A factor of 1 means that size is unchanged. Value 1 must not be the name of the resting
// clip, \"idle\": the test compares it with every singer's current clip, and all the singers at
// rest would match.
struct ChartEventCase {
    const char* label;
    const char* name;  // as the chart writes it
    const char* value1;
    const char* value2;
    bool swapped;
    float cameraFactor;   // the camera size ends at base / this
    float stageFactor;    // the stage scale ends at base x this
    const char* animated;  // the singer now playing the clip named value 1; nullptr: none
    Slots slots;           // player, opponent and partner afterwards
    const char* lyric;     // the label now showing value 2; nullptr: none
    const char* log;       // a line the event writes; nullptr: none asked for
};

// Gives GoogleTest a short name to print for a row in place of the bytes of its pointers and
// floats.
void PrintTo(const ChartEventCase& c, std::ostream* os) { *os << c.label; }

// Zoom by default: the stage by 0.015 - 0.03 / 1.03, the camera by 0.03.
constexpr float kDefaultStage = 1.f + 0.015f - 0.03f / 1.03f;
// A camera zoom of -1 or below leaves b + 1 at the 0.05 floor, so the stage's share is
// a - (0.05 - 1) / 0.05 = a + 19.
constexpr float kClampedStage = 1.f + 19.f;

// For zoom rows with values a and b the camera factor is 1 + b and the stage factor is 1 + a - b /
// (1 + b). With 0.2 and 0.1 that is 1.1 and 1.2 - 0.0909 = 1.1091. When a is 0 the stage factor
// comes to 1 / (1 + b), the same change as the camera size, so the stage keeps its size on screen
// while the rest is magnified. A new row needs both factors worked out, even if it sets only one
// value.
const ChartEventCase kCases[] = {
    // --- Add_Camera_Zoom
    {"ZoomBothEmpty", "Add Camera Zoom", "", "", false, 1.03f, kDefaultStage, nullptr, kAsBuilt, nullptr, nullptr},
    {"ZoomValues", "Add Camera Zoom", "0.2", "0.1", false, 1.1f, 1.2f - 0.1f / 1.1f, nullptr, kAsBuilt, nullptr,
     nullptr},
    {"ZoomBlanksAndPlusSign", "Add Camera Zoom", " 0.2 ", "+0.1", false, 1.1f, 1.2f - 0.1f / 1.1f, nullptr, kAsBuilt,
     nullptr, nullptr},
    {"ZoomExponent", "Add Camera Zoom", "2e-1", "0", false, 1.f, 1.2f, nullptr, kAsBuilt, nullptr, nullptr},
    {"ZoomOutStage", "Add Camera Zoom", "-0.5", "0", false, 1.f, 0.5f, nullptr, kAsBuilt, nullptr, nullptr},
    // z + 1 = -2: the scale is -base / (z + 1), turned round and kept positive.
    {"ZoomStageFactorNegative", "Add Camera Zoom", "-3", "0", false, 1.f, 0.5f, nullptr, kAsBuilt, nullptr, nullptr},
    {"ZoomUnparsableTakesDefaults", "Add Camera Zoom", "abc", "1.2.3", false, 1.03f, kDefaultStage, nullptr, kAsBuilt,
     nullptr, "Add_Camera_Zoom :: camera zoom '1.2.3' is not a number, using 0.03"},
    {"ZoomCommaIsNoDecimalPoint", "Add Camera Zoom", "0,5", "", false, 1.03f, kDefaultStage, nullptr, kAsBuilt,
     nullptr, "Add_Camera_Zoom :: map zoom '0,5' is not a number, using 0.015"},
    {"ZoomCameraFactorZero", "Add Camera Zoom", "0", "-1", false, 0.05f, kClampedStage, nullptr, kAsBuilt,
     nullptr, "Add_Camera_Zoom :: camera zoom -1 leaves a zoom factor of 0, clamped to 0.05"},
    {"ZoomCameraFactorNegative", "Add Camera Zoom", "", "-3", false, 0.05f, kClampedStage + 0.015f, nullptr,
     kAsBuilt, nullptr, "leaves a zoom factor of -2, clamped to 0.05"},
    {"ZoomStageFactorZero", "Add Camera Zoom", "-1", "0", false, 1.f, 0.05f, nullptr, kAsBuilt, nullptr,
     "SetMapZoom :: zoom -1 leaves a zoom factor of 0, clamped to 0.05"},
    // --- Play_Animation: the opponent unless value 2 names another singer
    {"AnimDefaultOpponent", "Play Animation", "hey", "", false, 1.f, 1.f, "op", kAsBuilt, nullptr,
     "Anim to play: hey charcter "},
    {"AnimPl", "Play Animation", "hey", "pl", false, 1.f, 1.f, "pl", kAsBuilt, nullptr, "Anim to play: hey charcter pl"},
    {"AnimPlayerAnyCaseAndBlanks", "Play Animation", "hey", " Player ", false, 1.f, 1.f, "pl", kAsBuilt, nullptr,
     nullptr},
    {"AnimPt", "Play Animation", "hey", "pt", false, 1.f, 1.f, "pt", kAsBuilt, nullptr, nullptr},
    {"AnimPartner", "Play Animation", "win", "partner", false, 1.f, 1.f, "pt", kAsBuilt, nullptr, nullptr},
    {"AnimOneIsThePlayer", "Play Animation", "hey", "1", false, 1.f, 1.f, "pl", kAsBuilt, nullptr, nullptr},
    {"AnimTwoIsThePartner", "Play Animation", "hey", "2", false, 1.f, 1.f, "pt", kAsBuilt, nullptr, nullptr},
    {"AnimOtherNumberKeepsOpponent", "Play Animation", "hey", "3", false, 1.f, 1.f, "op", kAsBuilt, nullptr, nullptr},
    {"AnimFractionIsNoInteger", "Play Animation", "hey", "1.5", false, 1.f, 1.f, "op", kAsBuilt, nullptr, nullptr},
    {"AnimUnparsableKeepsOpponent", "Play Animation", "hey", "abc", false, 1.f, 1.f, "op", kAsBuilt, nullptr, nullptr},
    {"AnimSwappedDefault", "Play Animation", "hey", "", true, 1.f, 1.f, "pl", kAsBuilt, nullptr, nullptr},
    {"AnimSwappedPl", "Play Animation", "hey", "pl", true, 1.f, 1.f, "op", kAsBuilt, nullptr, nullptr},
    {"AnimSwappedOne", "Play Animation", "hey", "1", true, 1.f, 1.f, "op", kAsBuilt, nullptr, nullptr},
    {"AnimSwappedPartner", "Play Animation", "hey", "pt", true, 1.f, 1.f, "pt", kAsBuilt, nullptr, nullptr},
    {"AnimUnknownClip", "Play Animation", "nope", "pl", false, 1.f, 1.f, nullptr, kAsBuilt, nullptr,
     "Anim to play: nope charcter pl"},
    // An empty name is part of every clip's name: it must not play them all.
    {"AnimEmptyName", "Play Animation", "", "pl", false, 1.f, 1.f, nullptr, kAsBuilt, nullptr, nullptr},
    // --- Change_Character: kind 0 the player, 1 the opponent, 2 the partner
    {"ChangeEmptyKindIsPlayer", "Change Character", "", "pl2", false, 1.f, 1.f, nullptr, {"pl2", "op", "pt"}, nullptr,
     "Auto Change_Character:  to pl2 Char type 0"},
    {"ChangeKindZero", "Change Character", "0", "pl2", false, 1.f, 1.f, nullptr, {"pl2", "op", "pt"}, nullptr,
     nullptr},
    {"ChangeUnparsableKindIsPlayer", "Change Character", "abc", "pl2", false, 1.f, 1.f, nullptr, {"pl2", "op", "pt"},
     nullptr, "Auto Change_Character: abc to pl2 Char type 0"},
    {"ChangeOneIsTheOpponent", "Change Character", "1", "op2", false, 1.f, 1.f, nullptr, {"pl", "op2", "pt"}, nullptr,
     "Auto Change_Character: 1 to op2 Char type 1"},
    {"ChangeOp", "Change Character", "op", "op2", false, 1.f, 1.f, nullptr, {"pl", "op2", "pt"}, nullptr, nullptr},
    {"ChangeOpponent", "Change Character", "opponent", "op2", false, 1.f, 1.f, nullptr, {"pl", "op2", "pt"}, nullptr,
     nullptr},
    {"ChangePt", "Change Character", "pt", "pt2", false, 1.f, 1.f, nullptr, {"pl", "op", "pt2"}, nullptr,
     "Auto Change_Character: pt to pt2 Char type 2"},
    {"ChangePartnerNameAnyCase", "Change Character", "partner", " PT2 ", false, 1.f, 1.f, nullptr, {"pl", "op", "pt2"},
     nullptr, nullptr},
    {"ChangeTwoIsThePartner", "Change Character", "2", "pt2", false, 1.f, 1.f, nullptr, {"pl", "op", "pt2"}, nullptr,
     nullptr},
    {"ChangeOtherKindDoesNothing", "Change Character", "7", "pl2", false, 1.f, 1.f, nullptr, kAsBuilt, nullptr,
     "Auto Change_Character: 7 to pl2 Char type 7"},
    {"ChangeUnknownName", "Change Character", "", "nobody", false, 1.f, 1.f, nullptr, kAsBuilt, nullptr,
     "Can not find character name nobody"},
    {"ChangeToTheSingerShown", "Change Character", "", "pl", false, 1.f, 1.f, nullptr, kAsBuilt, nullptr, nullptr},
    {"ChangeToTheSingerShownInOtherCase", "Change Character", "", "PL", false, 1.f, 1.f, nullptr, kAsBuilt, nullptr,
     nullptr},
    // Swapped, the player sings from the opponent's slot with the opponent's list.
    {"ChangeSwappedPlayer", "Change Character", "", "op2", true, 1.f, 1.f, nullptr, {"pl", "op2", "pt"}, nullptr,
     nullptr},
    {"ChangeSwappedOpponent", "Change Character", "1", "pl2", true, 1.f, 1.f, nullptr, {"pl2", "op", "pt"}, nullptr,
     nullptr},
    {"ChangeSwappedPlayerNotInItsList", "Change Character", "", "pl2", true, 1.f, 1.f, nullptr, kAsBuilt, nullptr,
     "Can not find character name pl2"},
    // --- Lyric
    {"LyricFirstLabelHiddenOrNot", "Lyric", "", "Flip it in the pan", false, 1.f, 1.f, nullptr, kAsBuilt,
     "InGameShowText", nullptr},
    {"LyricByPath", "Lyric", "Lyrics/Top", "Hi <b>there</b>", false, 1.f, 1.f, nullptr, kAsBuilt, "Top", nullptr},
    {"LyricPathNotFound", "Lyric", "Lyrics/Bottom", "Hi", false, 1.f, 1.f, nullptr, kAsBuilt, nullptr,
     "Can not find TextAnimation component InGameShowText"},
    // --- None: names that are no kind (letter case counts)
    {"NoneUnknownName", "Sing Along", "1", "2", false, 1.f, 1.f, nullptr, kAsBuilt, nullptr, nullptr},
    {"NoneLowerCaseName", "add camera zoom", "0.5", "0.5", false, 1.f, 1.f, nullptr, kAsBuilt, nullptr, nullptr},
};

// Adds the table row as parameter to the shared fixture, and each row runs as a test of its own on
// a newly built stage, so rows cannot affect one another.
class ChartEventTableTest : public EventsTest, public ::testing::WithParamInterface<ChartEventCase> {};

TEST_P(ChartEventTableTest, LeavesTheStageAsExpected) {
    const ChartEventCase& c = GetParam();
    // Set before the event runs, because the side decides which singer or slot the event picks. In
    // the swapped rows player and opponent trade places while the partner stays the partner.
    level->isSwapCharacter = c.swapped;
    // Capturing has to begin before the event, since the lines a row asks for are written while it
    // is handled.
    eng::LogCapture log;

    battle->HandleEvent(Event(c.name, c.value1, c.value2));

    // The singers are checked before any frame runs, so this is the direct effect of the event.
    // All of them are visited, which catches a clip started on a second singer as well as one
    // missing on the right one.
    for (Character* singer : Singers()) {
        const bool expected = c.animated && singer->gameObject()->name() == c.animated;
        EXPECT_EQ(singer->animator->CurrentStateName() == c.value1, expected) << singer->gameObject()->name();
    }
    EXPECT_EQ(NameOf(battle->mapData->myPlayer), c.slots.player);
    EXPECT_EQ(NameOf(battle->mapData->opPlayer), c.slots.opponent);
    EXPECT_EQ(NameOf(battle->mapData->partnerPlayer), c.slots.partner);
    // The names alone would not show that a singer put into a slot was also made visible. An empty
    // slot is passed over.
    for (const eng::Ref<Character>* slot :
         {&battle->mapData->myPlayer, &battle->mapData->opPlayer, &battle->mapData->partnerPlayer}) {
        if (*slot) {
            EXPECT_TRUE((*slot)->gameObject()->activeSelf()) << NameOf(*slot) << " is in a slot but hidden";
        }
    }
    // The comparison above notices only a clip named exactly like value 1. This one catches any
    // other clip, as when an empty or unknown name starts something it should not.
    if (!c.animated) {
        for (Character* singer : Singers())
            EXPECT_TRUE(singer->animator->IsInState("idle")) << singer->gameObject()->name();
    }

    // Zooms take one beat; the longest lyric types out in under a second.
    Tick(Frames(std::max(Beat(), 1.f)));

    // Orthographic size is the height in view, so a larger factor means a smaller size and a
    // closer picture. At the floor of 0.05 the size is 20 times the base, large but still
    // positive.
    EXPECT_NEAR(battle->mainCamera->orthographicSize, baseCamera / c.cameraFactor, 1e-3f);
    EXPECT_GT(battle->mainCamera->orthographicSize, 0.f);
    EXPECT_NEAR(battle->mapData->transform().localScale().x, baseStage * c.stageFactor, 1e-3f);
    // Both labels are checked in every row: the one named must hold value 2 unchanged, markup
    // included, and the other must have stayed empty.
    for (TextAnimation* label : {hiddenLabel, topLabel}) {
        const bool shows = c.lyric && label->gameObject()->name() == c.lyric;
        EXPECT_EQ(label->textUI->text(), shows ? c.value2 : "") << label->gameObject()->name();
        if (shows) {
            // Hiding the label does not clear its text, which is why the text can still be
            // compared after the line has finished.
            EXPECT_FALSE(label->gameObject()->activeSelf()) << "a typed line hides itself";
        }
    }
    EXPECT_FALSE(battle->focusedCharacter) << "chart events never turn the camera";
    EXPECT_EQ(battle->background->transform().position(), backgroundStart);
    // A row without a log line only asks for nothing; it does not claim that the event was silent.
    if (c.log) {
        EXPECT_TRUE(log.Contains(c.log)) << "missing log line: " << c.log;
    }
}

INSTANTIATE_TEST_SUITE_P(Events, ChartEventTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.label); });

using ChartEventTest = EventsTest;

// The bound action takes a picture of the player slot, the opponent's clip and the lyric label.
// All three must still be at rest, as \"pl/idle/\", which proves that the action ran before the
// event's own work. The last kind is unknown to the game, and its action must run all the same.
TEST_F(ChartEventTest, BoundActionsRunFirstForEveryKind) {
    const char* kinds[] = {"Add Camera Zoom", "Play Animation", "Change Character", "Lyric", "Sing Along"};
    for (const char* kind : kinds) {
        VOX::NoteEventItem item = Event(kind, "", "pl2");
        std::vector<std::string> seen;
        // What the event has done by the time its bound action runs: nothing yet.
        item.onTrigger.push_back([&] {
            seen.push_back(NameOf(battle->mapData->myPlayer) + "/" + op->animator->CurrentStateName() + "/" +
                           hiddenLabel->textUI->text());
        });
        battle->HandleEvent(item);
        // The action must have run exactly once by the time HandleEvent returns. This also
        // protects the access to seen[0] below.
        ASSERT_EQ(seen.size(), 1u) << kind;
        EXPECT_EQ(seen[0], "pl/idle/") << kind;
        battle->mapData->myPlayer = pl;  // undo the change for the next kind
        pl->gameObject()->SetActive(true);
        // Lets the zoom or the typed lyric finish before the label is cleared. Clearing it first
        // would let a line still being typed write into it again and spoil the picture for the
        // next kind.
        Tick(Frames(1.f));
        hiddenLabel->textUI->setText("");
        op->animator->Play("idle");
    }
}

TEST_F(ChartEventTest, ZoomRunsOverOneBeat) {
    battle->HandleEvent(Event("Add Camera Zoom", "", ""));
    // Stops halfway through the beat, where a zoom applied at once would already be at its end
    // value and one that had not started would still be at the base. The strict comparisons below
    // rule out both.
    Tick(static_cast<int>(Beat() / 2.f / static_cast<float>(kFrame)));
    const float halfway = battle->mainCamera->orthographicSize;
    EXPECT_LT(halfway, baseCamera);
    EXPECT_GT(halfway, baseCamera / 1.03f);
    const float stageHalfway = battle->mapData->transform().localScale().x;
    // The default zoom makes the stage smaller, not larger: its factor is 1.015 - 0.0291 = 0.9859.
    // The halfway scale therefore lies below the base and above the end value.
    EXPECT_LT(stageHalfway, baseStage);
    EXPECT_GT(stageHalfway, baseStage * kDefaultStage);
    Tick(Frames(Beat() / 2.f));
    EXPECT_NEAR(battle->mainCamera->orthographicSize, baseCamera / 1.03f, 1e-4f);
    EXPECT_NEAR(battle->mapData->transform().localScale().x, baseStage * kDefaultStage, 1e-4f);
}

TEST_F(ChartEventTest, ANewZoomReplacesOneStillRunning) {
    // This zoom is heading for a camera size of half the base and is cut off after 3 frames.
    battle->HandleEvent(Event("Add Camera Zoom", "0.5", "1"));
    Tick(3);
    battle->HandleEvent(Event("Add Camera Zoom", "0", "0"));
    // A full beat passes after the second zoom, long enough for the first to have ended too had it
    // kept running. Ending at the base also shows that a zoom aims at a value taken from the base
    // size and not from wherever the camera stood when it began.
    Tick(Frames(Beat()));
    EXPECT_NEAR(battle->mainCamera->orthographicSize, baseCamera, 1e-4f);
    EXPECT_NEAR(battle->mapData->transform().localScale().x, baseStage, 1e-4f);
}

// Zoom factors handed to the camera and the stage directly (cut-scenes do this), at once.
struct FactorCase {
    const char* label;
    bool camera;  // else the stage
    float zoom;
    float factor;  // camera size base / factor, stage scale base x factor
    // Whether the warning must appear; where this is false, its absence is checked as well.
    bool clamped;
};

// The camera raises any z + 1 below 0.05 to 0.05, so -0.99 gives 0.05 and not 0.01. The stage
// clamps only near zero and turns larger negative factors round: -5 gives z + 1 = -4 and a scale
// of 1 / 4 = 0.25. For -1.01 the clamp must win, since turning -0.01 round would give 100 times
// the base.
TEST_F(ChartEventTest, ZoomFactorsStayPositiveAndAwayFromZero) {
    const FactorCase cases[] = {
        {"camera at rest", true, 0.f, 1.f, false},
        {"camera in", true, 1.f, 2.f, false},
        {"camera factor zero", true, -1.f, 0.05f, true},
        {"camera factor negative", true, -3.f, 0.05f, true},
        {"camera factor just above zero", true, -0.99f, 0.05f, true},
        {"stage at rest", false, 0.f, 1.f, false},
        {"stage factor zero", false, -1.f, 0.05f, true},
        {"stage factor just below zero", false, -1.01f, 0.05f, true},
        {"stage factor negative turns round", false, -5.f, 0.25f, false},
    };
    for (const FactorCase& c : cases) {
        // A new capture for each case keeps a warning from an earlier case from counting for this
        // one.
        eng::LogCapture log;
        if (c.camera) {
            // A duration of 0 takes effect within the call, so the size is read without a tick.
            // The cases follow one another on the same stage, which works because the factor
            // applies to the base size and not to the size the last case left.
            battle->SetCameraZoom(c.zoom, 0.f);
            EXPECT_NEAR(battle->mainCamera->orthographicSize, baseCamera / c.factor, 1e-3f) << c.label;
        } else {
            battle->SetMapZoom(c.zoom, 0.f);
            EXPECT_NEAR(battle->mapData->transform().localScale().x, baseStage * c.factor, 1e-3f) << c.label;
        }
        EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "clamped to 0.05"), c.clamped) << c.label;
    }
}

// The two singers start with different alphas so that the handover can be seen: the new one must
// drop from 1 to 0.6, and the old one goes to 0 and is hidden.
TEST_F(ChartEventTest, ChangedSingerTakesOverTheAlpha) {
    pl->SetAlpha(0.6f);
    pl2->SetAlpha(1.f);
    eng::LogCapture log;
    battle->HandleEvent(Event("Change Character", "", "pl2"));
    EXPECT_TRUE(pl2->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(pl2->GetAlpha(), 0.6f);
    EXPECT_FALSE(pl->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(pl->GetAlpha(), 0.f);
    EXPECT_TRUE(log.Contains("ChangeMyPlayerInMap pl2"));

    // And back: the old singer is still in the list.
    battle->HandleEvent(Event("Change Character", "0", "pl"));
    EXPECT_EQ(NameOf(battle->mapData->myPlayer), "pl");
    EXPECT_TRUE(pl->gameObject()->activeSelf());
    // The value comes from the singer being replaced: the returning one had been left at 0 and
    // would be invisible if it kept its own alpha.
    EXPECT_FLOAT_EQ(pl->GetAlpha(), 0.6f);
}

// A change looks for the new singer by name in the list of that slot. The partner being replaced
// must therefore be in its list, or the second event could not bring it back.
TEST_F(ChartEventTest, PartnerOnStageJoinsItsListWhenChanged) {
    battle->HandleEvent(Event("Change Character", "pt", "pt2"));
    const auto& list = battle->mapData->partnerPlayers;
    EXPECT_NE(std::find(list.begin(), list.end(), eng::Ref<Character>(pt)), list.end());
    battle->HandleEvent(Event("Change Character", "pt", "pt"));
    EXPECT_EQ(NameOf(battle->mapData->partnerPlayer), "pt");
}

// With the slot empty, playing a clip only warns, and a change does not fill the slot even though
// it names a replacement. That singer must also stay hidden, or it would stand on the stage
// without belonging to a slot.
TEST_F(ChartEventTest, WithoutTheSingerNothingChanges) {
    battle->mapData->partnerPlayer = nullptr;
    eng::LogCapture log;
    battle->HandleEvent(Event("Play Animation", "hey", "pt"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Can not find character to play animation"));
    battle->HandleEvent(Event("Change Character", "pt", "pt2"));
    EXPECT_FALSE(battle->mapData->partnerPlayer);
    EXPECT_FALSE(pt2->gameObject()->activeSelf());
}

// Play_Animation counts 1 as the player and 2 as the partner, while Change_Character counts 0 as
// the player, 1 as the opponent and 2 as the partner. Reading the value through one shared rule
// would break one of the two events.
TEST_F(ChartEventTest, OneAndOneMeanDifferentSides) {
    // The same "1": a player's clip for Play_Animation, the opponent's slot for Change_Character.
    battle->HandleEvent(Event("Play Animation", "hey", "1"));
    EXPECT_TRUE(pl->animator->IsInState("hey"));
    EXPECT_TRUE(op->animator->IsInState("idle"));
    battle->HandleEvent(Event("Change Character", "1", "op2"));
    EXPECT_EQ(NameOf(battle->mapData->opPlayer), "op2");
    EXPECT_EQ(NameOf(battle->mapData->myPlayer), "pl");
}

TEST_F(ChartEventTest, LyricWithoutAnyLabel) {
    eng::Object::Destroy(hiddenLabel->gameObject());
    // The second label goes together with its parent object. Both fixture pointers must not be
    // used after this.
    eng::Object::Destroy(topLabel->gameObject()->transform().parent()->gameObject());
    // Gives the destruction a frame to take effect, so that the search for a label finds none.
    Tick();
    eng::LogCapture log;
    battle->HandleEvent(Event("Lyric", "", "Hello"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Can not find TextAnimation component InGameShowText"));
}

}  // namespace
}  // namespace bb::test
