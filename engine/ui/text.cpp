/*
 * Turns a label's string and settings into positioned lines, then into draw commands or vertex
 * quads. Drawing, mesh building and the alignment offsets all go through layout(), which rebuilds
 * its stored result when the inputs or the rectangle's size no longer match key_. The two
 * preferred sizes keep keys of their own, with the dimensions they do not depend on set to zero.
 * preferredSize() only reads the stored numbers back, so the CalculateLayoutInput methods have to
 * run before it.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/layout_inputs.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Absorbs float rounding in summed widths: a text measured at 100.005 still fits a rectangle 100
// wide.
constexpr float kFitSlack = 0.01f;

}  // namespace

UiEvent<Text&>& Text::textChanged() {
    static UiEvent<Text&> event;
    return event;
}

// The values must follow the order in which Key declares its fields. Alignment, colour and outline
// are absent because they do not alter how lines break; they are applied when drawing, so changing
// them needs no rebuild.
Text::Key Text::CurrentKey() const {
    Rect r = rectTransform().rect();
    return {text, font,     fontSize,    fontSizeMin, fontSizeMax, autoSize,
            wrap, richText, lineSpacing, r.w,         r.h};
}

// Must compare every field of Key: one left out here would let a stale layout be returned after
// that input changes. Numbers and flags come first, so the string comparisons run only when all of
// those agree.
bool Text::Matches(const Key& k, float w, float h) const {
    return k.width == w && k.height == h && k.fontSize == fontSize && k.sizeMin == fontSizeMin &&
           k.sizeMax == fontSizeMax && k.autoSize == autoSize && k.wrap == wrap &&
           k.richText == richText && k.lineSpacing == lineSpacing && k.text == text &&
           k.font == font;
}

TextLayout::Settings Text::SettingsAt(int size, float width) const {
    TextLayout::Settings s;
    s.font = font;
    s.fontSize = size;
    s.lineSpacing = lineSpacing;
    s.wrap = wrap;
    s.richText = richText;
    s.width = width;
    return s;
}

const TextLayout& Text::layout() {
    if (hasLayout_) {
        Rect r = rectTransform().rect();
        if (Matches(key_, r.w, r.h)) return layout_;
    }
    key_ = CurrentKey();
    const Key& k = key_;
    hasLayout_ = true;
    if (autoSize) {
        // The largest size that fits; the smallest when none does.
        int lo = std::min(fontSizeMin, fontSizeMax), hi = std::max(fontSizeMin, fontSizeMax),
            best = lo;
        // Binary search, which relies on larger sizes not fitting once a smaller one fails. With
        // 10 to 40 the first try is 25; if it fits, the range becomes 26 to 40 and the next try is
        // 33, else it becomes 10 to 24 and the next is 17.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            TextLayout l = TextLayout::Build(text, SettingsAt(mid, k.width));
            // splitWord is tested as well because a word cut between characters yields lines that
            // are each narrow enough, so the width alone would accept that size.
            bool fits =
                l.width <= k.width + kFitSlack && l.height <= k.height + kFitSlack && !l.splitWord;
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // Built once more because the last size tried need not be the best one.
        layout_ = TextLayout::Build(text, SettingsAt(best, k.width));
    } else {
        layout_ = TextLayout::Build(text, SettingsAt(fontSize, k.width));
    }
    // notified_ is set before the listeners run, so a listener that changes fontSize and calls
    // layout() gets a new layout without a second report.
    if (text != notified_) {
        notified_ = text;
        textChanged().Invoke(*this);
    }
    return layout_;
}

float Text::preferredWidth() {
    if (!hasPrefWidth_ || !Matches(prefWidthKey_, 0, 0)) {
        Key k = CurrentKey();
        k.width = k.height = 0;
        // With autoSize on, this measures at fontSizeMax and not at the size layout() picks, so
        // the result does not depend on the rectangle.
        TextLayout::Settings s = SettingsAt(autoSize ? fontSizeMax : fontSize, 0);
        s.wrap = false;
        prefWidth_ = TextLayout::Build(text, s).width;
        prefWidthKey_ = k;
        hasPrefWidth_ = true;
    }
    return prefWidth_;
}

// The height depends on the wrapping width, so the key keeps the width and zeroes only the height.
// A width changed since the last call causes a new measurement.
float Text::preferredHeight() {
    float width = rectTransform().rect().w;
    if (!hasPrefHeight_ || !Matches(prefHeightKey_, width, 0)) {
        Key k = CurrentKey();
        k.height = 0;
        prefHeight_ =
            TextLayout::Build(text, SettingsAt(autoSize ? fontSizeMax : fontSize, k.width)).height;
        prefHeightKey_ = k;
        hasPrefHeight_ = true;
    }
    return prefHeight_;
}

void Text::CalculateLayoutInputHorizontal() {
    preferredWidth();
}

void Text::CalculateLayoutInputVertical() {
    preferredHeight();
    layout();  // lays out (and reports a new text) even where nothing draws
}

float Text::LineOffsetX(size_t i) {
    const TextLayout& l = layout();
    if (i >= l.lines.size()) return 0;
    return (key_.width - l.lines[i].width) * HorizontalShare(alignment);
}

float Text::BlockOffsetY() {
    return (key_.height - layout().height) * VerticalShare(alignment);
}

// A colour tag replaces the label's own colour but is still tinted and still fades with base: with
// a tint alpha of 1, a tag alpha of 0.5 under a base alpha of 0.5 gives 0.25.
Color Text::RunColor(const TextLayout::Run& r, Color base) const {
    if (!r.hasColor) return base;
    Color c = Multiply(r.color, tint());
    c.a *= base.a;
    return c;
}

void Text::Populate(UiDrawContext& ctx) {
    const TextLayout& l = layout();
    if (l.lines.empty()) return;
    RectTransform& rt = rectTransform();
    Rect r = rt.rect();
    int px = static_cast<int>(std::lround(static_cast<float>(l.fontSize) * ctx.PixelScale(rt)));
    Color base = DrawColor(ctx);
    int outline = 0;
    if (outlineWidth > 0)
        outline = std::max(1, static_cast<int>(std::lround(outlineWidth * ctx.PixelScale(rt))));
    Color rim = outlineColor;
    rim.a *= base.a;
    float top = r.y + r.h - BlockOffsetY();
    for (size_t i = 0; i < l.lines.size(); ++i) {
        float lineTop = top - l.LineTop(i);
        float x0 = r.x + LineOffsetX(i);
        for (const TextLayout::Run& run : l.lines[i].runs) {
            if (run.isSprite) {
                const Sprite* sp = SpriteLibrary::Instance().Get(run.text);
                DrawQuad q =
                    ctx.QuadFor(rt, {x0 + run.x, lineTop - l.lineHeight, run.width, l.lineHeight});
                if (sp) {
                    q.texture = sp->texture;
                    q.source = sp->source;
                }
                // Icons keep their own colours and take only the label's alpha.
                q.color = {1, 1, 1, base.a};
                ctx.Add(q);
                continue;
            }
            // Nothing to draw for blanks; the next run's x already includes their width.
            if (run.text.find_first_not_of(' ') == std::string::npos) continue;
            DrawText t;
            t.text = run.text;
            t.font = run.font;
            t.pixelSize = px;
            t.position = ctx.ToScreen(rt, {x0 + run.x, lineTop - l.ascent});
            t.color = RunColor(run, base);
            t.outline = outline;
            if (outline > 0) t.outlineColor = rim;
            ctx.Add(std::move(t));
        }
    }
}

std::vector<Text::SubMesh> Text::meshes() {
    const TextLayout& l = layout();
    Rect r = rectTransform().rect();
    FontMetrics& metrics = FontMetrics::Current();
    SubMesh glyphs, icons;
    auto quad = [](SubMesh& m, Rect b, Color c) {
        m.vertices.insert(m.vertices.end(),
                          {Vec3{b.x, b.y, 0}, Vec3{b.x, b.y + b.h, 0},
                           Vec3{b.x + b.w, b.y + b.h, 0}, Vec3{b.x + b.w, b.y, 0}});
        m.colors.insert(m.colors.end(), 4, c);
    };
    float top = r.y + r.h - BlockOffsetY();
    for (size_t i = 0; i < l.lines.size(); ++i) {
        float y = top - l.LineTop(i) - l.lineHeight;
        float x0 = r.x + LineOffsetX(i);
        for (const TextLayout::Run& run : l.lines[i].runs) {
            if (run.isSprite) {
                quad(icons, {x0 + run.x, y, run.width, l.lineHeight}, {1, 1, 1, color.a});
                continue;
            }
            Color c = RunColor(run, color);
            float x = x0 + run.x;
            for (size_t k = 0; k < run.text.size();) {
                size_t n =
                    std::min(TextLayout::CodePointLength(static_cast<unsigned char>(run.text[k])),
                             run.text.size() - k);
                std::string_view ch(run.text.data() + k, n);
                float w = metrics.Width(run.font, l.fontSize, ch);
                // A space gets no quad but still moves x on.
                if (ch != " ") quad(glyphs, {x, y, w, l.lineHeight}, c);
                x += w;
                k += n;
            }
        }
    }
    // The glyph mesh is returned even when it has no vertices, so index 0 is the glyphs and index
    // 1, if present, the icons.
    std::vector<SubMesh> out{std::move(glyphs)};
    if (!icons.vertices.empty()) out.push_back(std::move(icons));
    return out;
}

// Holds the same inputs as Key apart from the rectangle's size. A new field that affects measuring
// belongs here as well as in Key, CurrentKey and Matches.
void Text::AddLayoutInputs(LayoutInputs& in) const {
    in.Add(std::string_view(text));
    in.Add(std::string_view(font));
    for (int v : {fontSize, fontSizeMin, fontSizeMax}) in.Add(v);
    for (bool b : {autoSize, wrap, richText}) in.Add(b);
    in.Add(lineSpacing);
}

}  // namespace engine
