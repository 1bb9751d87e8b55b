/*
 * Does the slow work in the constructor: it uploads the sprite library's textures, then turns draw
 * commands into Ops whose y axis is already flipped from bottom-up to SDL's top-down. Draw replays
 * the Ops in list order, which decides what lies on top, and leaves them unchanged, so it can run
 * once per frame. The Ops only borrow their textures from containers that the destructor releases,
 * so a BareFrame must be destroyed before its renderer.
 */
#pragma once
// A frame replayed as plain SDL calls: every texture uploaded, every text
// rendered and every vertex computed once, up front, from a draw list; every
// upright picture drawn at another size than its own is scaled once to that
// size, so that a frame copies it pixel for pixel (without blending where it
// is opaque), as a careful program would. What is left per frame is what any
// SDL program showing the same picture must do.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <numbers>
#include <optional>
#include <variant>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/sdl/sdl_font_metrics.h"

namespace bench_support {

// Out-of-range values are clamped before scaling: 1.2 gives 255, and 0.5 gives 127.5, which rounds
// to 128.
inline Uint8 BareChannel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
inline int BarePixel(float v) {
    return static_cast<int>(std::lround(v));
}

// The frame as plain SDL calls, made once from the frame's draw list.
class BareFrame {
public:
    BareFrame(SDL_Renderer* renderer, const engine::DrawList& list,
              const std::shared_ptr<engine::SdlFontMetrics>& fonts, int height)
        : renderer_(renderer), height_(static_cast<float>(height)) {
        auto& lib = engine::SpriteLibrary::Instance();
        SDL_RendererInfo info{};
        // The renderer's first listed format is used for the scaled copies; if the query fails,
        // the member's default stays.
        if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0)
            targetFormat_ = info.texture_formats[0];
        // Textures go in by library index, so a quad's texture number indexes both textures_ and
        // opaque_.
        for (int i = 0; i < lib.TextureCount(); ++i) {
            const engine::Image& image = lib.TextureImage(i);
            textures_.push_back(Upload(image));
            bool opaque = !image.empty();
            // Looks at the alpha bytes alone, at offsets 3, 7, 11 and so on, and stops at the
            // first that isn't 255.
            for (size_t p = 3; opaque && p < image.rgba.size(); p += 4) opaque = image.rgba[p] == 255;
            opaque_.push_back(opaque);
        }
        clear_ = {BareChannel(list.clearColor.r), BareChannel(list.clearColor.g),
                  BareChannel(list.clearColor.b), BareChannel(list.clearColor.a)};
        for (const engine::DrawCommand& c : list.commands) {
            Op op;
            op.clip = ClipOf(c.clip);
            if (const auto* q = std::get_if<engine::DrawQuad>(&c.item)) {
                op.color = {BareChannel(q->color.r), BareChannel(q->color.g), BareChannel(q->color.b),
                            BareChannel(q->color.a)};
                // The rectangle's top edge becomes its y: with height 720, y 100 and h 50, the
                // result is 720 - 100 - 50 = 570.
                op.dest = {q->dest.x, height_ - q->dest.y - q->dest.h, q->dest.w, q->dest.h};
                if (q->texture >= 0) {
                    op.kind = Op::Copy;
                    op.texture = textures_[static_cast<size_t>(q->texture)];
                    op.source = {BarePixel(q->source.x), BarePixel(q->source.y), BarePixel(q->source.w),
                                 BarePixel(q->source.h)};
                    op.angle = -q->rotation;  // SDL turns clockwise, y down
                    // The pivot is a fraction measured from the bottom, while SDL measures from
                    // the top: a pivot y of 0.25 lands at 0.75 of the height.
                    op.centre = {q->pivot.x * q->dest.w, (1 - q->pivot.y) * q->dest.h};
                    op.flip = static_cast<SDL_RendererFlip>((q->flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                            (q->flipY ? SDL_FLIP_VERTICAL : 0));
                    // Turned pictures keep their own texture and are resampled in Draw; an empty
                    // image has a null texture and nothing to scale.
                    if (op.texture && op.angle == 0) ScaleOnce(op, static_cast<size_t>(q->texture));
                } else if (q->rotation == 0) {
                    op.kind = Op::Fill;
                } else {
                    op.kind = Op::Geometry;
                    AddTurnedRect(op, *q);
                }
                ++quads_;
                if (q->rotation != 0) ++rotated_;
            } else if (const auto* l = std::get_if<engine::DrawLine>(&c.item)) {
                op.kind = Op::Geometry;
                AddLine(op, *l);
                ++lines_;
            } else if (const auto* t = std::get_if<engine::DrawText>(&c.item)) {
                TTF_Font* font = fonts->Font(t->font, t->pixelSize);
                // Skipping here also skips the push at the loop's end, so text that can't be drawn
                // leaves no Op and isn't counted.
                if (!font || t->text.empty()) continue;
                // Glyphs are rendered white so that the colour modulation in Draw can tint them to
                // exactly op.color.
                SDL_Surface* s =
                    TTF_RenderUTF8_Blended(font, t->text.c_str(), SDL_Color{255, 255, 255, 255});
                if (!s) continue;
                op.kind = Op::Copy;
                op.texture = SDL_CreateTextureFromSurface(renderer_, s);
                SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
                op.source = {0, 0, s->w, s->h};
                // The text position is its baseline, so the ascent is taken off to find the top:
                // height 720, y 100 and ascent 20 give 600, which puts the baseline at 620.
                op.dest = {t->position.x,
                           height_ - t->position.y - static_cast<float>(TTF_FontAscent(font)),
                           static_cast<float>(s->w), static_cast<float>(s->h)};
                op.color = {BareChannel(t->color.r), BareChannel(t->color.g), BareChannel(t->color.b),
                            BareChannel(t->color.a)};
                textTextures_.push_back(op.texture);
                SDL_FreeSurface(s);
                ++texts_;
            }
            ops_.push_back(op);
        }
    }
    // Several Ops can share one texture, so release goes through the owning containers and not
    // through ops_.
    ~BareFrame() {
        for (auto& [key, t] : scaled_) SDL_DestroyTexture(t);
        for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
        for (SDL_Texture* t : textTextures_) SDL_DestroyTexture(t);
    }
    // A copy would hold the same texture pointers and destroy them a second time.
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    void Draw() {
        // The renderer may still hold the last Op's clip from the previous frame; the local clip
        // below starts at null and must match it.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
        // An opaque picture over the whole output leaves nothing to clear.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // Only the first Op can spare the clear, and only when unclipped: on a 1280 by 720 output,
        // a picture at 0, 0 must reach at least 1280 and 720.
        const bool covered = !ops_.empty() && ops_[0].opaque && !ops_[0].clip &&
                             ops_[0].dest.x <= 0 && ops_[0].dest.y <= 0 &&
                             ops_[0].dest.x + ops_[0].dest.w >= static_cast<float>(w) &&
                             ops_[0].dest.y + ops_[0].dest.h >= static_cast<float>(h);
        if (!covered) SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        const SDL_Rect* clip = nullptr;
        for (const Op& op : ops_) {
            const SDL_Rect* wanted = op.clip ? &*op.clip : nullptr;
            // Each Op stores its own rectangle, so pointers differ even for equal clips; comparing
            // the values saves needless clip changes.
            if (wanted != clip && !(wanted && clip && SDL_RectEquals(wanted, clip))) {
                SDL_RenderSetClipRect(renderer_, wanted);
                clip = wanted;
            }
            switch (op.kind) {
                case Op::Copy:
                    // Modulation and blend mode belong to the texture, which other Ops may share
                    // with other colours, so they are set before every copy.
                    SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
                    SDL_SetTextureAlphaMod(op.texture, op.color.a);
                    SDL_SetTextureBlendMode(op.texture,
                                            op.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    if (op.angle == 0 && op.flip == SDL_FLIP_NONE)
                        SDL_RenderCopyF(renderer_, op.texture, &op.source, &op.dest);
                    else
                        SDL_RenderCopyExF(renderer_, op.texture, &op.source, &op.dest, op.angle,
                                          &op.centre, op.flip);
                    break;
                case Op::Fill:
                    SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b,
                                           op.color.a);
                    SDL_RenderFillRectF(renderer_, &op.dest);
                    break;
                case Op::Geometry:
                    // Without an index list the vertices are read three at a time as triangles,
                    // and each vertex carries its colour.
                    SDL_RenderGeometry(renderer_, nullptr, op.vertices.data(),
                                       static_cast<int>(op.vertices.size()), nullptr, 0);
                    break;
            }
        }
        // SDL may batch draw calls; flushing makes them run within Draw instead of at some later
        // call.
        SDL_RenderFlush(renderer_);
    }
    // The counts are per draw command: rotated quads are also in quads(), and a line of many
    // segments counts once.
    int quads() const { return quads_; }
    int rotated() const { return rotated_; }
    int texts() const { return texts_; }
    int lines() const { return lines_; }

private:
    // One prepared draw call. Copy uses the texture fields, Fill only dest and color, and Geometry
    // only vertices, whose colours are already baked in; clip applies to all three.
    struct Op {
        enum Kind { Copy, Fill, Geometry } kind = Fill;
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        SDL_FRect dest{};
        double angle = 0;
        SDL_FPoint centre{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{255, 255, 255, 255};
        std::vector<SDL_Vertex> vertices;  // triangles, for turned rectangles and lines
        std::optional<SDL_Rect> clip;
        bool opaque = false;  // a copy of full alpha: no blending
    };

