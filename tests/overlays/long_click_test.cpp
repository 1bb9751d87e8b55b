// The long press and its info panel: how long a press must last, which press
// counts, what the panel lists, and the two ways it slides out again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/enemy.h"
#include "core/enhancer_data.h"
#include "core/skill_data.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "overlays/long_click_detector.h"
#include "overlays/long_click_tooltip_manager.h"
#include "run/enhancer.h"
#include "scenes/combatant_templates.h"
#include "scenes/info_panel.h"
#include "scenes/ui_builder.h"
#include "support/app_fixture.h"
#include "support/main_camera.h"

namespace {

using engine::InputEvent;
using engine::LogLevel;
using engine::Vec2;

// Drives mouse and touch input through the platform queue and checks what a long press does to the
// info panel. The fixture's helpers build the panel and a clickable widget, queue input and run
// frames; the tests then read the panel's state, its row labels, the click count and the logged
// triggers. BuildPanel has to come before any use of the panel pointer. Holds are timed with
// RunFor, on both sides of the limit: 0.4 s must not open the panel, 0.5 s must.
SkillDataPtr Skill(SkillData::SkillItem kind, const std::string& id) {
    auto s = std::make_shared<SkillData>();
    s->skillItem = kind;
    s->icon = "skill_" + id;
    s->skillName = "skill_" + id + "_name";
    // The description key differs from the icon name, for example "skill_poison_desc" against
    // "skill_poison"; the combatant test relies on this, since headings name their inline icon by
    // the description key.
    s->desc = "skill_" + id + "_desc";
    return s;
}

class LongClick : public testing_support::AppFixture {
protected:
    // Runs a frame before reading Instance. The assertion leaves only this helper, so on failure
    // panel stays null.
    void BuildPanel() {
        scenes::AddInfoPanel();
        RunFrames(1);
        ASSERT_NE(LongClickTooltipManager::Instance, nullptr);
        panel = LongClickTooltipManager::Instance;
    }
    // An enhancer widget at a pixel point that also counts its clicks.
    engine::GameObject& AddEnhancerWidget(Vec2 at) {
        auto& canvas = ui_builder::MakeCanvas("Bar");
        // Without scaling, canvas units are screen pixels, so the point given here can be passed
        // unchanged to Press and Release.
        canvas.scaleWithScreenSize = false;
        auto& button = ui_builder::MakeButton(canvas.transform(), "Enhancer",
                                              ui_builder::At({0, 0}, at, {120, 120}), "");
        button.onClick.AddListener([this] { ++clicks; });
        auto& widget = button.gameObject().AddComponent<Enhancer>();
        auto data = std::make_shared<EnhancerData>();
        data->desc = "firefly_charm";
        widget.enhancerData = data;
        button.gameObject().AddComponent<LongClickDetector>();
        RunFrames(1);
        return button.gameObject();
    }
    // The move is queued at 0 and the button at 1, so the pointer is already on the spot when the
    // button goes down; two frames take in both.
    void Press(Vec2 p) {
        platform.Queue({InputEvent::Type::Move, p}, 0);
        platform.Queue({InputEvent::Type::Button, p, 0, true}, 1);
        RunFrames(2);
    }
    void Release(Vec2 p) {
        platform.Queue({InputEvent::Type::Button, p, 0, false}, 0);
        RunFrames(1);
    }
    // Passing down as true again for a finger that is already down moves it, which is how a test
    // slides a touch.
    void Finger(Vec2 p, bool down) {
        platform.Queue({InputEvent::Type::Touch, p, 0, down}, 0);
        RunFrames(1);
    }
    // Returns the rows in child order, which is the order the panel lists them. Rows that are
    // inactive or waiting to be destroyed are left out, because a destroyed object can still be
    // among the children for a while.
    std::vector<engine::GameObject*> Rows() const {
        std::vector<engine::GameObject*> rows;
        auto& t = panel->statusEffectPanel->transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (auto& g = t.GetChild(i)->gameObject(); g.activeSelf() && !g.IsPendingDestroy())
                rows.push_back(&g);
        return rows;
    }
    static std::string Label(engine::GameObject& row, const char* name) {
        for (auto* text : row.GetComponentsInChildren<engine::Text>(true))
            if (text->gameObject().name() == name) return text->text;
        // A missing label gives a string that no expectation matches, so the comparison fails with
        // a readable message.
        return "(none)";
    }
    int Triggers(const std::string& name) const {
        return log.Count(LogLevel::Info, "Long click triggered on: " + name);
    }

