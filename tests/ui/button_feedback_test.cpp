// A button's growth under the pointer, its sounds, haptic pulse and hover
// decorations, driven through the headless pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/headless/audio_event.h"
#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"
#include "scenes/ui_builder.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"
#include "ui/button_hover_feedback.h"
#include "ui/ui_button_sound.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Kind = engine::AudioEvent::Kind;
using testing_support::Centre;
using testing_support::Child;

// Each test starts with a button at rest, the pointer off it and empty sound and haptic records.
// Tests that run a table call NewButton again for each case, which also replaces the feedback and
// sound pointers.
class ButtonFeedback : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::BuildScope scope;
        auto& sm = GameObject::Create("SoundManager").AddComponent<SoundManager>();
        // Name and clip are the same text, so the tests can count audio events by the name of the
        // sound.
        for (const char* name : {"ButtonHover", "ButtonClick"}) {
            SoundManager::Sound s;
            s.name = s.clip = name;
            sm.sounds.push_back(s);
        }
        canvas = &ui_builder::MakeCanvas("Canvas").gameObject();
        NewButton();
    }
    // A fresh button in place of the last one, the pointer away from it and
    // nothing heard yet: one case of a table.
    void NewButton() {
        // Null on the first call, from SetUp, when there is no earlier button to remove.
        if (button) engine::Destroy(&button->gameObject());
        {
            engine::BuildScope scope;
            // A new holder each time, because one case puts a CanvasGroup on the button's parent;
            // in the old holder the next button would be blocked by it too.
            auto& holder = GameObject::Create("Holder", &canvas->transform());
            engine::RectTransform::Of(holder).FillParent();
            button = &ui_builder::MakeButton(holder.transform(), "Button",
                                             ui_builder::At({0.5f, 0.5f}, {0, 0}, {400, 80}), "Go",
                                             [this] { ++clicks; });
        }
        feedback = button->gameObject().GetComponent<ButtonHoverFeedback>();
        sound = button->gameObject().GetComponent<UIButtonSound>();
        // The pointer leaves and a frame runs before the records are cleared, so nothing this move
        // sets off is counted in the case that follows.
        MoveTo(Away());
        RunFrames(1);
        audio.ClearEvents();
        haptics.Clear();
        clicks = 0;
    }
    GameObject& Button() { return button->gameObject(); }
    Vec3 Scale() { return Button().transform().localScale(); }
    engine::Vec2 Away() { return {5, 5}; }
    // Adds up both ways a sound can be played, for tests that expect silence; the others count one
    // kind at a time.
    int Sounds(const char* name) {
        return audio.Count(Kind::PlayOneShot, name) + audio.Count(Kind::Play, name);
    }
    // Not the opposite of MarksHidden: with one of two marks active both return false, and with an
    // empty list both return true.
    bool MarksShown() {
        return std::all_of(sound->showOnHover.begin(), sound->showOnHover.end(),
                           [](const auto& g) { return g->activeSelf(); });
    }
    bool MarksHidden() {
        return std::none_of(sound->showOnHover.begin(), sound->showOnHover.end(),
                            [](const auto& g) { return g->activeSelf(); });
    }

    GameObject* canvas = nullptr;
    engine::Button* button = nullptr;
    ButtonHoverFeedback* feedback = nullptr;
    UIButtonSound* sound = nullptr;
    int clicks = 0;
};

