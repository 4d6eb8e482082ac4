// The option carousel: stepping with and without wrapping, the arrows it hides at the ends,
// the actions it reports, and the selections it refuses.
#include <string>
#include <vector>

#include "KitFixture.h"
#include "game/screens/popups/CustomSelectOptionUI.h"
#include "game/screens/popups/PopupPanels.h"

namespace bb::test {
namespace {

class CarouselTest : public KitWorldTest {
protected:
    void Make(bool loop) {
        carousel = PopupPanels::CreateCarousel(canvas, {"Easy", "Normal", "Hard"}, loop);
        carousel->onNextAction = [this](int i) { reported.push_back(i); };
        carousel->onPreviousAction = [this](int i) { reported.push_back(-1 - i); };
        Run(1);
    }
    // Which option shows, and whether each arrow shows.
    struct Look {
        std::vector<bool> options;
        bool next, previous;
        bool operator==(const Look&) const = default;
    };
    Look Now() const {
        Look look{{}, carousel->btnNext->gameObject()->activeSelf(), carousel->btnPrevious->gameObject()->activeSelf()};
        for (auto& option : carousel->optionObjs) look.options.push_back(option->activeSelf());
        return look;
    }
    void Next() { carousel->btnNext->onClick.Invoke(); }
    void Previous() { carousel->btnPrevious->onClick.Invoke(); }

    eng::Ref<CustomSelectOptionUI> carousel;
    std::vector<int> reported;
};

TEST_F(CarouselTest, WithoutWrappingItStopsAtTheEndsAndHidesThatArrow) {
    Make(false);
    EXPECT_EQ(carousel->count, 3);
    EXPECT_EQ(carousel->GetCurrentSelection(), 0);
    EXPECT_EQ(Now(), (Look{{true, false, false}, true, false}));
    Next();
    EXPECT_EQ(Now(), (Look{{false, true, false}, true, true}));
    Next();
    EXPECT_EQ(Now(), (Look{{false, false, true}, false, true}));
    Next();  // at the last option: nothing
    EXPECT_EQ(carousel->GetCurrentSelection(), 2);
    EXPECT_EQ(Now(), (Look{{false, false, true}, false, true}));
    Previous();
    Previous();
    Previous();  // at the first: nothing
    EXPECT_EQ(Now(), (Look{{true, false, false}, true, false}));
    EXPECT_EQ(reported, (std::vector<int>{1, 2, -2, -1})) << "one report per real step";
}

TEST_F(CarouselTest, WithWrappingItGoesRoundAndLeavesTheArrowsAlone) {
    Make(true);
    const Look start = Now();
    EXPECT_TRUE(start.next && start.previous);
    Next();
    Next();
    Next();  // from the last back to the first
    EXPECT_EQ(carousel->GetCurrentSelection(), 0);
    Previous();  // from the first to the last
    EXPECT_EQ(carousel->GetCurrentSelection(), 2);
    EXPECT_EQ(Now(), (Look{{false, false, true}, true, true}));
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 0, -3}));
}

TEST_F(CarouselTest, TheOptionItselfStepsToTheNext) {
    Make(false);
    carousel->btnSelection->onClick.Invoke();
    EXPECT_EQ(carousel->GetCurrentSelection(), 1);
    EXPECT_EQ(reported, std::vector<int>{1});
}

TEST_F(CarouselTest, SetCurrentSelectionRefusesTheSameIndexAndOnesOutOfRange) {
    Make(false);
    Next();
    // Hide the shown option by hand: a refused selection must not show it again.
    carousel->optionObjs[1]->SetActive(false);
    for (int index : {1, -1, 3, 100}) {
        carousel->SetCurrentSelection(index);
        EXPECT_EQ(carousel->GetCurrentSelection(), 1) << index;
        EXPECT_FALSE(carousel->optionObjs[1]->activeSelf()) << index;
    }
    carousel->SetCurrentSelection(2);
    EXPECT_EQ(Now(), (Look{{false, false, true}, false, true}));
    EXPECT_EQ(reported, std::vector<int>{1}) << "a direct selection reports nothing";
}

}  // namespace
}  // namespace bb::test
