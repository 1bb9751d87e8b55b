// Layout groups placing children and size fitters growing to their content.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace {

using engine::GameObject;
using engine::LayoutElement;
using engine::RectTransform;
using engine::TextAnchor;
using ui_test::ExpectRect;

class UiLayout : public ui_test::UiFixture {
protected:
    static RectTransform& Child(RectTransform& parent, const std::string& name, float prefW,
                                float prefH) {
        auto& g = GameObject::Create(name, &parent.transform());
        auto& rt = g.AddComponent<RectTransform>();
        auto& le = g.AddComponent<LayoutElement>();
        le.preferredWidth = prefW;
        le.preferredHeight = prefH;
        return rt;
    }
};

TEST_F(UiLayout, VerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
    auto& canvas = MakeCanvas();
    // 300x400 with its lower-left corner at the screen's centre (960, 540).
    auto& column = Element("column", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0}, {300, 400});
    auto& group = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group.padding = {10, 20, 5, 15};
    group.spacing = 8;
    group.childForceExpandHeight = false;
    RectTransform* kids[] = {&Child(column, "a", 0, 30), &Child(column, "b", 0, 40),
                             &Child(column, "c", 0, 50)};
    auto& hidden = Child(column, "hidden", 0, 500);
    hidden.gameObject().SetActive(false);

    struct Case {
        TextAnchor alignment;
        float firstTop;  // of the first child, down from the column's top
    };
    // The children need 30+40+50 and two gaps of 8, plus 20 of padding: 156
    // of 400. Lower alignment leaves the 244 spare above them.
    for (Case c : {Case{TextAnchor::UpperLeft, 5}, Case{TextAnchor::LowerLeft, 5 + 244},
                   Case{TextAnchor::MiddleCenter, 5 + 122}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        group.childAlignment = c.alignment;
        RunFrames(1);
        float top = 540 + 400 - c.firstTop;
        // Full width inside the padding: the children expand across.
        ExpectRect(kids[0]->GetScreenRect(), {970, top - 30, 270, 30});
        ExpectRect(kids[1]->GetScreenRect(), {970, top - 30 - 8 - 40, 270, 40});
        ExpectRect(kids[2]->GetScreenRect(), {970, top - 30 - 8 - 40 - 8 - 50, 270, 50});
    }
    EXPECT_NEAR(group.preferredSize(1), 156, 1e-3f);  // the inactive child takes no room
}

TEST_F(UiLayout, FitterGrowsARowToItsChildrenAndALabel) {
    auto& canvas = MakeCanvas();
    // Grows rightwards and downwards from the screen's upper-left corner.
    auto& row = Element("row", canvas, {0, 1}, {0, 1}, {0, 0}, {10, 10});
    auto& group = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    group.padding = {5, 5, 4, 4};
    group.spacing = 10;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    auto& fitter = row.gameObject().AddComponent<engine::ContentSizeFitter>();
    fitter.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& a = Child(row, "a", 50, 20);
    auto& b = Child(row, "b", 60, 30);
    // A label asks for its text's width: 5 characters at 0.55 x 20 each, one
    // line of 1.2 x 20.
    auto& labelObject = GameObject::Create("label", &row.transform());
    auto& label = labelObject.AddComponent<engine::Text>();
    label.text = "Hello";
    label.fontSize = 20;
    RunFrames(1);

    ExpectRect(row.GetScreenRect(), {0, 1080 - 38, 5 + 50 + 10 + 60 + 10 + 55 + 5, 38});
    ExpectRect(a.GetScreenRect(), {5, 1080 - 4 - 20, 50, 20});
    ExpectRect(b.GetScreenRect(), {65, 1080 - 4 - 30, 60, 30});
    ExpectRect(label.rectTransform().GetScreenRect(), {135, 1080 - 4 - 24, 55, 24});

    // A child added at run time counts at once with a rebuild, before any frame.
    Child(row, "d", 40, 60);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    ExpectRect(row.GetScreenRect(), {0, 1080 - 68, 195 + 10 + 40, 68});
}