    // Points the copy at its picture scaled once to the whole pixels it covers.
    void ScaleOnce(Op& op, size_t sprite) {
        const int x = BarePixel(op.dest.x), y = BarePixel(op.dest.y);
        const int w = BarePixel(op.dest.w), h = BarePixel(op.dest.h);
        // A picture that rounds to no pixels, such as one 0.4 wide, keeps its fractional rectangle
        // and stays blended.
        if (w <= 0 || h <= 0) return;
        // Both the whole texture and the tint must have full alpha, since either one could let the
        // background show through.
        op.opaque = opaque_[sprite] && op.color.a == 255;
        if (w != op.source.w || h != op.source.h || op.flip != SDL_FLIP_NONE) {
            // The key takes the original texture, before the Op is pointed elsewhere. Colour is
            // left out because Draw applies it, so differently tinted copies share one scaled
            // picture.
            const auto key = std::make_tuple(op.texture, op.source.x, op.source.y, op.source.w,
                                             op.source.h, w, h, static_cast<int>(op.flip));
            // A first lookup inserts null, and the reference lets the new texture be stored
            // straight into the map.
            SDL_Texture*& scaled = scaled_[key];
            if (!scaled) {
                scaled = SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
                if (!scaled) return;
                SDL_SetRenderTarget(renderer_, scaled);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
                SDL_RenderClear(renderer_);
                // Blending here would multiply colour by alpha once now and again in Draw: white
                // at alpha 128 would be stored as 128 and then add about 64 to the frame instead
                // of 128.
                SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_NONE);
                SDL_RenderCopyEx(renderer_, op.texture, &op.source, nullptr, 0, nullptr, op.flip);
                SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
                // Drawing returns to the default target, so a caller with a target of its own must
                // set it after construction.
                SDL_SetRenderTarget(renderer_, nullptr);
            }
            op.texture = scaled;
            op.source = {0, 0, w, h};
            // The flip is already in the scaled pixels; keeping it would mirror the picture back.
            op.flip = SDL_FLIP_NONE;
        }
        // Reached even when no scaling was needed, so such a copy also lands on whole pixels.
        op.dest = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                   static_cast<float>(h)};
    }