    LongClickTooltipManager* panel = nullptr;
    // Counts over the whole test and is never reset, so later expectations include earlier clicks.
    int clicks = 0;
};

TEST_F(LongClick, OpensAtHalfASecondOnceAndThatPressIsNoClick) {
    BuildPanel();
    const Vec2 at{200, 200};
    AddEnhancerWidget(at);

    // 0.4 s: nothing opens, and the release is an ordinary click.
    Press(at);
    RunFor(0.4f);
    EXPECT_FALSE(panel->IsShowing());
    Release(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Triggers("Enhancer"), 0);

    // 0.5 s opens it; holding on for seconds opens nothing more, and no click follows.
    Press(at);
    RunFor(0.4f);
    EXPECT_FALSE(panel->IsShowing());
    RunFor(0.1f);
    EXPECT_TRUE(panel->IsShowing());
    // Two more seconds would fit four further half-second periods, so a detector that started over
    // would log more than the single trigger expected below.
    RunFor(2);
    Release(at);
    EXPECT_EQ(Triggers("Enhancer"), 1);
    EXPECT_EQ(clicks, 1) << "the long press clicked what lay under it";
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Label(*Rows()[0], "Heading"), "Firefly Charm");
    EXPECT_EQ(Label(*Rows()[0], "Description"), "Every 3rd turn, roll one more die.");
}

