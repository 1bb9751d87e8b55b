#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/sdl/sdl_font_metrics.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

// Draws a DrawList onto an SDL_Renderer. Sprite textures are uploaded from the
// SpriteLibrary when first drawn and again when their version changes. Quads
// of one texture in a row (and lines) go out as one geometry call. Each text is rendered
// once (white) and kept while in use, tinted per draw, so a colour change costs
// no new render. A picture covering the whole output (a backdrop) is scaled
// and tinted once into a texture of the size it is drawn at and then copied
// 1:1 wherever it is placed (a shaking camera moves it every frame), without
// blending where it is opaque; it is made again only when its drawn size, the
// picture or its tint change.
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites = SpriteLibrary::Instance(),
                         std::shared_ptr<SdlFontMetrics> fonts = nullptr);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the list's colour and draws every command; the caller presents.
    void Draw(const DrawList& list);

    // What the last Draw cost.
    struct Stats {
        int geometryCalls = 0;  // batches of quads and lines
        int textDraws = 0;
        int textRenders = 0;  // texts rendered anew (not from the cache)
        int uploads = 0;      // sprite textures uploaded
        int singleDraws = 0;  // upright quads sent one by one
        int backdropRenders = 0;  // backdrops scaled anew (not from the cache)
        int backdropDraws = 0;
        int sizedRenders = 0;  // sprites scaled anew to the size they are drawn at
        int sizedDraws = 0;    // sprites copied from a scaled copy
    };
    const Stats& lastStats() const { return stats_; }
    size_t cachedTextCount() const { return texts_.size(); }
    // The pixel format of what it draws on (a window's is found by itself;
    // give a surface's). Textures are kept in the same layout, with alpha,
    // so the software renderer blits them without converting each pixel.
    void SetOutputFormat(std::uint32_t sdlPixelFormat);
    // Render targets were lost (SDL_RENDER_TARGETS_RESET): backdrops are made again.
    void ForgetTargets();

    // Upright quads batched as geometry like the rest (the default on a
    // hardware renderer), or sent one by one as copies and fills (the default
    // on the software renderer, whose blits are much faster than its triangles).
    void SetBatchUprightQuads(bool batch) { batchUprightQuads_ = batch; }
    bool batchUprightQuads() const { return batchUprightQuads_; }

    // A rendered text (or a scaled copy of a sprite) unused this long (real
    // time) is let go.
    static constexpr std::uint64_t kTextKeepMilliseconds = 3000;
    // Scaled copies are made up to this size and this many are kept.
    static constexpr int kMaxSizedPixels = 1024 * 1024;
    static constexpr size_t kMaxSizedCopies = 256;

private:
    // Every texture, text and target made so far goes.
    void ForgetTextures();
    struct Rgba {
        std::uint8_t r, g, b, a;
    };
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        Rgba mod{255, 255, 255, 255};
        int version = -1;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel's alpha is full
    };
    // A full-output picture as last scaled, and what it was made from.
    struct Backdrop {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;
        int sprite = -1, version = -1;
        Rect source;
        Rgba tint{255, 255, 255, 255};
        bool flipX = false, flipY = false;
    };
    // A sprite scaled (and turned over) to the size it is drawn at, so the
    // software renderer draws it as a plain blit rather than a filtered
    // stretch every frame.
    using SizedKey = std::tuple<int, int, int, int, int, int, int, int, int>;
    struct Sized {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    struct TextKeyLess {
        using is_transparent = void;
        using View = std::tuple<std::string_view, int, std::string_view>;
        static View Of(const std::tuple<std::string, int, std::string>& k) {
            return {std::get<0>(k), std::get<1>(k), std::get<2>(k)};
        }
        static View Of(const View& v) { return v; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Of(a) < Of(b);
        }
    };
    struct RenderedText {
        SDL_Texture* texture = nullptr;  // null: nothing to show (render failed)
        int width = 0, height = 0, ascent = 0;
        // The glyphs stroked `rimPixels` wide, drawn behind them; made on demand.
        SDL_Texture* rim = nullptr;
        int rimPixels = 0, rimWidth = 0, rimHeight = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Vertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    Uploaded* TextureFor(int texture);
    void AddQuad(const DrawQuad& q, const Uploaded* tex);
    void AddLine(const DrawLine& line);
    void DrawUpright(const DrawQuad& q, Uploaded* tex);  // tex null: a plain rectangle
    void SetMod(Uploaded& tex, Rgba mod);
    void DrawTextItem(const DrawText& t);
    // The text's glyphs (and rim) as textures, made on first use; null for
    // nothing to show.
    RenderedText* TextFor(const DrawText& t);
    void MakeRim(const DrawText& t, RenderedText& rt);
    // Behind the glyphs drawn with their top left corner at (x, y) from the top.
    void DrawTextRim(const DrawText& t, RenderedText& rt, float x, float y);
    bool IsBackdrop(const DrawCommand& cmd, int width, int height) const;
    void PrepareBackdrops(const DrawList& list, int width, int height);
    // The software renderer's backdrop scaled straight from the picture's own
    // pixels, as SDL would scale an uploaded copy: no full-size texture is
    // made for it. False (nothing changed) where that cannot be done.
    bool ScaleBackdropFromPixels(const DrawQuad& q, const SDL_Rect& at, Backdrop& b);
    void DrawBackdrop(const DrawQuad& q, size_t index);
    // Where a backdrop's texture goes, in whole pixels of SDL's y-down output.
    SDL_Rect BackdropRect(const DrawQuad& q) const;
    SDL_Texture* SizedCopy(Uploaded& tex, int sprite, const SDL_Rect& src, int w, int h, int flip);
    void EvictSized(std::uint64_t now);
    void SetClip(const ClipRect& clip);
    void Flush();
    void EvictTexts(std::uint64_t now);

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    std::shared_ptr<SdlFontMetrics> fonts_;
    std::vector<Uploaded> textures_;
    std::map<std::tuple<std::string, int, std::string>, RenderedText, TextKeyLess> texts_;
    std::vector<Backdrop> backdrops_;
    std::map<SizedKey, Sized> sized_;
    bool targets_ = false;  // the renderer can draw into textures
    std::uint32_t outputFormat_ = 0, textureFormat_ = 0;
    bool software_ = false;  // SDL's software renderer
    // The batch being gathered: one texture (or none) under one clip.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    ClipRect clip_;
    bool clipSet_ = false;
    bool batchUprightQuads_ = true;
    float height_ = 0;  // output height, for flipping y
    std::uint64_t now_ = 0;
    Stats stats_;
};

}  // namespace engine
