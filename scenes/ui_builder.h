#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/ui_image.h"

// Small helpers for building screens in code, the way an editor would: each
// makes one element with a rectangle under a parent.
namespace ui_builder {

struct Placement {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position{0, 0};  // anchored position
    engine::Vec2 size{100, 100};  // size delta
};
// The text of a term in the current language, as a screen is built with it.
std::string Term(const std::string& key);

// Covers the parent.
Placement Fill();
// A fixed-size box at an anchor point of the parent, placed by its pivot.
Placement At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
             engine::Vec2 pivot = {0.5f, 0.5f});

// Moves an element to `p`.
void Place(engine::RectTransform& rt, const Placement& p);

// An overlay canvas on a root object.
engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0);
engine::GameObject& MakeRect(engine::Transform& parent, const std::string& name,
                             const Placement& p);
engine::UiImage& MakeImage(engine::Transform& parent, const std::string& name, const Placement& p,
                           const std::string& sprite, engine::Color color = {1, 1, 1, 1});
engine::Text& MakeText(engine::Transform& parent, const std::string& name, const Placement& p,
                       const std::string& text, int fontSize, engine::Color color,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                       bool bold = false);
// What every button of the game carries, to be added before its Button so
// it sees a click as the player made it: growth under the pointer, the hover
// and click sounds, and (with `marks`) a gem on either side while hovered.
void AddButtonFeedback(engine::GameObject& button, bool marks = true);
// A button with a caption; `onClick` may be empty (bound later).
engine::Button& MakeButton(engine::Transform& parent, const std::string& name, const Placement& p,
                           const std::string& caption, std::function<void()> onClick = {});

// A slider on a track: with `fill`, an accent fill the value stretches; with a
// `handle` placement, a handle the value moves.
engine::Slider& MakeSlider(engine::Transform& parent, const std::string& name, const Placement& p,
                           bool fill, std::optional<Placement> handle = std::nullopt);

// A dark layer over the whole parent that also takes the clicks meant for what
// lies below it: the back of a modal screen.
engine::UiImage& MakeBackdrop(engine::Transform& parent, const std::string& name,
                              float alpha = 0.72f);
// A framed panel: soft shadow, border, dark body and a thin accent line on
// top. Content goes in as children of the returned object, above the body.
engine::GameObject& MakeWindow(engine::Transform& parent, const std::string& name,
                               const Placement& p, engine::Color accent);

}  // namespace ui_builder