TEST_F(ButtonFeedback, HoverGrowsSoundsAndDecoratesAClickSoundsAndHidesTheMarks) {
    ASSERT_NE(feedback, nullptr);
    ASSERT_NE(sound, nullptr);
    // Without two marks in the list, the shown and hidden checks below would pass without testing
    // anything.
    ASSERT_EQ(sound->showOnHover.size(), 2u);
    EXPECT_TRUE(MarksHidden());

    MoveTo(Centre(Button()));
    RunFor(0.3f);
    // Compared exactly, so the growth has to end on the hover scale itself and not just near it.
    EXPECT_EQ(Scale(), (Vec3{1.1f, 1.1f, 1.1f}));
    EXPECT_EQ(audio.Count(Kind::PlayOneShot, "ButtonHover"), 1);
    EXPECT_TRUE(MarksShown());

    Click(Centre(Button()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(audio.Count(Kind::PlayOneShot, "ButtonClick"), 1);
    // Still over the button, yet the marks go until the pointer comes again.
    EXPECT_TRUE(MarksHidden());
    // Still 1: the click must not count as the pointer arriving a second time.
    EXPECT_EQ(audio.Count(Kind::PlayOneShot, "ButtonHover"), 1);

    // The marks hidden by the click come back after a real exit and a new entry, which also plays
    // the hover sound a second time.
    MoveTo(Away());
    RunFor(0.3f);
    EXPECT_EQ(Scale(), (Vec3{1, 1, 1}));
    MoveTo(Centre(Button()));
    EXPECT_TRUE(MarksShown());
    EXPECT_EQ(audio.Count(Kind::PlayOneShot, "ButtonHover"), 2);
}

// The exit starts from the scale reached and the ease overshoots below the
// resting scale before it settles on it exactly, however often the pointer
// comes and goes mid-tween.
TEST_F(ButtonFeedback, LeavingMidGrowthShrinksFromThereAndSettlesExactlyAtRest) {
    feedback->scaleDuration = 1;  // slow enough to leave halfway
    MoveTo(Centre(Button()));
    RunFor(0.15f);
    const float reached = Scale().x;
    EXPECT_GT(reached, 1.0f);
    // Below the full 1.1, which shows that the pointer leaves while the button is still growing.
    EXPECT_LT(reached, 1.09f);
    MoveTo(Away());
    // A shrink that began at the full hover scale would be above `reached`, and one that jumped to
    // rest would fail the next check.
    EXPECT_LE(Scale().x, reached) << "the shrink starts where the growth stood";
    EXPECT_GT(Scale().x, 1.0f);
    // Higher than any scale reached here, so the first sample replaces it.
    float lowest = 2;
    for (int i = 0; i < 70; ++i) {
        lowest = std::min(lowest, Scale().x);
        RunFrames(1);
    }
    EXPECT_LT(lowest, 1.0f) << "OutBack dips below the rest before it settles";
    EXPECT_EQ(Scale(), (Vec3{1, 1, 1}));

    // Short enough for the 0.3 seconds at the end to finish the last shrink.
    feedback->scaleDuration = 0.15f;
    // The stays last 1 to 5 frames over the button and 1 to 3 away from it, so the tween is cut
    // off at varying points. At i = 7 it is 3 frames over and 2 away; all 15 pairs occur within
    // the first 15 rounds.
    for (int i = 0; i < 40; ++i) {
        MoveTo(Centre(Button()));
        RunFrames(1 + i % 5);
        MoveTo(Away());
        RunFrames(1 + i % 3);
    }
    RunFor(0.3f);
    EXPECT_EQ(Scale(), (Vec3{1, 1, 1}));
}

TEST_F(ButtonFeedback, AButtonAtRestOutOfProportionGrowsToTheHoverScaleAndGetsItsShapeBack) {
    const Vec3 rest{0.8f, 0.5f, 1};
    Button().transform().SetLocalScale(rest);
    // The button was built at scale 1, so the feedback has to be given the new resting scale along
    // with the transform.
    feedback->originalScale = rest;
    MoveTo(Centre(Button()));
    RunFor(0.3f);
    // The hover scale is a fixed size on all three axes, not a factor on the resting one, which
    // would give 0.88, 0.55 and 1.1.
    EXPECT_EQ(Scale(), (Vec3{1.1f, 1.1f, 1.1f}));
    MoveTo(Away());
    RunFor(0.3f);
    EXPECT_EQ(Scale(), rest);
}

// Hidden while hovered, it never hears the pointer leave; shown again it is at rest.
TEST_F(ButtonFeedback, AButtonHiddenWhileHoveredComesBackAtRestWithoutMarks) {
    MoveTo(Centre(Button()));
    RunFrames(4);
    Button().SetActive(false);
    // Moved off while the button is hidden; otherwise it would come back under the pointer and
    // could rightly grow again.
    MoveTo(Away());
    RunFor(0.3f);
    Button().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(Scale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(MarksHidden());
}

// A button that takes no input gives no sign that it would: the player expects
// a greyed button to stay still and silent.
TEST_F(ButtonFeedback, AButtonThatTakesNoInputNeitherGrowsNorSounds) {
    struct Case {
        const char* name;
        void (*disable)(GameObject& button);
    };
    const Case cases[] = {
        {"not interactable",
         [](GameObject& b) { b.GetComponent<engine::Button>()->interactable = false; }},
        {"under a group that takes no input",
         [](GameObject& b) {
             b.transform().parent()->gameObject().AddComponent<engine::CanvasGroup>().interactable =
                 false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewButton();
        // Disabled before the pointer arrives, so that no growth or sound from an earlier hover
        // can slip into the counts.
        c.disable(Button());
        MoveTo(Centre(Button()));
        RunFor(0.3f);
        Click(Centre(Button()));
        RunFor(0.3f);
        EXPECT_EQ(Scale(), (Vec3{1, 1, 1}));
        // Counts cannot be negative, so a sum of 0 means that neither sound was played in either
        // way.
        EXPECT_EQ(Sounds("ButtonHover") + Sounds("ButtonClick"), 0);
        EXPECT_TRUE(MarksHidden());
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(ButtonFeedback, TheHoverSoundCanBeSilencedAndTheClickFeedbackChosen) {
    // The last three fields are the expected counts: hover one-shots, plays of the chosen click
    // sound, and haptic pulses.
    struct Case {
        bool playOnHover;
        const char* clickSoundName;
        int hoverSounds, clickPlays, pulses;
    };
    const Case cases[] = {
        {true, "", 1, 0, 0},
        {false, "", 0, 0, 0},
        {false, "ButtonHover", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.playOnHover ? "hover sound, " : "silent hover, ") + "click '" +
                     c.clickSoundName + "'");
        NewButton();
        // Set after NewButton, which replaces both components, and before the pointer reaches the
        // button.
        sound->playOnHover = c.playOnHover;
        feedback->clickSoundName = c.clickSoundName;
        MoveTo(Centre(Button()));
        EXPECT_TRUE(MarksShown()) << "decorations show whatever the sound";
        Click(Centre(Button()));
        // The last case uses the hover clip as its click sound, so the kind tells the two apart:
        // the silenced hover gives 0 one-shots, while the click gives 1 Play.
        EXPECT_EQ(audio.Count(Kind::PlayOneShot, "ButtonHover"), c.hoverSounds);
        EXPECT_EQ(audio.Count(Kind::Play, "ButtonHover"), c.clickPlays);
        // Expected in all three cases, including those with an empty clickSoundName: this one-shot
        // does not depend on the feedback's own click sound.
        EXPECT_EQ(audio.Count(Kind::PlayOneShot, "ButtonClick"), 1);
        EXPECT_EQ(haptics.Count(engine::HapticPreset::Selection), c.pulses);
        RunFor(0.3f);
        EXPECT_EQ(Scale(), (Vec3{1.1f, 1.1f, 1.1f})) << "it grows without a click sound too";
    }
}

}  // namespace
