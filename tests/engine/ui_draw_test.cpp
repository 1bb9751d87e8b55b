// What a canvas emits: graphics in hierarchy order, faded by canvas groups,
// cut by filled images and clipped by masks.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

namespace {

using engine::DrawQuad;
using engine::UiImage;
using ui_test::ExpectRect;

class UiDraw : public ui_test::UiFixture {
protected:
    // A 200x100 image with its lower-left corner at `pos` of its parent's
    // lower-left corner.
    UiImage& MakeImage(engine::Component& parent, const std::string& name, engine::Vec2 pos) {
        auto& rt = Element(name, parent, {0, 0}, {0, 0}, pos, {200, 100});
        return rt.gameObject().AddComponent<UiImage>();
    }
};

TEST_F(UiDraw, GraphicsDrawInHierarchyOrderFadedByNestedGroups) {
    auto& canvas = MakeCanvas();
    UiImage& back = MakeImage(canvas, "back", {0, 0});
    back.color = {0.2f, 0.4f, 0.6f, 0.8f};
    auto& outer = back.gameObject().AddComponent<engine::CanvasGroup>();
    outer.alpha = 0.5f;
    UiImage& child = MakeImage(back, "child", {10, 10});
    child.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    MakeImage(back, "hidden", {20, 20}).gameObject().SetActive(false);
    UiImage& last = MakeImage(canvas, "last", {300, 0});
    RunFrames(1);

    auto quads = Items<DrawQuad>(Draw());
    ASSERT_EQ(quads.size(), 3u);
    ExpectRect(quads[0].dest, {0, 0, 200, 100});
    EXPECT_EQ(quads[0].texture, -1);  // no sprite: a plain rectangle
    EXPECT_NEAR(quads[0].color.r, 0.2f, 1e-5f);
    EXPECT_NEAR(quads[0].color.b, 0.6f, 1e-5f);
    EXPECT_NEAR(quads[0].color.a, 0.8f * 0.5f, 1e-5f);
    ExpectRect(quads[1].dest, {10, 10, 200, 100});
    EXPECT_NEAR(quads[1].color.a, 0.25f, 1e-5f);
    ExpectRect(quads[2].dest, {300, 0, 200, 100});
    EXPECT_NEAR(quads[2].color.a, 1, 1e-5f);

    // A group that ignores its parents keeps its own alpha; a group at zero
    // hides its branch.
    child.gameObject().GetComponent<engine::CanvasGroup>()->ignoreParentGroups = true;
    outer.alpha = 0;
    quads = Items<DrawQuad>(Draw());
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].color.a, 0.5f, 1e-5f);
    ExpectRect(quads[1].dest, last.rectTransform().GetScreenRect());
}

// A tint dims a branch without making it see-through; a branch that ignores
// the tint above keeps its colours but still fades with the alpha.
TEST_F(UiDraw, GroupTintDimsItsBranchOpaqueUnlessABranchIgnoresIt) {
    auto& canvas = MakeCanvas();
    UiImage& offer = MakeImage(canvas, "offer", {0, 0});
    offer.color = {0.5f, 1, 0.8f, 1};
    auto& group = offer.gameObject().AddComponent<engine::CanvasGroup>();
    group.tint = {0.4f, 0.4f, 0.4f, 1};
    UiImage& art = MakeImage(offer, "art", {10, 10});
    art.gameObject().AddComponent<engine::CanvasGroup>().tint = {0.5f, 1, 1, 1};
    UiImage& price = MakeImage(offer, "price", {20, 20});
    price.gameObject().AddComponent<engine::CanvasGroup>().ignoreParentTint = true;
    RunFrames(1);

    auto quads = Items<DrawQuad>(Draw());
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_NEAR(quads[0].color.r, 0.2f, 1e-5f);
    EXPECT_NEAR(quads[0].color.g, 0.4f, 1e-5f);
    EXPECT_NEAR(quads[0].color.a, 1, 1e-5f);
    EXPECT_NEAR(quads[1].color.r, 0.2f, 1e-5f);
    EXPECT_NEAR(quads[1].color.g, 0.4f, 1e-5f);
    EXPECT_NEAR(quads[2].color.r, 1, 1e-5f);
    EXPECT_NEAR(quads[2].color.a, 1, 1e-5f);
    group.alpha = 0.5f;
    quads = Items<DrawQuad>(Draw());
    EXPECT_NEAR(quads[2].color.a, 0.5f, 1e-5f);
    EXPECT_EQ(engine::CanvasGroup::TintAt(price.gameObject()).r, 1);
    EXPECT_NEAR(engine::CanvasGroup::TintAt(art.gameObject()).r, 0.2f, 1e-5f);
}