TEST_F(UiLayout, AStillScreenRunsNoLayoutPassAndEveryChangeThatCanMoveItRunsOne) {
    auto& canvas = MakeCanvas();
    auto& column = Element("column", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0}, {300, 400});
    auto& group = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    auto& a = Child(column, "a", 0, 30);
    auto& b = Child(column, "b", 0, 40);
    auto& labelObject = GameObject::Create("label", &b.transform());
    auto& label = labelObject.AddComponent<engine::Text>();
    label.text = "Hello";
    RectTransform& labelRect = label.rectTransform();
    auto& fitter = labelObject.AddComponent<engine::ContentSizeFitter>();
    RunFrames(3);

    // Still frames, each with its LateUpdate and a drawing: no pass.
    int passes = canvas.layoutPasses();
    for (int i = 0; i < 5; ++i) {
        RunFrames(1);
        Draw();
    }
    EXPECT_EQ(canvas.layoutPasses(), passes);

    struct Case {
        const char* change;
        std::function<void()> make;
    };
    GameObject* added = nullptr;
    const Case cases[] = {
        {"size", [&] { a.sizeDelta.y += 1; }},
        {"anchors",
         [&] {
             labelRect.anchorMax = {1, 1};
         }},
        {"pivot",
         [&] {
             labelRect.pivot = {0, 1};
         }},
        {"a moved child",
         [&] {
             a.SetAnchoredPosition({50, 50});
         }},
        {"text", [&] { label.SetText("Hello there"); }},
        {"font size", [&] { label.fontSize = 30; }},
        {"fitter mode",
         [&] { fitter.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize; }},
        {"group field", [&] { group.spacing = 12; }},
        {"element field",
         [&] { a.gameObject().GetComponent<LayoutElement>()->preferredHeight = 50; }},
        {"component disabled", [&] { group.SetEnabled(false); }},
        {"component enabled", [&] { group.SetEnabled(true); }},
        {"child added", [&] { added = &Child(column, "c", 0, 20).gameObject(); }},
        {"child deactivated", [&] { added->SetActive(false); }},
        {"child activated", [&] { added->SetActive(true); }},
        {"sibling order", [&] { added->transform().SetAsFirstSibling(); }},
        {"child destroyed", [&] { engine::Destroy(added); }},
        {"component added", [&] { column.gameObject().AddComponent<engine::ContentSizeFitter>(); }},
        {"window size", [&] { engine::Screen::SetSize(1280, 720); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        passes = canvas.layoutPasses();
        c.make();
        RunFrames(1);
        EXPECT_GT(canvas.layoutPasses(), passes);
        // Settled again: the screen at rest costs no pass.
        RunFrames(2);
        passes = canvas.layoutPasses();
        RunFrames(2);
        EXPECT_EQ(canvas.layoutPasses(), passes);
        // And what the skipped passes left is what a pass makes now.
        std::vector<engine::Rect> seen;
        for (RectTransform* rt : {&column, &a, &b, &labelRect}) seen.push_back(rt->GetScreenRect());
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(canvas.rectTransform());
        size_t i = 0;
        for (RectTransform* rt : {&column, &a, &b, &labelRect})
            ExpectRect(rt->GetScreenRect(), seen[i++]);
    }
}

}  // namespace

TEST_F(UiLayout, GridPlacesCellsRowByRowAndLinesAShortRowUpOnTheAlignedSide) {
    auto& canvas = MakeCanvas();
    // 400x300 with its lower-left corner at the screen's centre (960, 540).
    auto& area = Element("grid", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 300});
    auto& grid = area.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {50, 40};
    grid.spacing = {10, 6};
    grid.constraintCount = 3;
    std::vector<RectTransform*> cells;
    // (A name built with += : g++ 12 warns falsely on "c" + std::to_string here.)
    for (int i = 0; i < 5; ++i) {
        std::string name = "c";
        name += std::to_string(i);
        cells.push_back(&Child(area, name, 999, 999));
    }
    const float top = 540 + 300;

    struct Case {
        TextAnchor alignment;
        float firstRowLeft, secondRowLeft;  // 3 cells are 170 wide, 2 cells 110
    };
    for (Case c : {Case{TextAnchor::UpperLeft, 960, 960},
                   Case{TextAnchor::UpperRight, 960 + 230, 960 + 290}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        grid.childAlignment = c.alignment;
        RunFrames(1);
        // The cells take the cell size, whatever their elements prefer.
        for (int i = 0; i < 3; ++i)
            ExpectRect(cells[static_cast<size_t>(i)]->GetScreenRect(),
                       {c.firstRowLeft + 60.0f * i, top - 40, 50, 40});
        for (int i = 3; i < 5; ++i)
            ExpectRect(cells[static_cast<size_t>(i)]->GetScreenRect(),
                       {c.secondRowLeft + 60.0f * (i - 3), top - 40 - 6 - 40, 50, 40});
    }
    EXPECT_NEAR(grid.preferredSize(0), 170, 1e-3f);
    EXPECT_NEAR(grid.preferredSize(1), 86, 1e-3f);
}
