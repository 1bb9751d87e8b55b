/*
 * Turns the current frame into a flat list of texts and images, then judges that list. Inspect has
 * each world sprite, world label and canvas graphic draw into a private list, which Take reduces
 * to a box or to ink rectangles in screen pixels. Visible drops what is covered or off the window,
 * and Check applies the rules to the rest and words the faults. Compare gives the drawing order
 * throughout; its 0 means unknown, so "drawn below" is always asked as a result under zero. Widths
 * come from the current FontMetrics, which must be set before Inspect runs.
 */
#include "screens/screen_inspector.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <variant>

#include "battle/drag_dice.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/font_metrics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/world_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world.h"

namespace screen_check {

using engine::DrawList;
using engine::GameObject;
using engine::Rect;

namespace {

// Pixels two shapes may share before it counts: anti-aliased edges and the
// rounding of the glyph band below.
constexpr float kSlack = 2;

// The band a run's glyphs fill: DejaVu's descender (0.24 em) below the
// baseline up to its capital height (0.73 em), rounded out a little.
constexpr float kInkBelow = 0.22f, kInkAbove = 0.76f;

// Climbs from the object to its root collecting names, then joins them in reverse. A name gets an
// index only when siblings share it: of three children called "Card" the second is "Card[1]",
// while a lone one stays "Card". The root has no parent to count siblings in, so it is never
// numbered.
std::string PathOf(const GameObject& g) {
    std::vector<std::string> names;
    for (const engine::Transform* t = &g.transform(); t; t = t->parent()) {
        std::string name = t->gameObject().name();
        if (const engine::Transform* p = t->parent()) {
            int same = 0, index = 0;
            for (const engine::Transform* c : p->children()) {
                if (c->gameObject().name() != name) continue;
                if (c == t) index = same;
                ++same;
            }
            if (same > 1) name.append("[").append(std::to_string(index)).append("]");
        }
        names.push_back(std::move(name));
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
    }
    return path;
}

// The smallest rectangle around both. An empty rectangle still counts by its position, so callers
// start from a real one and not from a zero one.
Rect Union(Rect a, Rect b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that lie apart give a width or height of 0, never a negative one.
Rect Intersection(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The overlap must exceed the slack in both directions: 30x2 px does not count, 30x3 px does.
bool Shares(Rect a, Rect b) {
    Rect i = Intersection(a, b);
    return i.w > kSlack && i.h > kSlack;
}

// The inner rectangle may stick out by up to kSlack on each side and still count as held.
bool Holds(Rect outer, Rect inner) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// Fills `e` from what a drawable or graphic emitted; false when nothing shows.
bool Take(const DrawList& list, Element& e) {
    engine::FontMetrics& metrics = engine::FontMetrics::Current();
    bool any = false;
    for (const engine::DrawCommand& cmd : list.commands) {
        if (const auto* q = std::get_if<engine::DrawQuad>(&cmd.item)) {
            // Only quads make up an image, so a quad emitted by a text is passed over, as are
            // fully transparent ones.
            if (e.kind != Element::Kind::Image || q->color.a <= 0) continue;
            // The first quad sets the box and later ones widen it; starting from the empty default
            // would stretch the box to the window's origin.
            e.box = any ? Union(e.box, q->dest) : q->dest;
            e.alpha = std::max(e.alpha, q->color.a);
            any = e.hasBox = true;
        } else if (const auto* t = std::get_if<engine::DrawText>(&cmd.item)) {
            if (e.kind != Element::Kind::Text || t->color.a <= 0) continue;
            float px = static_cast<float>(t->pixelSize);
            float w = metrics.Width(t->font, t->pixelSize, t->text);
            // The position is the baseline and y grows upwards. A 20 px run at y 100 gets a band
            // from 95.6 to 115.2, 19.6 px high.
            e.ink.push_back(
                {t->position.x, t->position.y - kInkBelow * px, w, (kInkBelow + kInkAbove) * px});
            // One small run is enough to make the text hard to read, so the minimum is kept.
            e.pixelSize = any ? std::min(e.pixelSize, t->pixelSize) : t->pixelSize;
            any = true;
        }
    }
    return any;
}

Element Make(Element::Kind kind, const GameObject& g, DrawOrder order) {
    Element e;
    e.kind = kind;
    e.path = PathOf(g);
    e.order = order;
    return e;
}

// The null canvas marks the element as part of the world; Check relies on it to tell world from
// interface, and Compare to leave ties undecided.
DrawOrder WorldOrder(const engine::Drawable& d) {
    engine::SortKey k = d.GetSortKey();
    return {k.band, k.layer, k.order, nullptr, 0};
}

void InspectWorld(std::vector<Element>& out) {
    const engine::Camera* cam = engine::Camera::main();
    // Without a main camera no world element is listed; canvases are still inspected.
    if (!cam) return;
    for (const auto& obj : engine::World::Instance().objects()) {
        if (obj->IsPendingDestroy() || !obj->activeInHierarchy()) continue;
        for (engine::SpriteRenderer* s : obj->GetComponents<engine::SpriteRenderer>()) {
            if (!s->enabled()) continue;
            // A fresh list for each component, so that whatever lands in it belongs to this
            // element alone.
            DrawList list;
            s->Draw(list);
            Element e = Make(Element::Kind::Image, *obj, WorldOrder(*s));
            const auto* drag = obj->GetComponentInParent<DragDice>();
            // The search goes up the parents, so sprites beneath a dragged die count as held too.
            // Check does not report held images as icons in a text's way.
            e.held = drag && drag->IsHeld();
            if (Take(list, e)) out.push_back(std::move(e));
        }
        for (engine::TextRenderer* t : obj->GetComponents<engine::TextRenderer>()) {
            if (!t->enabled()) continue;
            DrawList list;
            t->Draw(list);
            Element e = Make(Element::Kind::Text, *obj, WorldOrder(*t));
            e.text = t->text;
            // A successful Take on a text means at least one ink rectangle, which front() below
            // needs.
            if (!Take(list, e)) continue;
            Rect ink = e.ink.front();
            for (const Rect& r : e.ink) ink = Union(ink, r);
            e.needed = {ink.w, ink.h};
            if (t->maxWidth > 0) {
                // The wrapping width, placed by the alignment about the anchor.
                float w = t->maxWidth * std::fabs(t->transform().lossyScale().x) *
                          engine::PixelsPerUnit(*cam);
                float anchor = cam->WorldToScreenPoint(t->transform().position()).x;
                // With a width of 200 px and the anchor at x 500, the span starts at 500 for left,
                // 300 for right and 400 for centred text.
                float x = t->alignment == engine::TextAlignment::Left    ? anchor
                          : t->alignment == engine::TextAlignment::Right ? anchor - w
                                                                         : anchor - w / 2;
                // Top and bottom are taken from the ink itself, so a world label can only fail the
                // fit by its width.
                e.box = {x, ink.y, w, ink.h};
                e.hasBox = true;
            }
            out.push_back(std::move(e));
        }
    }
}

// Walks one root canvas depth first and adds its visible labels and images. The layout is rebuilt
// first because the rectangles read below depend on it.
void InspectCanvas(engine::Canvas& canvas, std::vector<Element>& out) {
    canvas.RebuildLayout();
    // Counts graphics in the order of the walk. Those that turn out to show nothing still use up a
    // number, which leaves gaps but keeps the order.
    int sequence = 0;
    engine::SortKey key = canvas.GetSortKey();
    // What a RectMask2D above shows: an element is seen only inside it.
    std::function<void(engine::RectTransform&, std::optional<Rect>)> walk =
        [&](engine::RectTransform& rt, std::optional<Rect> clip) {
            GameObject& g = rt.gameObject();
            // Leaves out the whole subtree. activeSelf is enough, since the walk gets here only
            // through active parents and Inspect has checked the canvas itself.
            if (!g.activeSelf() || g.IsPendingDestroy()) return;
            if (g.GetComponent<engine::RectMask2D>()) {
                DrawList none;
                Rect own = canvas.Context(&none).ScreenBounds(rt, rt.rect());
                // Nested masks narrow each other. The clip is set before the object's own graphics
                // are taken, so it applies to them as well as to the children.
                clip = clip ? Intersection(*clip, own) : own;
            }
            auto graphics = rt.parts().graphics;
            for (engine::Graphic* gr : graphics) {
                if (!gr->enabled()) continue;
                auto* text = dynamic_cast<engine::Text*>(gr);
                // Other kinds of graphic are not listed, though the children of their object are
                // still walked.
                if (!text && !dynamic_cast<engine::UiImage*>(gr)) continue;
                DrawList list;
                engine::UiDrawContext ctx = canvas.Context(&list);
                // Has to be set before Populate receives the context: Take drops whatever comes
                // out with no opacity, which is how a group faded to nothing leaves the list.
                ctx.alpha = engine::CanvasGroup::AlphaAt(g);
                gr->Populate(ctx);
                Element e = Make(text ? Element::Kind::Text : Element::Kind::Image, g,
                                 {key.band, key.layer, key.order, &canvas, sequence++});
                if (!Take(list, e)) continue;
                if (text) {
                    e.text = text->text;
                    e.box = ctx.ScreenBounds(rt, rt.rect());
                    e.hasBox = true;
                    const engine::TextLayout& l = text->layout();
                    float scale = ctx.PixelScale(rt);
                    // The layout is in canvas units and the box in pixels. At a scale of 1.5 a
                    // layout of 100x20 needs 150x30 px.
                    e.needed = {l.width * scale, l.height * scale};
                    e.splitWord = l.splitWord;
                }
                if (clip) {
                    // Masked away wholly: not seen; partly: only its shown part counts.
                    if (text) {
                        // Only the ink is cut to the mask. The box and the needed size stay whole,
                        // so a label half scrolled out of view is not reported as too big for its
                        // box.
                        std::vector<Rect> shown;
                        for (const Rect& r : e.ink)
                            if (Shares(r, *clip)) shown.push_back(Intersection(r, *clip));
                        if (shown.empty()) continue;
                        e.ink = std::move(shown);
                    } else {
                        if (!Shares(e.box, *clip)) continue;
                        e.box = Intersection(e.box, *clip);
                    }
                }
                out.push_back(std::move(e));
            }
            auto children = rt.childRects();
            // Children follow their parent's graphics and so count as drawn over them. The clip is
            // passed by value, so a mask does not reach its siblings.
            for (engine::RectTransform* child : children) walk(*child, clip);
        };
    walk(canvas.rectTransform(), std::nullopt);
}

// Rounds to the nearest whole pixel, so a message may show two equal figures for sizes that differ
// by a fraction.
std::string Figure(float v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

std::string Size(float w, float h) {
    return Figure(w) + "x" + Figure(h) + " px";
}

std::string Name(const Element& e) {
    return "'" + e.path + "'" + (e.text.empty() ? "" : " (\"" + e.text + "\")");
}

// Needs at least one ink rectangle. Inspect lists no text without one, and a list built by hand
// has to keep to that.
Rect InkBounds(const Element& t) {
    Rect r = t.ink.front();
    for (const Rect& i : t.ink) r = Union(r, i);
    return r;
}

}  // namespace

// Compares band, then layer, then order, and lets the first difference decide. The sequence counts
// only within one and the same canvas, as each canvas numbers its own elements from 0; two
// canvases with equal keys therefore compare as unknown.
int Compare(const DrawOrder& a, const DrawOrder& b) {
    if (a.band != b.band) return a.band < b.band ? -1 : 1;
    if (a.layer != b.layer) return a.layer < b.layer ? -1 : 1;
    if (a.order != b.order) return a.order < b.order ? -1 : 1;
    if (a.canvas && a.canvas == b.canvas && a.sequence != b.sequence)
        return a.sequence < b.sequence ? -1 : 1;
    return 0;
}

std::vector<Element> Inspect() {
    std::vector<Element> out;
    InspectWorld(out);
    for (const auto& obj : engine::World::Instance().objects()) {
        if (obj->IsPendingDestroy() || !obj->activeInHierarchy()) continue;
        // Only root canvases start a walk. A canvas nested below one is reached through its
        // children, and starting there again would list its elements twice.
        if (auto* canvas = obj->GetComponent<engine::Canvas>();
            canvas && canvas->enabled() && canvas->isRootCanvas())
            InspectCanvas(*canvas, out);
    }
    return out;
}

// The result points into `elements`, which must outlive it and stay unchanged.
std::vector<const Element*> Visible(const std::vector<Element>& elements, engine::Vec2 window) {
    // The last image over the whole window hides what was drawn before it.
    const Element* cover = nullptr;
    for (const Element& e : elements) {
        // Half a pixel is allowed for at each edge. An image must also be at least half opaque: a
        // backdrop at 0.6 hides what is below it, a fade at 0.3 does not.
        bool whole = e.kind == Element::Kind::Image && e.alpha >= 0.5f && e.box.x <= 0.5f &&
                     e.box.y <= 0.5f && e.box.x + e.box.w >= window.x - 0.5f &&
                     e.box.y + e.box.h >= window.y - 0.5f;
        if (whole && (!cover || Compare(cover->order, e.order) < 0)) cover = &e;
    }
    const Rect screen{0, 0, window.x, window.y};
    std::vector<const Element*> seen;
    for (const Element& e : elements) {
        // Only elements known to come before the cover are dropped; those of unknown order stay in
        // and are checked.
        if (cover && &e != cover && Compare(e.order, cover->order) < 0) continue;
        // Wholly off the window (a card row waiting below it) is not seen.
        Rect extent = e.kind == Element::Kind::Text ? InkBounds(e) : e.box;
        if (Shares(extent, screen)) seen.push_back(&e);
    }
    return seen;
}

// Takes each visible text through size, fit, window edge, other texts and icons, then each visible
// image through the window edge. One element can give several faults, and none of them ends the
// run.
std::vector<std::string> Check(const std::vector<Element>& elements, engine::Vec2 window) {
    const Rect screen{0, 0, window.x, window.y};
    std::vector<const Element*> texts, images;
    for (const Element* e : Visible(elements, window))
        (e->kind == Element::Kind::Text ? texts : images).push_back(e);

    // An image some text sits wholly on.
    auto backsText = [&](const Element& img) {
        return std::any_of(texts.begin(), texts.end(), [&](const Element* u) {
            return Compare(img.order, u->order) < 0 && Holds(img.box, InkBounds(*u));
        });
    };
    std::vector<std::string> faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Element& t = *texts[i];
        const Rect ink = InkBounds(t);
        if (t.pixelSize < kMinTextPixels)
            faults.push_back(Name(t) + " is too small: drawn at " + std::to_string(t.pixelSize) +
                             " px, the least is " + std::to_string(kMinTextPixels) + " px");
        // One pixel of rounding is let through: in a box 200 px wide, 201 passes and 202 is a
        // fault. World labels without a wrapping width have no box and skip this.
        if (t.hasBox && (t.needed.x > t.box.w + 1 || t.needed.y > t.box.h + 1))
            faults.push_back(Name(t) + " does not fit its box: it needs " +
                             Size(t.needed.x, t.needed.y) + ", the box is " +
                             Size(t.box.w, t.box.h));
        // Checked apart from the size, because breaking the word is what makes the lines narrow
        // enough: the measured layout can then fit the box.
        if (t.splitWord)
            faults.push_back(Name(t) + " does not fit its box: a word is split, the box is " +
                             Figure(t.box.w) + " px wide");
        if (!Holds(screen, ink))
            faults.push_back(Name(t) + " is clipped by the window: its text spans x " +
                             Figure(ink.x) + ".." + Figure(ink.x + ink.w) + ", y " + Figure(ink.y) +
                             ".." + Figure(ink.y + ink.h) + " of " + Size(window.x, window.y));
        // Starting at i + 1 reports each pair once and never sets a text against itself.
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Element& u = *texts[j];
            auto shared = [&]() -> std::optional<Rect> {
                // Goes run by run, not by the overall bounds, so a text standing beside the short
                // last line of a paragraph is no overlap. The first pair of runs that meet gives
                // the figures.
                for (const Rect& a : t.ink)
                    for (const Rect& b : u.ink)
                        if (Shares(a, b)) return Intersection(a, b);
                return std::nullopt;
            }();
            if (shared)
                faults.push_back(Name(t) + " overlaps text " + Name(u) + " by " +
                                 Size(shared->w, shared->h));
        }
        // Its backgrounds: images drawn below it that hold all of it.
        auto isBackground = [&](const Element& img) {
            // Asks for a known order. An image of unknown order is no background and goes on to be
            // treated as lying over the text.
            return Compare(img.order, t.order) < 0 && Holds(img.box, ink);
        };
        for (const Element* img : images) {
            if (img->held || !Shares(img->box, ink) || isBackground(*img)) continue;
            bool under = Compare(img->order, t.order) < 0;
            // Only images below the text can be excused; one that lies over it and is not held is
            // always a fault.
            if (under) {
                // Shielded by a background drawn between them (a count's
                // backdrop over the badge it sits on), or part of a
                // background's surface (a bar's fill in its track) that is
                // no other text's panel (a label running onto the next card).
                bool excused = false;
                // Say a track spans x 0..200, its fill 0..120 and the text 80..140. The fill does
                // not hold the text but the track does, and the fill lies inside the track, so it
                // is excused. If another caption sat wholly on the fill, backsText would make it
                // that caption's panel and the fault would stand. The text being checked cannot be
                // that caption, as an image holding it was skipped above as its background.
                for (const Element* b : images) {
                    if (b == img || !isBackground(*b)) continue;
                    if (Compare(img->order, b->order) < 0) excused = true;
                    if (Compare(b->order, img->order) < 0 && Holds(b->box, img->box) &&
                        !backsText(*img))
                        excused = true;
                }
                if (excused) continue;
            }
            Rect s = Intersection(img->box, ink);
            faults.push_back(Name(t) + " overlaps icon '" + img->path + "' drawn " +
                             (under ? "under" : "over") + " it by " + Size(s.w, s.h));
        }
    }
    // The interface and the combatants lie wholly inside the window. The map
    // and the board's backdrop reach past it on purpose, as does a layer
    // across the whole window (a backdrop, a bar).
    for (const Element* img : images) {
        const bool ui = img->order.canvas != nullptr;
        // The character after the root's name is part of the test, so "Player/Body" matches and
        // "PlayerBar/Fill" does not.
        auto under = [&](const std::string& root) {
            return img->path.starts_with(root + "/") || img->path.starts_with(root + "[");
        };
        const bool combatant = !ui && (under("Player") || under("Enemy"));
        if ((!ui && !combatant) || Holds(screen, img->box)) continue;
        // Spanning one direction is enough: in a 1280 px wide window an interface image 1279 px
        // wide is let through, even where its top or bottom is cut.
        if (ui && (img->box.w >= window.x - 1 || img->box.h >= window.y - 1)) continue;
        const Rect& b = img->box;
        faults.push_back(std::string(combatant ? "combatant " : "") + "'" + img->path +
                         "' is cut by the window: it spans x " + Figure(b.x) + ".." +
                         Figure(b.x + b.w) + ", y " + Figure(b.y) + ".." + Figure(b.y + b.h) +
                         " of " + Size(window.x, window.y));
    }
    return faults;
}

}  // namespace screen_check