// Every enabled group on an object and above it counts, in any number; one
// switched off or on its way out no longer does.
TEST_F(UiDraw, GroupsCountWhileEnabledAndUntilDestroyed) {
    auto& canvas = MakeCanvas();
    UiImage& back = MakeImage(canvas, "back", {0, 0});
    auto& first = back.gameObject().AddComponent<engine::CanvasGroup>();
    auto& second = back.gameObject().AddComponent<engine::CanvasGroup>();
    first.alpha = second.alpha = 0.5f;
    second.interactable = false;
    UiImage& child = MakeImage(back, "child", {10, 10});
    const engine::GameObject& at = child.gameObject();
    EXPECT_NEAR(engine::CanvasGroup::AlphaAt(at), 0.25f, 1e-6f);
    EXPECT_FALSE(engine::CanvasGroup::InteractableAt(at));
    second.SetEnabled(false);
    EXPECT_NEAR(engine::CanvasGroup::AlphaAt(at), 0.5f, 1e-6f);
    EXPECT_TRUE(engine::CanvasGroup::InteractableAt(at));
    engine::Destroy(&first);
    EXPECT_NEAR(engine::CanvasGroup::AlphaAt(at), 1.0f, 1e-6f);
    RunFrames(1);
    EXPECT_NEAR(engine::CanvasGroup::AlphaAt(at), 1.0f, 1e-6f);
}

TEST_F(UiDraw, FilledImageShowsOnlyItsShareOfRectangleAndPicture) {
    engine::Image pixels;
    pixels.width = 40;
    pixels.height = 20;
    pixels.rgba.assign(40 * 20 * 4, 255);
    const engine::Sprite* bar = engine::SpriteLibrary::Instance().Add("ui-test-bar", pixels);
    auto& canvas = MakeCanvas();
    UiImage& image = MakeImage(canvas, "bar", {100, 100});
    image.SetSprite("ui-test-bar");
    image.type = UiImage::Type::Filled;

    struct Case {
        UiImage::FillMethod method;
        UiImage::FillOrigin origin;
        float amount;
        engine::Rect dest, source;  // source rows run from the top of the picture
    };
    using M = UiImage::FillMethod;
    using O = UiImage::FillOrigin;
    Case cases[] = {
        {M::Horizontal, O::Start, 0.25f, {100, 100, 50, 100}, {0, 0, 10, 20}},
        {M::Horizontal, O::End, 0.25f, {250, 100, 50, 100}, {30, 0, 10, 20}},
        {M::Vertical, O::Start, 0.5f, {100, 100, 200, 50}, {0, 10, 40, 10}},
        {M::Vertical, O::End, 0.5f, {100, 150, 200, 50}, {0, 0, 40, 10}},
        {M::Horizontal, O::Start, 1, {100, 100, 200, 100}, {0, 0, 40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        auto quads = Items<DrawQuad>(Draw());
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].texture, bar->texture);
        ExpectRect(quads[0].dest, c.dest);
        ExpectRect(quads[0].source, c.source);
    }
    image.fillAmount = 0;
    EXPECT_TRUE(Items<DrawQuad>(Draw()).empty());

    // Kept in shape: the 2:1 picture in a square, against the pivot (here the
    // lower-left corner).
    image.type = UiImage::Type::Simple;
    image.preserveAspect = true;
    image.rectTransform().sizeDelta = {200, 200};
    auto quads = Items<DrawQuad>(Draw());
    ASSERT_EQ(quads.size(), 1u);
    ExpectRect(quads[0].dest, {100, 100, 200, 100});
}

TEST_F(UiDraw, MaskClipsDrawingAndPointerHitsOfItsBranch) {
    auto& canvas = MakeCanvas();
    UiImage& viewport = MakeImage(canvas, "viewport", {100, 100});
    viewport.gameObject().AddComponent<engine::RectMask2D>();
    UiImage& content = MakeImage(viewport, "content", {150, 0});  // half outside, to the right
    RunFrames(1);

    auto list = Draw();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FALSE(list.commands[0].clip.enabled);  // the mask's own graphic is not cut
    ASSERT_TRUE(list.commands[1].clip.enabled);
    ExpectRect(list.commands[1].clip.rect, {100, 100, 200, 100});

    std::vector<engine::GameObject*> hits;
    canvas.Raycast({280, 150}, hits);  // inside both
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &content.gameObject());
    hits.clear();
    canvas.Raycast({350, 150}, hits);  // on the content, outside the mask
    EXPECT_TRUE(hits.empty());
}

}  // namespace
