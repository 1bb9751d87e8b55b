// Shared set-up of the screen-element tests: a clean engine, a known window
// size, the estimating font metrics and helpers to build elements.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/drawable.h"
#include "engine/render/font_metrics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/app_fixture.h"

namespace ui_test {

class UiFixture : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);  // the reference size: one pixel per unit
        engine::FontMetrics::Set(nullptr);
    }
    void TearDown() override {
        AppFixture::TearDown();
        engine::Screen::SetSize(1280, 720);
    }

    engine::Canvas& MakeCanvas(const std::string& name = "Canvas") {
        return engine::GameObject::Create(name).AddComponent<engine::Canvas>();
    }

    // An element anchored at one point of its parent.
    static engine::RectTransform& Element(const std::string& name, engine::Component& parent,
                                          engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos,
                                          engine::Vec2 size) {
        auto& g = engine::GameObject::Create(name, &parent.transform());
        auto& rt = g.AddComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.pivot = pivot;
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(pos);
        return rt;
    }

    static engine::DrawList Draw() {
        engine::DrawList list;
        engine::RenderWorld::Instance().Build(list);
        return list;
    }
    template <class T>
    static std::vector<T> Items(const engine::DrawList& list) {
        std::vector<T> out;
        for (const auto& c : list.commands)
            if (auto* p = std::get_if<T>(&c.item)) out.push_back(*p);
        return out;
    }
};

// Rectangles compared to a hundredth of a pixel.
inline void ExpectRect(const engine::Rect& got, const engine::Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.w, want.w, 0.01f);
    EXPECT_NEAR(got.h, want.h, 0.01f);
}

}  // namespace ui_test
