// Toggles flip on a click, show their check mark while on, and a group keeps
// exactly one of them on.
#include <gtest/gtest.h>

#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

namespace {

using engine::Toggle;

class UiToggle : public ui_test::UiFixture {
protected:
    // A 100x100 toggle centred at (x, 500), with a check mark child.
    Toggle& MakeToggle(engine::Component& parent, float x) {
        auto& rt = Element("toggle", parent, {0, 0}, {0.5f, 0.5f}, {x, 500}, {100, 100});
        rt.gameObject().AddComponent<engine::UiImage>();
        Toggle& t = rt.gameObject().AddComponent<Toggle>();
        auto& check = Element("check", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
        t.graphic = &check.gameObject().AddComponent<engine::UiImage>();
        return t;
    }
};

TEST_F(UiToggle, ClicksFlipItAndAGroupKeepsOneOn) {
    auto& canvas = MakeCanvas();
    Toggle& alone = MakeToggle(canvas, 100);
    std::vector<bool> changes;
    alone.onValueChanged.AddListener([&changes](bool on) { changes.push_back(on); });
    RunFrames(1);
    EXPECT_FALSE(alone.graphic->enabled());
    Click({100, 500});
    Click({100, 500});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    auto& group = canvas.gameObject().AddComponent<engine::ToggleGroup>();
    Toggle& a = MakeToggle(canvas, 300);
    Toggle& b = MakeToggle(canvas, 500);
    a.SetGroup(&group);
    b.SetGroup(&group);
    a.SetIsOn(true);
    RunFrames(1);
    Click({500, 500});
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.graphic->enabled());
    EXPECT_FALSE(a.graphic->enabled());
    Click({500, 500});  // the one that is on stays on
    EXPECT_TRUE(b.isOn());
    group.allowSwitchOff = true;
    Click({500, 500});
    EXPECT_FALSE(b.isOn());
    EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