TEST_F(LongClick, APressThatSlidesOffTheElementOpensNothing) {
    BuildPanel();
    const Vec2 at{200, 200};
    AddEnhancerWidget(at);
    Press(at);
    RunFor(0.2f);
    // The pointer leaves after 0.2 s and the button stays down for another second, well past the
    // limit, so only the sliding off can keep the panel shut.
    platform.Queue({InputEvent::Type::Move, {700, 500}}, 0);
    RunFor(1);
    Release({700, 500});
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_EQ(Triggers("Enhancer"), 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(LongClick, ACombatantListsItsStatusesThenItsIntentsAndOnlyAFingerThatBeganOnIt) {
    BuildPanel();
    engine::Image pixel;
    pixel.width = pixel.height = 1;
    pixel.rgba = {124, 203, 53, 255};
    engine::SpriteLibrary::Instance().Add("skill_poison", pixel);
    auto& camera = testing_support::AddMainCamera(5);
    camera.transform().SetPosition({0, 0, -10});
    auto* enemy = engine::Instantiate<Enemy>(combatant_templates::EnemyTemplate());
    enemy->transform().SetPosition({2, -2, 0});
    RunFrames(1);
    // The intent is added before the statuses, yet is expected in the last row: the order comes
    // from the panel, not from the order of adding.
    enemy->AddIntent(Skill(SkillData::SkillItem::Attack, "attack"), 6);
    enemy->AddStatusEffect(Skill(SkillData::SkillItem::Poison, "poison"), 2);
    enemy->AddStatusEffect(Skill(SkillData::SkillItem::Weaken, "weaken"), 1);
    RunFrames(1);
    // Aims one world unit above the enemy's own position of (2, -2), to land on its body.
    const Vec2 body = camera.WorldToScreenPoint({2, -1, 0});

    // A finger that begins beside it and slides onto it starts nothing.
    Finger(body + Vec2{0, -300}, true);
    Finger(body, true);
    RunFor(1);
    // Lifts the finger so that the next touch counts as a new one that begins on the enemy.
    Finger(body, false);
    EXPECT_FALSE(panel->IsShowing());

    Finger(body, true);
    RunFor(0.4f);
    EXPECT_FALSE(panel->IsShowing());
    RunFor(0.1f);
    ASSERT_TRUE(panel->IsShowing());
    Finger(body, false);
    EXPECT_EQ(Triggers("Enemy"), 1);

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Label(*rows[0], "Heading"), "<sprite name=\"skill_poison_desc\"> Poison");
    EXPECT_EQ(Label(*rows[1], "Heading"), "<sprite name=\"skill_weaken_desc\"> Weaken");
    EXPECT_EQ(Label(*rows[2], "Heading"), "<sprite name=\"skill_attack_desc\"> Attack");
    EXPECT_EQ(Label(*rows[2], "Description"), "Deals this much damage at the end of the turn.");
    // The heading's inline icon is the skill's own picture.
    const engine::Sprite* inline_ = engine::SpriteLibrary::Instance().Find("skill_poison_desc");
    const engine::Sprite* icon = engine::SpriteLibrary::Instance().Find("skill_poison");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(inline_, nullptr);
    // Compares textures, not sprite pointers, since the two names may be separate library entries
    // that share one picture.
    EXPECT_EQ(inline_->texture, icon->texture);
}

TEST_F(LongClick, ATapOutsideTheFrameOrTheCloseButtonSlidesItOut) {
    BuildPanel();
    const Vec2 at{200, 200};
    auto& widget = AddEnhancerWidget(at);
    auto open = [&] {
        panel->ShowTooltipPanel(widget);
        RunFor(0.6f);
        ASSERT_TRUE(panel->IsShowing());
    };
    const engine::Rect frame = panel->frameTransform->GetScreenRect();
    // Screen y grows upwards, so this lies 60 pixels below the frame's top edge, and the point
    // after it 40 pixels beyond the right edge.
    const Vec2 inside{frame.x + frame.w / 2, frame.y + frame.h - 60};
    const Vec2 outside{frame.x + frame.w + 40, frame.y + frame.h / 2};
    ASSERT_LT(outside.x, 1280) << "the frame leaves room beside it";

    open();
    Click(inside);
    RunFor(1);
    EXPECT_TRUE(panel->IsShowing()) << "a tap inside keeps it";

    Click(outside);
    // The slide is caught half way: still showing after 0.25 s, gone by 0.55 s in all.
    RunFor(0.25f);
    EXPECT_TRUE(panel->IsShowing()) << "still sliding";
    RunFor(0.3f);
    EXPECT_FALSE(panel->IsShowing());

    open();
    const engine::Rect close =
        engine::RectTransform::Of(panel->closeButton->gameObject()).GetScreenRect();
    Click({close.x + close.w / 2, close.y + close.h / 2});
    RunFor(0.6f);
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_EQ(clicks, 0) << "nothing under the panel took those taps";
}

TEST_F(LongClick, EachEntryIsAHeadingAndTheFirstLineOfItsDescription) {
    BuildPanel();
    // Three entries make two rows: the one without a line break has no description and is dropped,
    // so "A\nB" becomes the second row.
    panel->PopulateStatusEffects({"Heading\nFirst line\nSecond line", "no line break", "A\nB"});
    RunFrames(1);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Label(*rows[0], "Heading"), "Heading");
    EXPECT_EQ(Label(*rows[0], "Description"), "First line");
    EXPECT_EQ(Label(*rows[1], "Description"), "B");

    // Nothing to list: the old rows go and the panel stays hidden.
    auto& nothing = engine::GameObject::Create("Rock");
    panel->ShowTooltipPanel(nothing);
    RunFrames(1);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(panel->IsShowing());
}

TEST_F(LongClick, WithoutAPanelALongPressOnlyLogs) {
    BuildPanel();
    // Destruction takes effect as the next frame runs, which is why Instance is checked after it.
    // The fixture's panel pointer must not be used from here on.
    engine::Destroy(&panel->gameObject());
    RunFrames(1);
    ASSERT_EQ(LongClickTooltipManager::Instance, nullptr);
    const Vec2 at{200, 200};
    AddEnhancerWidget(at);
    // Two long presses show that each one logs its trigger, while the warning about the absent
    // panel is written once. Neither counts as a click, even with nothing to open.
    for (int i = 0; i < 2; ++i) {
        Press(at);
        RunFor(0.6f);
        Release(at);
    }
    EXPECT_EQ(Triggers("Enhancer"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "LongClickTooltipManager: no info panel to show"), 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
