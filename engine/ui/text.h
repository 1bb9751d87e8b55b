#pragma once
#include <string>
#include <vector>

#include "engine/render/font_metrics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A label: text laid out in its rectangle (see TextLayout for the rich text
// tags), aligned, wrapped or not, optionally at the largest size between
// fontSizeMin and fontSizeMax that fits. Text running past the rectangle is still
// drawn.
class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    std::string font = kFontRegular;
    int fontSize = 14;
    bool autoSize = false;
    int fontSizeMin = 10;
    int fontSizeMax = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool richText = true;
    // A rim of this colour around every glyph, behind it, this many local
    // units wide (at least a pixel on screen); none at 0.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};

    void SetText(std::string t) { text = std::move(t); }

    // The text as laid out in the current rectangle (cached until an input
    // changes).
    const TextLayout& layout();
    const std::vector<TextLayout::Line>& lines() { return layout().lines; }
    int renderedFontSize() { return layout().fontSize; }
    int characterCount() { return layout().characterCount; }
    // Width without wrapping, and height wrapped in the current width.
    float preferredWidth();
    float preferredHeight();
    // Offset of line i's left end from the rectangle's left edge, and of the
    // text's top from the rectangle's top (downwards).
    float LineOffsetX(size_t i);
    float BlockOffsetY();

    // The laid-out text as quads in local units, four vertices each (lower-
    // left, upper-left, upper-right, lower-right): glyphs first, icons second.
    struct SubMesh {
        std::vector<Vec3> vertices;
        std::vector<Color> colors;
    };
    std::vector<SubMesh> meshes();

    // Every label, when it lays out a text different from the one before.
    static UiEvent<Text&>& textChanged();

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float minSize(int) const override { return 0; }
    float preferredSize(int axis) const override { return axis == 0 ? prefWidth_ : prefHeight_; }
    void AddLayoutInputs(LayoutInputs& in) const override;

    void Populate(UiDrawContext& ctx) override;

private:
    struct Key {
        std::string text, font;
        int fontSize, sizeMin, sizeMax;
        bool autoSize, wrap, richText;
        float lineSpacing, width, height;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    // Whether `k` was made from the current inputs in a rectangle of w x h
    // (compared in place: asked several times per frame).
    bool Matches(const Key& k, float w, float h) const;
    TextLayout::Settings SettingsAt(int size, float width) const;
    Color RunColor(const TextLayout::Run& r, Color base) const;

    TextLayout layout_;
    Key key_{};
    bool hasLayout_ = false;
    std::string notified_;
    // Preferred sizes, each with the inputs it was measured for.
    float prefWidth_ = 0, prefHeight_ = 0;
    Key prefWidthKey_{}, prefHeightKey_{};
    bool hasPrefWidth_ = false, hasPrefHeight_ = false;
};

}  // namespace engine
