/*
 * Flattens a branch of the UI into a list of 64-bit words that can be compared with an earlier
 * list. AddBranch walks depth first and writes an element's address, rectangle and layout
 * components before its children. The order of writing is part of the record, so reordered
 * children make it differ.
 */
#include "engine/ui/layout_inputs.h"

#include <bit>
#include <functional>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

void AddVec(LayoutInputs& in, Vec2 v) {
    in.Add(v.x);
    in.Add(v.y);
}

}  // namespace

void LayoutInputs::Add(float v) {
    // The bit pattern is kept, so the comparison is exact: 0.0 and -0.0 differ, while a NaN with
    // the same bits matches itself.
    words_.push_back(std::bit_cast<std::uint32_t>(v));
}

void LayoutInputs::Add(std::string_view s) {
    Add(static_cast<std::uint64_t>(s.size()));
    Add(static_cast<std::uint64_t>(std::hash<std::string_view>{}(s)));
}

void LayoutInputs::AddBranch(RectTransform& rt) {
    const GameObject& g = rt.gameObject();
    // Leaves out the same elements as Collect in the layout pass; hiding one still changes the
    // record, because its words disappear.
    if (!g.activeSelf() || g.IsPendingDestroy()) return;
    Add(static_cast<const void*>(&rt));
    AddVec(*this, rt.anchorMin);
    AddVec(*this, rt.anchorMax);
    AddVec(*this, rt.pivot);
    AddVec(*this, rt.sizeDelta);
    Vec3 p = rt.transform().localPosition(), s = rt.transform().localScale();
    for (float v : {p.x, p.y, p.z, s.x, s.y, s.z}) Add(v);
    const UiParts& parts = rt.parts();
    for (auto [c, e] : parts.layoutElements) {
        Add(static_cast<const void*>(c));
        Add(c->enabled());
        e->AddLayoutInputs(*this);
    }
    for (const ContentSizeFitter* f : parts.fitters) {
        Add(static_cast<const void*>(f));
        Add(f->enabled());
        Add(static_cast<int>(f->horizontalFit));
        Add(static_cast<int>(f->verticalFit));
    }
    if (const Canvas* c = parts.canvas) Add(c->enabled());
    // Where this element's children end: the same words in another tree
    // shape are another layout.
    const auto& children = rt.childRects();
    Add(static_cast<std::uint64_t>(children.size()));
    for (RectTransform* child : children) AddBranch(*child);
    Add(~std::uint64_t{0});
}

}  // namespace engine
