// Clicks reach the topmost element under the pointer, and a button answers
// them only while it and its canvas groups allow.
#include <gtest/gtest.h>

#include "engine/event_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

namespace {

using engine::Button;
using engine::Vec2;

class UiButton : public ui_test::UiFixture {
protected:
    // A 200x100 button centred at `centre` (screen pixels at scale 1) that
    // counts its clicks.
    Button& MakeButton(engine::Component& parent, const std::string& name, Vec2 centre,
                       int& clicks) {
        auto& rt = Element(name, parent, {0, 0}, {0.5f, 0.5f}, centre, {200, 100});
        rt.gameObject().AddComponent<engine::UiImage>();
        auto& b = rt.gameObject().AddComponent<Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(UiButton, ClickRunsEveryListenerOnceWhileInteractable) {
    auto& canvas = MakeCanvas();
    auto& panel = Element("panel", canvas, {0, 0}, {0, 0}, {0, 0}, {1920, 1080});
    auto& group = panel.gameObject().AddComponent<engine::CanvasGroup>();
    int clicks = 0, second = 0;
    Button& button = MakeButton(panel, "ok", {500, 300}, clicks);
    button.onClick.AddListener([&second] { ++second; });
    RunFrames(1);

    Click({520, 310});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
    Click({700, 310});  // beside it
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    Click({520, 310});
    EXPECT_EQ(clicks, 1);
    button.interactable = true;

    group.interactable = false;  // the group above disables its controls
    Click({520, 310});
    EXPECT_EQ(clicks, 1);
    group.interactable = true;

    group.blocksRaycasts = false;  // the pointer passes through
    Click({520, 310});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine::EventSystem::Instance().IsPointerOverUI());
    group.blocksRaycasts = true;

    button.onClick.RemoveAllListeners();
    Click({520, 310});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine::EventSystem::Instance().IsPointerOverUI());
}

TEST_F(UiButton, TheTopmostElementTakesTheClick) {
    auto& back = MakeCanvas("Back");
    int under = 0, over = 0, overlay = 0;
    Button& first = MakeButton(back, "under", {500, 300}, under);
    auto& passThrough =
        MakeButton(back, "over", {550, 300}, over).gameObject().AddComponent<engine::CanvasGroup>();
    RunFrames(1);

    Click({525, 300});  // where both are: the later sibling is in front
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    first.transform().SetAsLastSibling();
    Click({525, 300});
    EXPECT_EQ(under, 1);
    passThrough.blocksRaycasts = false;  // behind again, and transparent to the pointer
    first.transform().SetAsFirstSibling();
    Click({525, 300});
    EXPECT_EQ(under, 2);
    EXPECT_EQ(over, 1);
    // Shrunk to nothing in front (a card that flew away), it covers no point at all.
    passThrough.blocksRaycasts = true;
    passThrough.transform().SetAsLastSibling();
    passThrough.transform().SetLocalScale({0, 0, 0});
    Click({525, 300});
    Click({550, 300});  // its centre, where an inverse of no size would put every point
    EXPECT_EQ(under, 4);
    EXPECT_EQ(over, 1);
    passThrough.transform().SetLocalScale({1, 1, 1});
    Click({525, 300});
    EXPECT_EQ(over, 2);
    EXPECT_EQ(under, 4);

    // A canvas of a higher sort order is in front of one created before it.
    auto& front = MakeCanvas("Front");
    front.sortingOrder = 5;
    MakeButton(front, "dialog", {500, 300}, overlay);
    back.sortingOrder = 1;
    RunFrames(1);
    Click({525, 300});
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(under, 4);
}

TEST_F(UiButton, StateTintsTheTargetGraphic) {
    auto& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton(canvas, "ok", {500, 300}, clicks);
    button.gameObject().GetComponent<engine::UiImage>()->color = {1, 0.5f, 0.5f, 1};
    button.interactable = false;
    RunFor(0.2f);  // past the fade
    auto quads = Items<engine::DrawQuad>(Draw());
    ASSERT_EQ(quads.size(), 1u);
    // The disabled colour (0.78 grey at half alpha) over the image's own colour.
    EXPECT_NEAR(quads[0].color.r, 0.78f, 1e-3f);
    EXPECT_NEAR(quads[0].color.g, 0.39f, 1e-3f);
    EXPECT_NEAR(quads[0].color.a, 0.5f, 1e-3f);

    button.interactable = true;
    MoveTo({500, 300});
    RunFor(0.2f);
    quads = Items<engine::DrawQuad>(Draw());
    EXPECT_NEAR(quads[0].color.r, 0.96f, 1e-3f);
    EXPECT_NEAR(quads[0].color.g, 0.48f, 1e-3f);
    EXPECT_NEAR(quads[0].color.a, 1, 1e-3f);
}

}  // namespace