    SDL_Texture* Upload(const engine::Image& image) {
        // The null entry keeps later textures at their library index.
        if (image.empty()) return nullptr;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }
    // Rounds outward so that partly covered pixels stay visible: x 10.2 with width 20 spans 10 to
    // 31, a width of 21.
    std::optional<SDL_Rect> ClipOf(const engine::ClipRect& c) {
        if (!c.enabled) return std::nullopt;
        int x0 = static_cast<int>(std::floor(c.rect.x));
        int top = static_cast<int>(std::floor(height_ - (c.rect.y + c.rect.h)));
        return SDL_Rect{x0, top, static_cast<int>(std::ceil(c.rect.x + c.rect.w)) - x0,
                        static_cast<int>(std::ceil(height_ - c.rect.y)) - top};
    }
    // Takes corners in order around the shape, still y up, and splits them along the diagonal from
    // 0 to 2; the flip to SDL's y happens here.
    void AddQuadCorners(Op& op, const engine::Vec2 (&p)[4], SDL_Color color) {
        for (int i : {0, 1, 2, 0, 2, 3})
            op.vertices.push_back({{p[i].x, height_ - p[i].y}, color, {0, 0}});
    }
    void AddTurnedRect(Op& op, const engine::DrawQuad& q) {
        engine::Vec2 pivot{q.dest.x + q.pivot.x * q.dest.w, q.dest.y + q.pivot.y * q.dest.h};
        engine::Vec2 p[4] = {{q.dest.x, q.dest.y},
                             {q.dest.x + q.dest.w, q.dest.y},
                             {q.dest.x + q.dest.w, q.dest.y + q.dest.h},
                             {q.dest.x, q.dest.y + q.dest.h}};
        // The angle keeps its sign, unlike op.angle, because the turn is done with y up: 90
        // degrees takes an offset of (1, 0) to (0, 1).
        float r = q.rotation * std::numbers::pi_v<float> / 180, cs = std::cos(r), sn = std::sin(r);
        for (engine::Vec2& c : p) {
            engine::Vec2 d = c - pivot;
            c = {pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
        }
        AddQuadCorners(op, p, op.color);
    }
    void AddLine(Op& op, const engine::DrawLine& l) {
        SDL_Color color{BareChannel(l.color.r), BareChannel(l.color.g), BareChannel(l.color.b),
                        BareChannel(l.color.a)};
        float half = l.width / 2;
        // Adding to i instead of subtracting from the unsigned size keeps an empty list from
        // wrapping round; fewer than two points give no vertices.
        for (size_t i = 0; i + 1 < l.points.size(); ++i) {
            engine::Vec2 d = l.points[i + 1] - l.points[i];
            float len = d.Length();
            // Repeated points have no direction, and the division below would be by zero.
            if (len <= 0) continue;
            // The normal is half the width long: for d (3, 4) and width 2, len is 5 and n is
            // (-0.8, 0.6). Each segment gets its own rectangle, with no joint added at bends.
            engine::Vec2 n{-d.y / len * half, d.x / len * half};
            engine::Vec2 p[4] = {l.points[i] + n, l.points[i + 1] + n, l.points[i + 1] - n,
                                 l.points[i] - n};
            AddQuadCorners(op, p, color);
        }
    }

    SDL_Renderer* renderer_;
    float height_;
    SDL_Color clear_{};
    std::vector<SDL_Texture*> textures_, textTextures_;
    std::vector<bool> opaque_;  // per sprite texture: every pixel's alpha is full
    Uint32 targetFormat_ = SDL_PIXELFORMAT_ARGB8888;
    // Scaled pictures by source texture, source rectangle, target size and flip, in that order.
    std::map<std::tuple<SDL_Texture*, int, int, int, int, int, int, int>, SDL_Texture*> scaled_;
    std::vector<Op> ops_;
    int quads_ = 0, rotated_ = 0, texts_ = 0, lines_ = 0;
};

}  // namespace bench_support
