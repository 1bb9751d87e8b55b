// A dropdown opens its list on a click, takes a pick and closes on a click
// elsewhere.
#include <gtest/gtest.h>

#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world.h"
#include "ui_fixture.h"

namespace {

using engine::Dropdown;

class UiDropdown : public ui_test::UiFixture {};

TEST_F(UiDropdown, PickingAnOptionSetsTheValueAndClosesTheList) {
    auto& canvas = MakeCanvas();
    // 300x40 with its lower edge at y 540, from x 900 to 1200.
    auto& rt = Element("dropdown", canvas, {0.5f, 0.5f}, {0.5f, 0}, {90, 0}, {300, 40});
    rt.gameObject().AddComponent<engine::UiImage>();
    Dropdown& dropdown = rt.gameObject().AddComponent<Dropdown>();
    auto& caption = Element("caption", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {280, 40});
    dropdown.captionText = &caption.gameObject().AddComponent<engine::Text>();
    dropdown.AddOptions({"Easy", "Normal", "Hard"});
    std::vector<int> picked;
    dropdown.onValueChanged.AddListener([&picked](int v) { picked.push_back(v); });
    RunFrames(1);
    EXPECT_EQ(dropdown.captionText->text, "Easy");

    Click({1000, 560});
    ASSERT_TRUE(dropdown.IsExpanded());
    ASSERT_EQ(dropdown.list()->transform().childCount(), 3);
    // Rows as high as the dropdown, under it: the third spans y 420..460.
    Click({1000, 440});
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(dropdown.captionText->text, "Hard");
    EXPECT_FALSE(dropdown.IsExpanded());

    // Open, then click away: closed, nothing picked, and the click does not
    // reach what lies beneath.
    Click({1000, 560});
    ASSERT_TRUE(dropdown.IsExpanded());
    Click({100, 100});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(picked.size(), 1u);
    RunFrames(1);
    Click({1000, 440});  // where the list was: nothing there now
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_EQ(engine::World::Instance().Find("Dropdown List"), nullptr);
}

}  // namespace
